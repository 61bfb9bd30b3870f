/*
 * Flattens the influence lists of several ingredients into one total per segment kind, all within
 * the constructor.
 */
#include "game/data/ResultPropertieBarInfluence.hpp"

namespace splice {

namespace {
constexpr float kFullBar = 1.0f;
}

ResultPropertieBarInfluence::ResultPropertieBarInfluence(const Influences* influences) {
    if (!influences) {
        return;
    }
    initializedInfluences = *influences;
    for (const auto& ingredient : initializedInfluences) {
        for (const IngredientPropertieBarInfluence& influence : ingredient) {
            auto [entry, added] =
                resultInfluences.try_emplace(influence.segmentType, influence.barInfluence);
            if (!added) {
                entry->second += influence.barInfluence;
                // The cap applies after each addition, so order matters: 0.8, 0.5 and -0.4 give
                // 0.6, not 0.9.
                if (entry->second > kFullBar) {
                    entry->second = kFullBar;
                }
            }
        }
    }
}

}  // namespace splice
