#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/path/BezierPath.hpp"
#include "engine/path/PathView.hpp"

namespace engine {

// A Bezier path owned by a scene object: a smooth curve through authored anchor points in the
// object's local space (FromAnchors with `tension`), built when first asked for and rebuilt when
// the anchors change through SetAnchors. World queries go through View(), which carries the
// object's current transform.
//
// Authored fields: "anchors" (array of 3-vectors, local space, at least one), "tension" (float,
// 0 = Catmull-Rom, 1 = straight lines), "closed" (bool).
class PathCreator : public Component {
public:
    std::vector<glm::vec3> anchors;
    float tension = 0.0f;
    bool closed = false;

    PathCreator() { receivesTicks_ = false; }

    // The curve in local space.
    const BezierPath& Path();
    // The curve placed by this object's transform.
    PathView View();
    void SetAnchors(std::vector<glm::vec3> newAnchors);

    void VisitFields(FieldVisitor& v) override {
        Field(v, "anchors", anchors);
        Field(v, "tension", tension);
        Field(v, "closed", closed);
    }

private:
    BezierPath path_;
    bool built_ = false;
};

}  // namespace engine
