#pragma once

#include "engine/core/Object.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tween.hpp"
#include "game/flow/Singleton.hpp"

namespace splice {

// The main camera rig. It moves the main camera onto authored view cameras (cameras that are
// never rendered and only give a pose and lens), at once or by tween.
class Eye : public Singleton<Eye> {
public:
    engine::Camera* MainCamera() const { return mainCamera.Get(); }
    const engine::Tween& CameraTweener() const { return cameraTweener; }

    // Moves the rig onto `camera`: copied at once when `immediately`, else five tweens of
    // `duration` (position, rotation, field of view, near and far plane) with the default
    // easing; returns the position tween, or an empty handle when copied at once.
    engine::Tween DoCamera(const engine::Camera& camera, float duration, bool immediately);

    engine::Ref<engine::Camera> mainCamera;
    engine::Tween cameraTweener;
    engine::Ref<engine::Transform> placement;

protected:
    void Setup() override;
};

}  // namespace splice
