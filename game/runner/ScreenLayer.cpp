/*
 * Places decorations on the interface, whichever way it is shown. Find picks one of two modes:
 * with an interface camera, points are world positions; without one, they are local positions
 * below the UIScreens object. PointOf and SetPoint follow that choice, so a point read by one can
 * be written by the other. The two free functions work without a layer.
 */
#include "game/runner/ScreenLayer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/GameRunnerScreen.hpp"
#include "game/UI/InterfaceCamera.hpp"
#include "game/UI/UIScreens.hpp"

namespace splice {

// Without UIScreens the returned layer is empty, with neither camera nor parent.
ScreenLayer ScreenLayer::Find() {
    ScreenLayer layer;
    UIScreens* screens = UIScreens::Instance();
    if (!screens) {
        return layer;
    }
    if (engine::Camera* camera = FindInterfaceCamera(*screens->gameObject())) {
        layer.camera_ = camera;
        layer.parent_ = camera->transform();
        return layer;
    }
    layer.parent_ = screens->transform();
    layer.parentRect_ = screens->GetComponent<engine::RectTransform>();
    return layer;
}

void ScreenLayer::Adopt(engine::Transform& decoration) const {
    if (camera_ || decoration.parent() != parent_.Get()) {
        return;
    }
    UIScreens* screens = UIScreens::Instance();
    auto* race = screens ? screens->GetElement<GameRunnerScreen>() : nullptr;
    if (!race || race->transform()->parent() != parent_.Get()) {
        return;
    }
    const int raceIndex = race->transform()->GetSiblingIndex();
    const int own = decoration.GetSiblingIndex();
    // Both cases end directly after the race screen. From 5 with the race at 2, the decoration
    // goes to 3. From 1 with the race at 4, taking it out shifts the race to 3, so index 4 is the
    // one after it.
    decoration.SetSiblingIndex(own > raceIndex ? raceIndex + 1 : raceIndex);
}

glm::vec3 ScreenLayer::PointOf(const glm::vec2& screen, float depth) const {
    if (engine::Camera* camera = camera_.Get()) {
        return camera->ScreenToWorldPoint(glm::vec3(screen, depth));
    }
    // `depth` plays no part without a camera. If there is no parent rectangle, the screen point
    // itself serves as the local one.
    glm::vec2 local(screen);
    if (engine::RectTransform* rect = parentRect_.Get()) {
        rect->ScreenPointToLocal(screen, local);
    }
    return glm::vec3(local, 0.0f);
}

glm::vec3 ScreenLayer::PointOf(const engine::Transform& object) const {
    if (camera_) {
        return object.position();
    }
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        return glm::vec3(rect->localPosition(), 0.0f);
    }
    return object.localPosition();
}

void ScreenLayer::SetPoint(engine::Transform& object, const glm::vec3& point) const {
    if (camera_) {
        object.SetPosition(point);
        return;
    }
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        rect->SetLocalPosition(glm::vec2(point));
        return;
    }
    object.SetLocalPosition(point);
}

glm::vec2 MainCameraScreenPoint(const engine::World& world, const glm::vec3& point, bool* inFront) {
    engine::Camera* camera = engine::Camera::main(world);
    if (!camera) {
        if (inFront) {
            *inFront = false;
        }
        // The same value could be a real screen corner, so only `inFront` tells a caller that
        // there was no camera.
        return glm::vec2(0.0f);
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(point);
    if (inFront) {
        *inFront = screen.z > 0.0f;
    }
    return glm::vec2(screen);
}

bool PlaceAtScreenPoint(engine::Transform& object, const glm::vec2& screen) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    engine::RectTransform* parent = rect ? rect->parentRect() : nullptr;
    if (!rect || !parent) {
        // With no rectangle to convert through, the screen coordinates are used as local x and y,
        // and the object keeps its z.
        object.SetLocalPosition(glm::vec3(screen, object.localPosition().z));
        return true;
    }
    glm::vec2 local;
    if (!parent->ScreenPointToLocal(screen, local)) {
        // The object has not been moved at this point, so a caller getting false finds it where it
        // was.
        return false;
    }
    rect->SetLocalPosition(local);
    return true;
}

}  // namespace splice
