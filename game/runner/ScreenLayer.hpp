#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.hpp"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class Transform;
class World;
}  // namespace engine

namespace splice {

// Where the race's on-screen decorations (emojis, result messages) live and how a screen point
// maps into that place.
//
// When the interface root (the screen manager) has a camera among its children, that camera is
// the screen layer: decorations become its children, placed at its world point of (screen
// point, depth). Otherwise the interface is a plain overlay and its root is the layer:
// decorations are rectangles below it, placed at the screen point in the root's local space
// (the depth is not used).
class ScreenLayer {
public:
    // The layer of the current screen manager (empty when there is none).
    static ScreenLayer Find();

    bool IsValid() const { return parent_.Get() != nullptr; }
    engine::Camera* Camera() const { return camera_.Get(); }
    engine::Transform* Parent() const { return parent_.Get(); }

    // The layer point of a screen point: a world point in front of the camera, or a local
    // rectangle position (z 0) in the overlay.
    glm::vec3 PointOf(const glm::vec2& screen, float depth) const;
    // Where `object` (a child of Parent()) stands, in the same terms as PointOf.
    glm::vec3 PointOf(const engine::Transform& object) const;
    void SetPoint(engine::Transform& object, const glm::vec3& point) const;
    // Puts a new decoration (a child of Parent()) in the drawing order: on the overlay it goes
    // just above the race screen, so the screens that come up over the race (the count, the
    // roadmaps, the win widgets) also cover it.
    void Adopt(engine::Transform& decoration) const;
    void Place(engine::Transform& object, const glm::vec2& screen, float depth) const {
        SetPoint(object, PointOf(screen, depth));
    }

private:
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::Transform> parent_;
    engine::Ref<engine::RectTransform> parentRect_;
};

// The screen point of a world point seen by the world's main camera; `inFront` tells whether
// the point lies in front of the camera. Without a main camera: (0, 0), not in front.
glm::vec2 MainCameraScreenPoint(const engine::World& world, const glm::vec3& point,
                                bool* inFront = nullptr);

// Puts a rectangle (or, without one, a transform) at a screen point in its parent's local
// space. Returns false when the parent's layout cannot be inverted.
bool PlaceAtScreenPoint(engine::Transform& object, const glm::vec2& screen);

}  // namespace splice
