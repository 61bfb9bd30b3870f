#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.hpp"

namespace engine {

// The sun: a directional light shining along its transform's +Z. The renderer uses the first
// enabled light of the world.
class Light final : public Component {
public:
    Light();
    ~Light() override;

    glm::vec4 color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;

    static Light* main(const World& world);

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace engine
