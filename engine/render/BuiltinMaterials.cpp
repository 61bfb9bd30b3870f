/*
 * Builds the shared default materials on first call and returns the same instances afterwards, so
 * a change made through one reference shows wherever that material is used.
 */
#include "engine/render/BuiltinMaterials.hpp"

#include <memory>

namespace engine::BuiltinMaterials {

Material& Lit() {
    static Material material("Default-Lit", "lit");
    return material;
}

Material& Particle() {
    // The lambda sets the fields inside the static's initialisation, so no caller gets a half-set
    // material.
    static const std::unique_ptr<Material> material = [] {
        auto made = std::make_unique<Material>("Default-Particle", "particles");
        made->blend = BlendMode::Transparent;
        made->cull = CullMode::Off;
        made->depthWrite = false;
        return made;
    }();
    return *material;
}

Material& Sky() {
    static Material material("Default-Sky", "sky");
    return material;
}

}  // namespace engine::BuiltinMaterials
