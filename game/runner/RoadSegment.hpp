#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "game/runner/IRoadWidgetElement.hpp"

namespace splice {

// Marks a stretch of the course as a segment of one kind (a road by default). The game reads
// nothing else of it.
class RoadSegment : public engine::Component, public IRoadWidgetElement {
public:
    splice::RoadSegmentType segmentType = splice::RoadSegmentType::Road;

    RoadSegment() { receivesTicks_ = false; }
    explicit RoadSegment(splice::RoadSegmentType type) : segmentType(type) {
        receivesTicks_ = false;
    }

    splice::RoadSegmentType RoadSegmentType() const override { return segmentType; }

    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "segmentType", segmentType);
    }
};

// The segment kinds with their own marker; each starts with its own kind.
class HoleRoadSegment : public RoadSegment {
public:
    HoleRoadSegment() : RoadSegment(splice::RoadSegmentType::Hole) {}
};

class WallRoadSegment : public RoadSegment {
public:
    WallRoadSegment() : RoadSegment(splice::RoadSegmentType::Wall) {}
};

class PoolRoadSegment : public RoadSegment {
public:
    PoolRoadSegment() : RoadSegment(splice::RoadSegmentType::Pool) {}
};

}  // namespace splice
