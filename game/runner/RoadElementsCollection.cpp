/*
 * Lists the segment kinds found in a level together with their icons. The template overload only
 * builds a temporary instance and passes its root to the object overload, which does the
 * collecting and the icon lookup.
 */
#include "game/runner/RoadElementsCollection.hpp"

#include <algorithm>
#include <optional>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/runner/IRoadWidgetElement.hpp"

namespace splice {

const RoadWidgetElement* RoadElementsCollection::Find(RoadSegmentType segmentType) const {
    for (const RoadWidgetElement& element : allRoadWidgetElements) {
        if (element.segmentType == segmentType) {
            return &element;
        }
    }
    return nullptr;
}

std::vector<RoadWidgetElement> RoadElementsCollection::InitializeLevelWidgetElements(
    const engine::GameObject& level) const {
    std::vector<RoadSegmentType> kinds;
    for (IRoadWidgetElement* marker :
         level.GetComponentsInChildren<IRoadWidgetElement>(/*includeInactive=*/true)) {
        const RoadSegmentType kind = marker->RoadSegmentType();
        // Markers Road, Hole, Road give Road, Hole: a linear search keeps the order of first
        // appearance, which a sorted set would lose.
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
            kinds.push_back(kind);
        }
    }
    std::vector<RoadWidgetElement> result;
    for (RoadSegmentType kind : kinds) {
        const RoadWidgetElement* icon = Find(kind);
        if (icon && icon->widgetSprite) {
            result.emplace_back(kind, icon->widgetSprite.Get());
        }
    }
    return result;
}

std::vector<RoadWidgetElement> RoadElementsCollection::InitializeLevelWidgetElements(
    const engine::Template& level, engine::AssetDatabase& database) const {
    // Declared outside the `if` so that a scratch world lives until the function returns.
    std::optional<engine::World> scratch;
    engine::World* world = engine::World::Current();
    if (!world) {
        world = &scratch.emplace();
    }
    engine::GameObject& holder = world->CreateGameObject("[RoadElementsListing]");
    // Must come before Instantiate, or the level's components would wake up as they are built.
    holder.SetActive(false);
    std::vector<RoadWidgetElement> result;
    if (engine::GameObject* root = database.Instantiate(level, *world, &holder.transform())) {
        result = InitializeLevelWidgetElements(*root);
    }
    // Runs even when Instantiate failed. The result stays usable, as its pictures come from
    // allRoadWidgetElements and not from the destroyed objects.
    world->DestroyImmediate(holder);
    return result;
}

}  // namespace splice
