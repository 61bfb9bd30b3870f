/*
 * Draws a list of morph records at random in two passes that share nothing but the output list.
 */
#include "game/dummy/BotMorphDraw.hpp"

namespace splice {

std::vector<engine::Ref<MorphData>> DrawBotMorphDatas(
    const std::vector<engine::Ref<MorphData>>& customMorphs, engine::Random& random) {
    std::vector<engine::Ref<MorphData>> drawn;
    if (customMorphs.empty()) {
        return drawn;
    }
    const int count = static_cast<int>(customMorphs.size());
    // The upper bound is exclusive: with three records the index is 0, 1 or 2.
    auto draw = [&] { return customMorphs[static_cast<size_t>(random.Range(0, count))]; };
    for (int pass = 0; pass < 2; ++pass) {
        const engine::Ref<MorphData> first = draw();
        drawn.push_back(first);
        if (random.Range(0, 100) < 50) {
            const engine::Ref<MorphData> second = draw();
            // Both references are tested before their targets are read, since a drawn entry may be
            // empty.
            if (first && second && second != first && second->target != first->target) {
                drawn.push_back(second);
            }
        }
    }
    return drawn;
}

}  // namespace splice
