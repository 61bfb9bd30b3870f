#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "game/runner/IRoadWidgetElement.hpp"

namespace splice {

// Marks an obstacle on the course for the road elements listing (a brick wall by default).
class RoadStopper : public engine::Component, public IRoadWidgetElement {
public:
    splice::RoadSegmentType segmentType = splice::RoadSegmentType::BrickWall;

    RoadStopper() { receivesTicks_ = false; }

    splice::RoadSegmentType RoadSegmentType() const override { return segmentType; }

    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "segmentType", segmentType);
    }
};

}  // namespace splice
