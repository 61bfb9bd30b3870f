/*
 * Puts the object that carries the main camera at the pose and lens of a view camera, by copying
 * or by tweens that run side by side. Setup finds the camera on the same object, and DoCamera
 * writes the lens through that reference. The tweens share one duration, so the position tween
 * kept in cameraTweener tells when the whole move ends.
 */
#include "game/dummy/Eye.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tweens.hpp"

namespace splice {

void Eye::Setup() {
    mainCamera = GetComponent<engine::Camera>();
    placement = transform();
    // Without a camera the rig still works: DoCamera moves the object and skips the lens.
    if (!mainCamera) {
        engine::Log::Warning("Eye on '{0}' has no camera on its object", gameObject()->name());
    }
}

engine::Tween Eye::DoCamera(const engine::Camera& camera, float duration, bool immediately) {
    // Cleared up front so that the handle is empty after an immediate copy.
    cameraTweener = {};
    engine::Transform& rig = *transform();
    const engine::Transform& view = *camera.transform();
    engine::Camera* lens = mainCamera.Get();
    if (immediately) {
        rig.SetPositionAndRotation(view.position(), view.rotation());
        if (lens) {
            lens->fieldOfView = camera.fieldOfView;
            lens->nearClipPlane = camera.nearClipPlane;
            lens->farClipPlane = camera.farClipPlane;
        }
        return {};
    }
    engine::Tween position = engine::Tweens::Move(rig, view.position(), duration);
    engine::Tweens::RotateQuaternion(rig, view.rotation(), duration);
    if (lens) {
        // The member pointer lets one helper tween three lens fields. The inner lambdas copy
        // `lens` and `field` because the tween calls them after DoCamera has returned.
        auto lensTween = [&](float engine::Camera::*field, float end) {
            engine::Tweens::To<float>([lens, field] { return lens->*field; },
                                      [lens, field](float v) { lens->*field = v; }, end, duration)
                .SetTarget(*lens);
        };
        lensTween(&engine::Camera::fieldOfView, camera.fieldOfView);
        lensTween(&engine::Camera::nearClipPlane, camera.nearClipPlane);
        lensTween(&engine::Camera::farClipPlane, camera.farClipPlane);
    }
    cameraTweener = position;
    return position;
}

}  // namespace splice
