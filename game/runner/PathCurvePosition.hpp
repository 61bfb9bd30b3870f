#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "game/runner/PathModificators.hpp"

namespace splice {

// Shifts the runners of the segment on this object along a curve over the segment's normalised
// time, for instance a jump: position + D * magnitude * curve(t), with D `direction` turned into
// world axes by this object's rotation. Authored fields: direction, magnitude, curve.
class PathCurvePosition : public engine::Component, public IPathModificatorPosition {
public:
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    float magnitude = 1.0f;
    engine::AnimationCurve curve;

    PathCurvePosition() { receivesTicks_ = false; }

    glm::vec3 ModifyPosition(const glm::vec3& position, float t, PathSegment& segment) override;
    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "direction", direction);
        engine::Field(v, "magnitude", magnitude);
        engine::Field(v, "curve", curve);
    }
};

}  // namespace splice
