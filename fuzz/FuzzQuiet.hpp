#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace splice::fuzz {

// Keeps the fuzzer's output readable: the targets log on every bad input.
inline void QuietLog() {
    static const int sink = engine::Log::AddSink([](const engine::LogEntry&) {});
    (void)sink;
}

// Instantiates every template the document names under "templates" that the database holds.
inline void InstantiateNamedTemplates(const nlohmann::json& document,
                                      engine::AssetDatabase& database, engine::World& world) {
    if (!document.is_object() || !document.contains("templates") ||
        !document["templates"].is_array()) {
        return;
    }
    for (const auto& entry : document["templates"]) {
        if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) {
            if (const engine::Template* source =
                    database.FindTemplate(entry["name"].get<std::string>())) {
                database.Instantiate(*source, world);
            }
        }
    }
}

}  // namespace splice::fuzz
