/*
 * Switches the dummy's skinned meshes between a trousers texture set and a default one. Start
 * gathers the renderers and picks the initial look, so the activate and deactivate calls have
 * nothing to paint before it has run.
 */
#include "game/dummy/DummyTrousers.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Material.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

void DummyTrousers::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "trousersTextureAlbedo", trousersTextureAlbedo);
    engine::Field(v, "trousersTextureNormal", trousersTextureNormal);
    engine::Field(v, "defaultTextureAlbedo", defaultTextureAlbedo);
    engine::Field(v, "defaultTextureNormal", defaultTextureNormal);
}

void DummyTrousers::Start() {
    // Emptied first so that running Start again does not list renderers twice.
    skinnedMeshRenderers.clear();
    for (auto* renderer :
         gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        skinnedMeshRenderers.emplace_back(renderer);
    }
    // A choice made in the editor overrides the game configuration, which is consulted only when
    // this flag is off.
    if (IsChangedByEditor) {
        if (IsTrousersEnabled) {
            ActivateTrousers();
        } else {
            DeactivateTrousers();
        }
        return;
    }
    if (Orvel::gameConfig().enabledTrousers == 1) {
        ActivateTrousers();
    }
}

void DummyTrousers::ActivateTrousers() {
    SetTextures(trousersTextureAlbedo.Get(), trousersTextureNormal.Get());
    isTrousersActivated_ = true;
}

void DummyTrousers::DeactivateTrousers() {
    // The default textures are written only to undo an earlier activation; otherwise the materials
    // keep the textures they came with.
    if (!isTrousersActivated_) {
        return;
    }
    SetTextures(defaultTextureAlbedo.Get(), defaultTextureNormal.Get());
    isTrousersActivated_ = false;
}

void DummyTrousers::SetTextures(engine::Texture* albedo, engine::Texture* normal) {
    for (const auto& renderer : skinnedMeshRenderers) {
        engine::Material* material = renderer ? renderer->material() : nullptr;
        if (!material) {
            continue;
        }
        material->SetTexture("_Albedo", albedo);
        material->SetTexture("_Normal", normal);
        // The flat-lit shader samples _MainTex as its albedo.
        material->SetTexture("_MainTex", albedo);
    }
}

}  // namespace splice
