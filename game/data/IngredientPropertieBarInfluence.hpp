#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "game/data/RoadSegmentType.hpp"

namespace splice {

// How much an ingredient fills the property bar of one segment kind.
struct IngredientPropertieBarInfluence {
    // The authoring slider's range for barInfluence.
    static constexpr float kMinInfluence = 0.0f;
    static constexpr float kMaxInfluence = 1.0f;

    RoadSegmentType segmentType = RoadSegmentType::Road;
    float barInfluence = 0.3f;

    void VisitFields(engine::FieldVisitor& v) {
        engine::Field(v, "segmentType", segmentType);
        engine::Field(v, "barInfluence", barInfluence);
    }
};

}  // namespace splice
