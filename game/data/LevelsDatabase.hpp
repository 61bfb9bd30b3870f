/*
 * Stores the level lists as plain records and returns them through the typed database interface.
 */
#pragma once

#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "game/data/DatabaseOf.hpp"
#include "game/flow/LevelsContainer.hpp"

namespace splice {

// The level lists, one per content version.
class LevelsDatabase : public DatabaseOf<LevelsContainer> {
public:
    std::vector<LevelsContainer> datas;

    // Compiles only while Entry is LevelsContainer itself, so that type must not derive from
    // engine::Object.
    const std::vector<Entry>& Datas() const override { return datas; }

    void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "datas", datas); }
};

}  // namespace splice
