/*
 * Makes the camera rig follow a view camera with smoothing. BeginFollow first tweens the rig to
 * the view and sets the target when the tween ends; BeginFollowSmooth sets the target at once and
 * tweens the smoothing factor. SetupTarget records the rig's present pose in targetPosition and
 * targetRotation, and LateUpdate moves that pose toward the target and writes it to the rig. With
 * no target, LateUpdate leaves the rig alone.
 */
#include "game/laboratory/CameraController.hpp"

#include <algorithm>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternions.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

void CameraController::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "viewsEye", viewsEye);
    engine::Field(v, "smooth", smooth);
    engine::Field(v, "offset", offset);
}

engine::Camera* CameraController::viewEye() const {
    const int wanted = Orvel::gameConfig().cameraViewIndex;
    const int count = static_cast<int>(viewsEye.size());
    // With three views, 5 becomes 2 and -1 becomes 0. The inner max keeps the upper bound at 0 for
    // an empty list, since std::clamp is undefined when the upper bound is below the lower.
    const int index = std::clamp(wanted, 0, std::max(count - 1, 0));
    if (index != wanted && count > 0 && !warnedIndex_) {
        warnedIndex_ = true;
        engine::Log::Warning(
            "CameraController on '{0}': cameraViewIndex {1} is outside its {2} views; using "
            "view {3}",
            gameObject()->name(), wanted, count, index);
    }
    // Also guards the indexing: for an empty list the index is 0, which would be out of range.
    if (count == 0 || !viewsEye[index]) {
        engine::Log::Warning("CameraController on '{0}' has no view camera {1} (it has {2})",
                             gameObject()->name(), index, viewsEye.size());
        return nullptr;
    }
    return viewsEye[index].Get();
}

void CameraController::SetupTarget(engine::Transform* newTarget) {
    eye = Eye::Instance();
    if (eye) {
        // Smoothing starts from where the rig is now; an old stored pose would make it jump on the
        // next late tick.
        targetPosition = eye->transform()->position();
        targetRotation = eye->transform()->rotation();
    }
    target = newTarget;
}

void CameraController::BeginFollow(float duration) {
    engine::Camera* view = viewEye();
    Eye* rig = Eye::Instance();
    if (!view || !rig) {
        return;
    }
    engine::Ref<CameraController> self(this);
    engine::Ref<engine::Transform> viewTransform(view->transform());
    // The controller or the view may be gone when the tween ends, so both are held as references
    // and tested.
    rig->DoCamera(*view, duration, false).OnComplete([self, viewTransform] {
        if (self && viewTransform) {
            self->SetupTarget(viewTransform.Get());
        }
    });
}

void CameraController::BeginFollowSmooth(float from, float duration) {
    engine::Camera* view = viewEye();
    Eye* rig = Eye::Instance();
    if (!view || !rig) {
        return;
    }
    targetPosition = rig->transform()->position();
    targetRotation = rig->transform()->rotation();
    const float remembered = smooth;
    // Following starts with the factor at `from` and the tween below brings it back to the
    // remembered value over `duration`.
    smooth = from;
    SetupTarget(view->transform());
    rig->DoCamera(*view, duration, false);
    // Ends an earlier smoothing tween, so that two do not write `smooth` in the same frame.
    smoothTween_.Kill();
    engine::Ref<CameraController> self(this);
    smoothTween_ = engine::Tweens::To<float>([self] { return self ? self->smooth : 0.0f; },
                                             [self](float value) {
                                                 if (self) {
                                                     self->smooth = value;
                                                 }
                                             },
                                             remembered, duration)
                       .SetTarget(*this)
                       .OnComplete([self, remembered] {
                           if (self) {
                               self->smooth = remembered;
                           }
                       });
}

void CameraController::LateUpdate() {
    engine::Transform* followed = target.Get();
    if (!followed) {
        return;
    }
    if (!eye) {
        eye = Eye::Instance();
        if (!eye) {
            return;
        }
    }
    // Scales the factor to frame time: with smooth at 0.1 a 60 fps frame covers 0.1 of the
    // remaining way and a 30 fps frame 0.2.
    const float f = smooth * 60.0f * world()->time().deltaTime();
    targetPosition = engine::Vectors::Lerp(targetPosition, followed->position(), f);
    targetRotation = engine::Quaternions::LerpUnclamped(targetRotation, followed->rotation(), f);
    engine::Transform& rig = *eye->transform();
    // The offset is turned by the smoothed rotation and added only to the written position. Adding
    // it to targetPosition would pile it up frame after frame.
    rig.SetPositionAndRotation(targetPosition + targetRotation * offset, targetRotation);
}

}  // namespace splice
