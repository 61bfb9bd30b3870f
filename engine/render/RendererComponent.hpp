#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Component.hpp"
#include "engine/render/Bounds.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"

namespace engine {

class Mesh;

// What the renderer needs of a camera to let a renderer build its geometry.
struct CameraView {
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    std::int64_t frame = 0;
};

// One renderer's geometry for this frame: sub-mesh i is drawn with material slot i (the
// last slot for sub-meshes beyond the slots).
struct DrawPacket {
    const Mesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    Bounds worldBounds;
    // When non-zero, only this many indices of the first sub-mesh are drawn.
    std::uint32_t indexCount = 0;
};

// The base of everything drawn: material slots and per-renderer overrides.
//  - sharedMaterial: the material as assigned (often an asset shared by many renderers).
//  - material(): this renderer's own copy, made on first call and assigned in place of the
//    shared one; changing it changes only this renderer.
//  - property block: per-renderer values applied over the material when drawing; the
//    material itself is untouched and stays shared (and batched).
// Copies this renderer makes or adopts belong to it; hold them with Ref<Material>.
class RendererComponent : public Component {
public:
    RendererComponent();
    ~RendererComponent() override;

    Material* sharedMaterial() const { return GetSharedMaterial(0); }
    Material* GetSharedMaterial(size_t slot) const;
    size_t materialCount() const { return materials_.size(); }
    void SetSharedMaterial(Material* material) { SetSharedMaterial(0, material); }
    void SetSharedMaterial(size_t slot, Material* material);
    // Adopts a material made in code (a copy) as slot 0.
    Material* SetSharedMaterial(std::unique_ptr<Material> material);
    void SetSharedMaterials(const std::vector<Material*>& materials);
    Material* material() { return GetMaterial(0); }
    // This renderer's own copy of the slot's material (null for an empty slot).
    Material* GetMaterial(size_t slot);

    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    // Among transparent draws at equal distance, and as a tie-break of the queue.
    int sortingOrder = 0;

    // The geometry to draw for this camera; false when there is nothing.
    virtual bool PrepareDraw(const CameraView& view, DrawPacket& out) = 0;
    // Drawn with this where a slot is empty.
    virtual Material& fallbackMaterial() const;

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    bool Owns(const Material* material) const;
    void ForgetUnusedCopies();

    std::vector<Ref<Material>> materials_;
    std::vector<std::unique_ptr<Material>> owned_;
    MaterialPropertyBlock block_;
};

}  // namespace engine
