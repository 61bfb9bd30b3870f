#pragma once

#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "game/UI/RoadWidgetElement.hpp"
#include "game/flow/Singleton.hpp"

namespace engine {
class GameObject;
class Template;
class AssetDatabase;
}  // namespace engine

namespace splice {

// The icons of the course's segment kinds, and the listing that names the kinds a level holds
// so that the laboratory can show them (LevelData::levelElements).
//
// InitializeLevelWidgetElements(level): the IRoadWidgetElement markers of the level (its
// segment and obstacle markers) in hierarchy order, inactive ones included, give their kinds,
// each kind once in order of first appearance; each kind becomes a RoadWidgetElement with the
// picture of the first entry of allRoadWidgetElements of that kind. Kinds without an entry,
// or whose entry has no picture, are left out.
class RoadElementsCollection : public Singleton<RoadElementsCollection> {
public:
    std::vector<RoadWidgetElement> allRoadWidgetElements;

    RoadElementsCollection() { receivesTicks_ = false; }

    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "allRoadWidgetElements", allRoadWidgetElements);
    }

    // `level`: the root of a level's objects (an instance of its template).
    std::vector<RoadWidgetElement> InitializeLevelWidgetElements(
        const engine::GameObject& level) const;
    // `level`: a level template; it is built below an inactive holder in the current world (a
    // scratch one when there is none), so none of its components wakes up, and removed again
    // before the call returns.
    std::vector<RoadWidgetElement> InitializeLevelWidgetElements(
        const engine::Template& level, engine::AssetDatabase& database) const;

    // The first entry of allRoadWidgetElements of the kind, or null.
    const RoadWidgetElement* Find(RoadSegmentType segmentType) const;
};

}  // namespace splice
