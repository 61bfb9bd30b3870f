/*
 * Makes the in-world advertising components known to the type registry, pairing each class with a
 * string of the same spelling; each class registered here needs its complete definition from the
 * headers above.
 */
#include "game/PartTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "game/publisher/ADSPlacement.hpp"
#include "game/publisher/AdvertisingManager.hpp"
#include "game/publisher/AnimatedTexture.hpp"
#include "game/publisher/PlacementSpawner.hpp"

namespace splice {

void RegisterAdsPlacementTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<AdvertisingManager>("AdvertisingManager");
    types.RegisterComponent<ADSPlacement>("ADSPlacement");
    types.RegisterComponent<PlacementSpawner>("PlacementSpawner");
    types.RegisterComponent<AnimatedTexture>("AnimatedTexture");
}

}  // namespace splice
