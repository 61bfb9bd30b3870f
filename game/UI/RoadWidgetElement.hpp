#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Texture.hpp"
#include "game/data/RoadSegmentType.hpp"

namespace splice {

// One icon of the laboratory's road elements widget: a segment kind and its picture.
struct RoadWidgetElement {
    RoadSegmentType segmentType = RoadSegmentType::None;
    engine::Ref<engine::Texture> widgetSprite;

    RoadWidgetElement() = default;
    RoadWidgetElement(RoadSegmentType segmentType, engine::Texture* widgetSprite)
        : segmentType(segmentType), widgetSprite(widgetSprite) {}

    void VisitFields(engine::FieldVisitor& v) {
        engine::Field(v, "segmentType", segmentType);
        engine::Field(v, "widgetSprite", widgetSprite);
    }
};

}  // namespace splice
