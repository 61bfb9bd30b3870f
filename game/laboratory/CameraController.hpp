#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/render/Camera.hpp"
#include "game/dummy/Eye.hpp"

namespace splice {

// Moves the camera rig continuously after a target with smoothing, onto one of the authored
// view cameras (chosen by the remote switch cameraViewIndex).
class CameraController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Camera>> viewsEye;
    float smooth = 0.1f;
    engine::Ref<splice::Eye> eye;
    engine::Ref<engine::Transform> target;
    glm::vec3 targetPosition{0.0f};
    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 offset{0.0f};

    // viewsEye[cameraViewIndex]. The remote switch is brought into the list (below 0: the
    // first view, past the end: the last), with a warning once per controller; null (with a
    // warning) only when the list is empty or the chosen entry is missing.
    engine::Camera* viewEye() const;
    splice::Eye* GetEye() const { return Eye::Instance(); }

    void SetupTarget(engine::Transform* newTarget);
    void BeginFollow(float duration);
    void BeginFollowSmooth(float from, float duration);
    void EndFollow() { target = nullptr; }

    void LateUpdate() override;
    void VisitFields(engine::FieldVisitor& v) override;

private:
    engine::Tween smoothTween_;
    mutable bool warnedIndex_ = false;
};

}  // namespace splice
