/*
 * Binds the roadmap's C++ classes to the strings the type registry knows them by. Six types are
 * registered as components, and RoadmapSettingsData, the only asset type, goes through
 * RegisterAsset instead.
 */
#include "engine/assets/TypeRegistry.hpp"
#include "game/PartTypes.hpp"
#include "game/progression/Roadmap.hpp"
#include "game/progression/RoadmapElement.hpp"
#include "game/progression/RoadmapScreen.hpp"
#include "game/progression/RoadmapSettingsData.hpp"
#include "game/progression/RoadmapStroke.hpp"
#include "game/progression/RoadmapSystem.hpp"
#include "game/progression/RunnerRoadmapScreen.hpp"

namespace splice {

// The component and asset types of the roadmap.
void RegisterRoadmapTypes(engine::TypeRegistry& types) {
    // The string is separate from the C++ name, so renaming a class leaves it unchanged.
    types.RegisterComponent<RoadmapSystem>("RoadmapSystem");
    types.RegisterComponent<Roadmap>("Roadmap");
    types.RegisterComponent<RoadmapStroke>("RoadmapStroke");
    types.RegisterComponent<RoadmapElement>("RoadmapElement");
    types.RegisterComponent<RoadmapScreen>("RoadmapScreen");
    types.RegisterComponent<RunnerRoadmapScreen>("RunnerRoadmapScreen");
    types.RegisterAsset<RoadmapSettingsData>("RoadmapSettingsData");
}

}  // namespace splice
