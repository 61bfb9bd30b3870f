#pragma once

#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"
#include "game/flow/LevelData.hpp"

namespace splice {

// The levels of one content version, in play order. After the last level the list loops from
// repeatStartLevelNumber (1-based).
struct LevelsContainer {
    enum class Version : int { A = 0, B = 1, C = 2, D = 3, E = 4, Split = 5, Fight = 6 };

    Version version = Version::A;
    int repeatStartLevelNumber = 1;
    std::vector<engine::Ref<LevelData>> levels;

    void VisitFields(engine::FieldVisitor& v) {
        engine::Field(v, "version", version);
        engine::Field(v, "repeatStartLevelNumber", repeatStartLevelNumber);
        engine::Field(v, "levels", levels);
    }
};

}  // namespace splice
