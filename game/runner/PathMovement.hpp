#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/events/Event.hpp"
#include "engine/tween/Tween.hpp"
#include "game/runner/PathSegment.hpp"

namespace splice {

// Carries one racer along the path graph: a segment, a distance along it and a lane offset,
// turned into a world pose each frame tick and glided toward; hands the racer on at a segment's
// end and reports entering, leaving, the centre and the end of the segments.
//
// The racer's place is `distance` along CurrentPath() and the lane offsets `x`, `y` from the lane
// centre in world units. Each tick the racer moves toward the segment's pose for that place by
// min(1, 20 dt) of the way (so at dt >= 0.05 s it jumps there). Once `distance` reaches the
// segment's modified length the successor is the child lane the racer stands in at the child's
// start (Condition picks among several); without one OnEndSegments is raised, CurrentPath()
// becomes none and the racer stands still until someone calls DoTransition again.
//
// Events are raised synchronously in subscription order; a listener may subscribe, unsubscribe
// or call DoTransition from inside any of them. OnCenterSegment is raised once per segment visit
// (on the first tick where the racer is in the segment's first half). Velocities are measured
// from the transform each tick, whoever moved it; the snap of a first transition does not count.
class PathMovement : public engine::Component {
public:
    using OnSegmentDelegate = engine::Event<PathMovement&, PathSegment&>;

    OnSegmentDelegate OnEnterSegment;
    OnSegmentDelegate OnExitSegment;
    OnSegmentDelegate OnEndSegments;
    OnSegmentDelegate OnCenterSegment;

    // Lane offsets from the lane centre (world units) and distance along the current segment.
    float distance = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    // `distanceCovered` as it stood at the start of this frame tick.
    float distanceMowment = 0.0f;
    PathSegment::ProjectPredicate Condition;

    PathSegment* CurrentPath() const { return currentPath_.Get(); }
    const glm::vec3& MoveDirection() const { return moveDirection_; }
    const glm::vec3& Velocity() const { return velocity_; }
    const glm::vec3& SmoothVelocity() const { return smoothVelocity_; }
    const glm::vec3& LocalVelocity() const { return localVelocity_; }
    const glm::vec3& SmoothLocalVelocity() const { return smoothLocalVelocity_; }
    bool IsCenterSegmentComplite() const { return isCenterSegmentComplite_; }

    // Puts the racer on `pathSegment` at its projection onto the segment's curve: OnExitSegment
    // for the old segment (if any), then OnEnterSegment. The first transition of a racer snaps
    // it onto the curve; later ones let it glide there.
    void DoTransition(PathSegment& pathSegment);
    // Rates per second for this frame tick (called once per tick by the active behaviour).
    // Lateral rates are ignored while a DoInputX glide runs.
    void InputDelta(float xDelta, float yDelta, float distanceDelta);
    // Glides `x` to `target` over `duration` seconds (default easing); a glide still running is
    // stopped where it is.
    engine::Tween DoInputX(float target, float duration);
    bool IsInputXRunning() const { return xTweener_.IsActive(); }
    void SetDistance(float value) { distance = value; }
    float GetDistance() const { return distance; }
    float GetAlongDistance() const { return distanceCovered_; }

    void Awake() override;
    void Update() override;
    void VisitFields(engine::FieldVisitor& v) override;

private:
    engine::Ref<PathSegment> currentPath_;
    bool isCenterSegmentComplite_ = false;
    glm::vec3 prewPos_{0.0f};
    glm::vec3 moveDirection_{0.0f};
    glm::vec3 position_{0.0f};
    glm::vec3 velocity_{0.0f};
    glm::vec3 localVelocity_{0.0f};
    glm::vec3 smoothVelocity_{0.0f};
    glm::vec3 smoothLocalVelocity_{0.0f};
    float distanceCovered_ = 0.0f;
    engine::Tween xTweener_;
    // Counts transitions, so a tick can tell whether a listener already moved the racer on.
    std::uint32_t transitions_ = 0;
};

}  // namespace splice
