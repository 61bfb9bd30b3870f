#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.hpp"
#include "engine/render/Ray.hpp"

namespace engine {

enum class CameraClearFlags { Skybox = 0, SolidColor = 1, Depth = 2, Nothing = 3 };

// A view into the world: the camera looks along its transform's +Z with +Y up (left-handed).
// Screen points are pixels of the screen with the origin at the bottom-left; the z of a screen
// point is the distance in front of the camera along its forward axis. Viewport points are
// the same in 0..1 over the camera's rect.
// A camera with `rendered` false draws nothing: it only lends its pose and lens to others
// (the conversions below work the same).
class Camera final : public Component {
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    // Cameras draw from the lowest depth up.
    float depth = 0.0f;
    bool rendered = true;
    // Layers drawn (bit n for layer n).
    int cullingMask = ~0;
    // Drawn after the renderer's overlay passes (the interface) instead of before them, so
    // what it sees shows over the interface. Such cameras still go from the lowest depth up;
    // clearFlags Depth keeps the picture below and starts a fresh depth buffer.
    bool drawAfterOverlays = false;
    // The part of the screen covered, in 0..1: x, y (from the bottom-left), width, height.
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};

    // The enabled camera tagged "MainCamera", else the rendered camera of highest depth, else
    // any enabled camera; null when the world has none.
    static Camera* main(const World& world);

    // The covered part of the screen, in pixels: x, y, width, height.
    glm::vec4 pixelRect() const;
    float aspect() const;
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;
    // Maps view space (+Z forward) to GL clip space.
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace engine
