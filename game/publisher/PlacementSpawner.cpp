#include "game/publisher/PlacementSpawner.hpp"

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/publisher/ADSPlacement.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

void PlacementSpawner::Start() {
    if (Orvel::gameConfig().adsEnabled == 0) {
        gameObject()->SetActive(false);
        return;
    }
    if (spawned_) {
        return;
    }
    if (!placementTemplate) {
        engine::Log::Error("PlacementSpawner on '{0}': placementTemplate is not set",
                           gameObject()->name());
        return;
    }
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    if (!assets) {
        return;
    }
    const engine::Transform& at = spawnPosition ? *spawnPosition : *transform();
    const glm::vec3 position = at.position();
    const glm::quat rotation = at.rotation();
    // Made under an inactive holder, so it wakes only once it has its place and its name (the
    // name of this spot, which tells its impressions apart and seeds its ads' random stream).
    engine::GameObject& holder = world()->CreateGameObject("[spawning]", transform());
    holder.SetActive(false);
    engine::GameObject* made =
        assets->Instantiate(*placementTemplate, *world(), &holder.transform());
    if (made) {
        made->SetName(gameObject()->name());
        made->transform().SetPositionAndRotation(position, rotation);
        made->transform().SetParent(transform(), true);
    }
    world()->DestroyImmediate(holder);
    if (!made) {
        return;
    }
    spawned_ = made;
    placement = engine::Ref<ADSPlacement>(made->GetComponent<ADSPlacement>());
    if (!placement) {
        engine::Log::Warning(
            "PlacementSpawner on '{0}': template '{1}' has no ADSPlacement on "
            "its root",
            gameObject()->name(), placementTemplate->name());
    }
}

}  // namespace splice
