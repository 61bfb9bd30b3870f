#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"

namespace engine {

// Scene-wide look: linear distance fog, the ambient light and the sky. Put one on an object
// of the scene (or let Of() make one); the renderer uses the first enabled one of the world.
class RenderSettings final : public Component {
public:
    RenderSettings();
    ~RenderSettings() override;

    bool fog = false;
    glm::vec4 fogColor{0.75f, 0.86f, 0.95f, 1.0f};
    float fogStartDistance = 15.0f;
    float fogEndDistance = 60.0f;
    glm::vec4 ambientLight{0.5f, 0.52f, 0.58f, 1.0f};
    // Drawn behind everything by cameras that clear to the sky; null gives the default sky.
    Ref<Material> skybox;

    // The world's settings, or null.
    static RenderSettings* Find(const World& world);
    // The world's settings, made on an object "[Render Settings]" of the active scene if none.
    static RenderSettings& Of(World& world);

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace engine
