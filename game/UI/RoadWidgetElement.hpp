#pragma once

#include <string>
#include <utility>

#include "engine/assets/FieldVisitor.hpp"
#include "game/data/RoadSegmentType.hpp"

namespace splice {

// One icon of the laboratory's road elements widget: a segment kind and its picture.
struct RoadWidgetElement {
    RoadSegmentType segmentType = RoadSegmentType::None;
    std::string widgetSprite;  // texture name

    RoadWidgetElement() = default;
    RoadWidgetElement(RoadSegmentType segmentType, std::string widgetSprite)
        : segmentType(segmentType), widgetSprite(std::move(widgetSprite)) {}

    void VisitFields(engine::FieldVisitor& v) {
        engine::Field(v, "segmentType", segmentType);
        engine::Field(v, "widgetSprite", widgetSprite);
    }
};

}  // namespace splice
