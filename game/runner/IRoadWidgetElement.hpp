#pragma once

#include "game/data/RoadSegmentType.hpp"

namespace splice {

// A marker in a level template that names a kind of course segment for the laboratory's road
// elements listing (RoadElementsCollection::InitializeLevelWidgetElements).
class IRoadWidgetElement {
public:
    virtual ~IRoadWidgetElement() = default;
    virtual splice::RoadSegmentType RoadSegmentType() const = 0;
};

}  // namespace splice
