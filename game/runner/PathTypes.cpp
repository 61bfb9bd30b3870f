/*
 * Registers the course's path classes with the type registry, each under a text name.
 * PathSegmentData goes in as an asset, the others as components. The names are plain literals, so
 * renaming a class does not change the name it is registered under.
 */
#include "game/PartTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "engine/path/PathCreator.hpp"
#include "game/runner/PathCurvePosition.hpp"
#include "game/runner/PathMesh.hpp"
#include "game/runner/PathMovement.hpp"
#include "game/runner/PathRotation.hpp"
#include "game/runner/PathSegment.hpp"
#include "game/runner/PathSegmentData.hpp"

namespace splice {

void RegisterPathTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<engine::PathCreator>("PathCreator");
    types.RegisterComponent<PathSegment>("PathSegment");
    types.RegisterAsset<PathSegmentData>("PathSegmentData");
    types.RegisterComponent<PathMovement>("PathMovement");
    types.RegisterComponent<PathCurvePosition>("PathCurvePosition");
    types.RegisterComponent<PathRotation>("PathRotation");
    types.RegisterComponent<PathMesh>("PathMesh");
}

}  // namespace splice
