#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/path/BezierPath.hpp"
#include "engine/path/PathView.hpp"

namespace engine {

// A Bezier path owned by a scene object: a smooth curve through authored anchor points in the
// object's local space (FromAnchors with `tension`). The curve is built when first asked for and
// rebuilt whenever the anchors, the tension or the closed flag differ from the ones it was built
// from (set through SetAnchors or edited in place), so it never goes stale. World queries go
// through View(), which carries the object's current transform.
//
// A curve needs at least two anchors, all finite. Anything else builds the empty path at the
// origin (length 0, every query answers the origin) and logs one error naming the object, which
// Error() keeps until the anchors are fixed.
//
// Authored fields: "anchors" (array of 3-vectors, local space, at least two), "tension" (float,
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

    // The curve's length in its own units (local space).
    float Length() { return Path().Length(); }
    bool IsValid() { return Error().empty(); }
    // Empty when the curve is good, else what is wrong with the anchors.
    const std::string& Error();
    // Changes whenever the curve is rebuilt, so callers can tell a cached answer is stale.
    std::uint32_t Version() const { return version_; }

    void VisitFields(FieldVisitor& v) override {
        Field(v, "anchors", anchors);
        Field(v, "tension", tension);
        Field(v, "closed", closed);
    }

private:
    bool IsStale() const;
    void Build();

    BezierPath path_;
    std::string error_;
    std::vector<glm::vec3> builtAnchors_;
    float builtTension_ = 0.0f;
    bool builtClosed_ = false;
    bool built_ = false;
    std::uint32_t version_ = 0;
};

}  // namespace engine
