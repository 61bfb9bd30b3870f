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
    engine::GameObject* made = assets->Instantiate(*placementTemplate, *world(), transform());
    if (!made) {
        return;
    }
    made->transform().SetPositionAndRotation(position, rotation);
    // Named after its spot, so each placement's impressions can be told apart.
    made->SetName(gameObject()->name());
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
