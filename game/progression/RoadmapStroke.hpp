#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/progression/RoadmapElement.hpp"

namespace splice {

class RoadmapSettingsData;

// One row of a roadmap picture: row `id` holds id + 1 forks, left to right, made from the
// settings' fork template below this object.
//
// On the last row both top circles of every fork take the epic colour, every fork but the
// row's last hides its top-right circle (the next fork's top-left one stands in for it, see
// RoadmapElement::newTopRightCircle) and the forks are also listed in lastStrokeElements, so
// the row ends in id + 2 end circles. In row 0 the fork's bottom circle (the tree's root) is
// filled at once in a transparent colour.
class RoadmapStroke : public engine::Component {
public:
    std::vector<engine::Ref<RoadmapElement>> strokeElements;
    std::vector<engine::Ref<RoadmapElement>> lastStrokeElements;

    RoadmapStroke() { receivesTicks_ = false; }

    void VisitFields(engine::FieldVisitor& v) override;

    // False, with an error, when the settings or their fork template are missing or the
    // template has no RoadmapElement on its root.
    bool Initialize(int id, RoadmapSettingsData* settings, bool isLastStroke);
};

}  // namespace splice
