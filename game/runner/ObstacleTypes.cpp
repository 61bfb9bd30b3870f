/*
 * Registers the obstacle and road component types with the type registry, each under a string that
 * matches its class name.
 */
#include "game/PartTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "game/runner/BlinkingLight.hpp"
#include "game/runner/MineObstacle.hpp"
#include "game/runner/RoadElementObstacle.hpp"
#include "game/runner/RoadElementsCollection.hpp"
#include "game/runner/RoadSegment.hpp"
#include "game/runner/RoadStopper.hpp"
#include "game/runner/StoneObstacle.hpp"
#include "game/runner/WallBrick.hpp"
#include "game/runner/WallClimbBrick.hpp"
#include "game/runner/WallStopper.hpp"

namespace splice {

// The compiler does not check a string against its class, so the two must be kept in step by hand
// when a class is renamed or a line is copied. HoleRoadSegment, WallRoadSegment and
// PoolRoadSegment have no include of their own name above; they come in through the other headers.
void RegisterObstacleTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<MineObstacle>("MineObstacle");
    types.RegisterComponent<RoadElementObstacle>("RoadElementObstacle");
    types.RegisterComponent<StoneObstacle>("StoneObstacle");
    types.RegisterComponent<WallStopper>("WallStopper");
    types.RegisterComponent<WallBrick>("WallBrick");
    types.RegisterComponent<WallClimbBrick>("WallClimbBrick");
    types.RegisterComponent<RoadSegment>("RoadSegment");
    types.RegisterComponent<HoleRoadSegment>("HoleRoadSegment");
    types.RegisterComponent<WallRoadSegment>("WallRoadSegment");
    types.RegisterComponent<PoolRoadSegment>("PoolRoadSegment");
    types.RegisterComponent<RoadStopper>("RoadStopper");
    types.RegisterComponent<RoadElementsCollection>("RoadElementsCollection");
    types.RegisterComponent<BlinkingLight>("BlinkingLight");
}

}  // namespace splice
