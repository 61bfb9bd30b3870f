/*
 * Moves a racer in two stages: input changes the logical place (distance, x, y), and Update then
 * pulls the transform toward the pose the segment gives for that place. Update also raises the
 * centre event, hands over at the segment's end and finally measures velocities from the
 * transform. Listeners may change the segment in the middle of a tick, so Update reads
 * currentPath_ again after the centre event and compares transitions_ around the end event.
 */
#include "game/runner/PathMovement.hpp"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/TweenManager.hpp"

namespace splice {

// Seeds both earlier positions, so the first tick does not measure a jump from the world origin.
void PathMovement::Awake() {
    prewPos_ = transform()->position();
    position_ = prewPos_;
}

// Exit listeners still see the old segment as CurrentPath(), and enter listeners see the new one
// with distance, x and y already set. The new place is projected from the transform's actual
// position, which may lag behind the old logical place.
void PathMovement::DoTransition(PathSegment& pathSegment) {
    ++transitions_;
    PathSegment* previous = currentPath_.Get();
    if (previous) {
        OnExitSegment.Invoke(*this, *previous);
    }
    currentPath_ = &pathSegment;
    isCenterSegmentComplite_ = false;

    const glm::vec3 here = transform()->position();
    const float t = pathSegment.GetProjectAtTime(here);
    const PathSegment::ProjectData data = pathSegment.GetProjectDataAtTime(here, t);
    distance = pathSegment.TimeToDistance(t);
    const glm::vec2 offset = pathSegment.NormalizeToOffset(data.x, data.y);
    x = offset.x;
    y = offset.y;
    if (!previous) {
        const glm::vec3 placed = pathSegment.GetPointAtDistance(x, y, distance);
        transform()->SetPositionAndRotation(placed, pathSegment.GetRotationAtDistance(distance));
        // A placement is not a run: the next tick measures the velocity from here.
        prewPos_ = placed;
        position_ = placed;
    }
    OnEnterSegment.Invoke(*this, pathSegment);
}

// At dt = 0.02 a rate of 5 adds 0.1 to both distances; a transition sets distance anew, while
// distanceCovered_ runs on across segments. A running glide holds back the x rate only, but the
// clamp also applies to a gliding x.
void PathMovement::InputDelta(float xDelta, float yDelta, float distanceDelta) {
    const float dt = world()->time().deltaTime();
    if (!xTweener_.IsActive()) {
        x += dt * xDelta;
    }
    y += dt * yDelta;
    if (PathSegment* segment = currentPath_.Get()) {
        const glm::vec2 clamped = segment->ClapmOffset(x, y);
        x = clamped.x;
        y = clamped.y;
    }
    distance += dt * distanceDelta;
    distanceCovered_ += dt * distanceDelta;
}

engine::Tween PathMovement::DoInputX(float target, float duration) {
    if (xTweener_.IsActive()) {
        xTweener_.Kill();
    }
    engine::TweenManager* tweens = engine::TweenManager::Of(*world());
    if (!tweens) {
        xTweener_ = {};
        return {};
    }
    engine::Tween tween =
        tweens->To<float>([this] { return x; }, [this](float v) { x = v; }, target, duration);
    tween.SetTarget(*this);
    // Compares handles so that a glide that has been replaced cannot clear the one that took over.
    tween.OnComplete([this, self = tween] {
        if (xTweener_ == self) {
            xTweener_ = {};
        }
    });
    xTweener_ = tween;
    return tween;
}

void PathMovement::Update() {
    const float dt = world()->time().deltaTime();
    distanceMowment = distanceCovered_;

    if (PathSegment* segment = currentPath_.Get()) {
        engine::Transform& pose = *transform();
        // At dt = 0.02 the racer covers 0.4 of the remaining way; the cap keeps a long frame from
        // overshooting.
        const float follow = std::min(1.0f, 20.0f * dt);
        const glm::vec3 targetPosition = segment->GetPointAtDistance(x, y, distance);
        const glm::quat targetRotation = segment->GetRotationAtDistance(distance);
        pose.SetPositionAndRotation(glm::mix(pose.position(), targetPosition, follow),
                                    glm::slerp(pose.rotation(), targetRotation, follow));

        const float length = segment->GetModifyLength();
        if (distance <= length * 0.5f && !isCenterSegmentComplite_) {
            // Set before the event, so that a DoTransition made by a listener can clear it for the
            // new segment.
            isCenterSegmentComplite_ = true;
            OnCenterSegment.Invoke(*this, *segment);
        }
        // A centre listener may have moved the racer on already; the end check is for the
        // segment it stands on now.
        segment = currentPath_.Get();
        if (segment && distance >= segment->GetModifyLength()) {
            const std::optional<PathSegment::ProjectData> next =
                segment->GetNearLinkedProjectData(pose.position(), Condition);
            if (next && next->segment) {
                DoTransition(*next->segment);
            } else {
                // A count also notices a listener that puts the racer back on the same segment,
                // which comparing segments would miss.
                const std::uint32_t before = transitions_;
                OnEndSegments.Invoke(*this, *segment);
                // A listener that put the racer on another segment keeps it there.
                if (transitions_ == before) {
                    currentPath_ = nullptr;
                }
            }
            isCenterSegmentComplite_ = false;
        }
    }

    const glm::vec3 current = transform()->position();
    // With no time passed the velocities keep their last values, which avoids a division by zero;
    // the positions below are still updated.
    if (dt > 0.0f) {
        velocity_ = (current - position_) / dt;
        smoothVelocity_ = glm::mix(smoothVelocity_, velocity_, std::min(1.0f, 10.0f * dt));
        localVelocity_ = transform()->InverseTransformDirection(velocity_);
        smoothLocalVelocity_ = transform()->InverseTransformDirection(smoothVelocity_);
    }
    position_ = current;
    moveDirection_ = current - prewPos_;
    prewPos_ = current;
}

void PathMovement::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "distance", distance);
    engine::Field(v, "x", x);
    engine::Field(v, "y", y);
}

}  // namespace splice
