#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/events/Event.hpp"
#include "engine/tween/Tween.hpp"
#include "game/runner/PathSegment.hpp"

namespace splice {

// Carries one racer along the path graph: a segment, a distance along it and a lane offset,
// turned into a world pose each frame tick and glided toward; hands the racer on at a segment's
// end and reports entering, leaving, the centre and the end of the segments.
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

    void DoTransition(PathSegment& pathSegment);
    // Rates per second for this frame tick (called once per tick by the active behaviour).
    void InputDelta(float xDelta, float yDelta, float distanceDelta);
    engine::Tween DoInputX(float target, float duration);
    void SetDistance(float value) { distance = value; }
    float GetDistance() const { return distance; }
    float GetAlongDistance() const { return distanceCovered_; }

    void Awake() override;
    void Update() override;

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
};

}  // namespace splice
