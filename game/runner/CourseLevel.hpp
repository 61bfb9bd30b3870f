#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "game/flow/Level.hpp"
#include "game/runner/DummyController.hpp"

namespace splice {

// Small helpers shared by the course pieces (start, split, finishes) and the race systems.

// True when `piece` may act on `level`'s callbacks: it sits below that level, or below no
// level at all (a race system of the scene). A piece of a level that is being released while
// the next one loads stays out of the new level's race.
inline bool BelongsToLevel(const engine::Component& piece, const Level& level) {
    const Level* own = piece.GetComponentInParent<Level>(true);
    return own == nullptr || own == &level;
}

// The level's registered racers that are dummy controllers, in registration order.
inline std::vector<DummyController*> RacersOf(const Level& level) {
    std::vector<DummyController*> racers;
    racers.reserve(level.Controllers().size());
    for (const auto& controller : level.Controllers()) {
        if (auto* racer = dynamic_cast<DummyController*>(controller.Get())) {
            racers.push_back(racer);
        }
    }
    return racers;
}

inline DummyController* PlayerRacerOf(const Level& level) {
    return dynamic_cast<DummyController*>(level.PlayerController());
}

}  // namespace splice
