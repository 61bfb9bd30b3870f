#pragma once

#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/render/Texture.hpp"

namespace splice {

// Switches the dummy's body textures to a trousers variant under the remote switch
// `enabledTrousers`, unless a developer override decides.
class DummyTrousers : public engine::Component {
public:
    // A developer override is active, and its choice. They live for the run.
    static inline bool IsChangedByEditor = false;
    static inline bool IsTrousersEnabled = false;

    DummyTrousers() = default;

    engine::Ref<engine::Texture> trousersTextureAlbedo;
    engine::Ref<engine::Texture> trousersTextureNormal;
    engine::Ref<engine::Texture> defaultTextureAlbedo;
    engine::Ref<engine::Texture> defaultTextureNormal;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> skinnedMeshRenderers;

    bool IsTrousersActivated() const { return isTrousersActivated_; }

    void ActivateTrousers();
    void DeactivateTrousers();

    // The dummy's body is complete once its creator has put the default morphs on, so the
    // meshes are collected when the dummy starts rather than when it wakes.
    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override;

private:
    void SetTextures(engine::Texture* albedo, engine::Texture* normal);

    bool isTrousersActivated_ = false;
};

}  // namespace splice
