#pragma once

#include <string>

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"

namespace splice {

// A pool template with an optional key of its own. T names what the template carries.
template <typename T>
struct PoolItem {
    std::string customKey;
    engine::Ref<engine::Template> item;

    // customKey when set, else the template's name, else empty.
    std::string Key() const {
        if (!customKey.empty()) {
            return customKey;
        }
        return item ? item->name() : std::string();
    }
    bool IsValid() const { return static_cast<bool>(item); }

    void VisitFields(engine::FieldVisitor& v) {
        engine::Field(v, "customKey", customKey);
        engine::Field(v, "item", item);
    }
};

}  // namespace splice
