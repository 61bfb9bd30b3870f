// libFuzzer target: any bytes as a content document of levels and templates, read with the
// game's own component and asset types, must load, validate (the race course check included)
// and instantiate in a headless world without crashing, however wrong the document is.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentReport.hpp"
#include "engine/core/World.hpp"
#include "fuzz/FuzzQuiet.hpp"
#include "game/GameTypes.hpp"
#include "game/runner/CourseCheck.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        splice::fuzz::QuietLog();
        splice::RegisterGameTypes();
        return true;
    }();
    (void)ready;
    nlohmann::json document =
        nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        return 0;
    }
    engine::AssetDatabase database;
    engine::AssetDatabase* previous = engine::AssetDatabase::Current();
    engine::AssetDatabase::SetCurrent(&database);
    engine::ContentReport report;
    database.LoadDocument(document, "fuzz.json", report);
    database.ResolveAssets(report);
    database.Validate(report, {}, [&database, &report](const engine::Template& source) {
        splice::CheckCourse(source, database, report);
    });
    // Like the game, a document with errors is never instantiated.
    if (report.ok()) {
        engine::World world;
        splice::fuzz::InstantiateNamedTemplates(document, database, world);
        world.StepFrames(2);
    }
    engine::AssetDatabase::SetCurrent(previous);
    return 0;
}
