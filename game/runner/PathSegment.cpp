/*
 * Answers where a runner is on a piece of the course and places the pieces end to end. A distance
 * query turns the distance into a curve time and the lane offsets into 0..1 values, takes the
 * curve pose from FrameAt, adds the lane point and then runs the modificators. FrameAt keeps one
 * pose, shared by the point, rotation, matrix and projection queries. The modificator lists are
 * filled in OnEnable, so before that the answers are unmodified. UpdateLinks walks the children
 * and reaches OnPathUpdate, which moves a segment to its parent's end.
 */
#include "game/runner/PathSegment.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "game/runner/DummyBehaviour.hpp"
#include "game/runner/VectorUtility.hpp"

namespace splice {
namespace {

constexpr engine::EndOfPathInstruction kStop = engine::EndOfPathInstruction::Stop;
// Deeper than any course; only a child list that loops back on itself gets there.
constexpr int kMaxLinkDepth = 256;

float Clamp01(float value) {
    return std::min(std::max(value, 0.0f), 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Bounds first, then the value: never undefined when an authored range is reversed.
float ClampTo(float value, float low, float high) {
    return std::min(std::max(value, low), high);
}

// Dividing by a lane size of 0 gives NaN for an offset of 0 (0 / 0), which becomes 0 here. Another
// offset gives an infinity, which passes through and is brought to 0 or 1 by Clamp01 in
// ToLanePoint.
float ZeroIfNaN(float value) {
    return std::isnan(value) ? 0.0f : value;
}

bool IsApproximatelyZero(float value) {
    return std::abs(value) < 1e-6f;
}

}  // namespace

std::string PathSegment::ProjectData::ToString() const {
    return fmt::format("x:{0} y:{1} d:{2} isOutX: {3} isOutY: {4}", x, y, distance, isOutX, isOutY);
}

glm::vec2 PathSegment::Size() const {
    return overrideData ? overrideData->size : size;
}
glm::vec2 PathSegment::ClampSizeX() const {
    return overrideData ? overrideData->clampSizeX : clampSizeX;
}
glm::vec2 PathSegment::ClampSizeY() const {
    return overrideData ? overrideData->clampSizeY : clampSizeY;
}
glm::vec2 PathSegment::Center() const {
    return overrideData ? overrideData->center : center;
}
int PathSegment::Order() const {
    return overrideData ? overrideData->order : order;
}

// An assigned path wins over the lookup. While nothing is found the lookup runs again on each
// call, so a creator added later is still picked up, but pathLookedUp_ keeps the error from being
// logged more than once.
engine::PathCreator* PathSegment::Path() {
    if (!path && gameObject()) {
        engine::PathCreator* found = GetComponent<engine::PathCreator>();
        if (!found) {
            found = GetComponentInChildren<engine::PathCreator>(/*includeInactive=*/true);
        }
        path = found;
        if (!found && !pathLookedUp_) {
            engine::Log::Error(
                "PathSegment on '{0}' has no PathCreator on its object or its children; runners "
                "cannot use it",
                gameObject()->name());
        }
        pathLookedUp_ = true;
    }
    return path.Get();
}

const engine::BezierPath* PathSegment::Curve() {
    engine::PathCreator* creator = Path();
    return creator ? &creator->Path() : nullptr;
}

// Uses the curve's own length, not the modified one, and does not clamp: on a curve of length 20 a
// distance of 5 gives 0.25 and 30 gives 1.5. The frame stops at the end pose for 1.5, but
// modificators receive the 1.5 itself. A missing or zero-length curve gives 0 instead of a
// division by zero.
float PathSegment::TimeAtDistance(float distance) {
    const engine::BezierPath* curve = Curve();
    const float length = curve ? curve->Length() : 0.0f;
    return length > 0.0f ? distance / length : 0.0f;
}

// Clamping x and y keeps the point inside the lane rectangle whatever the caller passes. With a
// width of 4 and a centre at 0, x = 0.75 gives Lerp(-2, 2, 0.75) = 1.
glm::vec3 PathSegment::ToLanePoint(float x, float y) const {
    const glm::vec2 s = Size();
    const glm::vec2 c = Center();
    return {Lerp(c.x - s.x * 0.5f, c.x + s.x * 0.5f, Clamp01(x)),
            Lerp(c.y - s.y * 0.5f, c.y + s.y * 0.5f, Clamp01(y)), 0.0f};
}

// The result refers to the single remembered frame, so a later call with another time overwrites
// it. Use or copy it before asking for the next one.
const PathSegment::Frame& PathSegment::FrameAt(float t) {
    engine::PathCreator* creator = Path();
    if (!creator) {
        // Forgetting the creator forces a fresh computation once a path exists again, since the
        // frame now holds default values.
        frameCreator_ = nullptr;
        frame_ = Frame{};
        return frame_;
    }
    // Must stay ahead of the Version() reads below, so that the version compared and stored
    // belongs to the curve that is sampled.
    const engine::BezierPath& curve = creator->Path();  // rebuilds first when stale
    const glm::mat4& localToWorld = creator->transform()->localToWorldMatrix();
    // Bitwise on the time so that a NaN is remembered too.
    if (creator != frameCreator_ || creator->Version() != frameVersion_ ||
        std::memcmp(&t, &frameTime_, sizeof t) != 0 || localToWorld != frameLocalToWorld_) {
        const engine::PathView view(curve, localToWorld);
        frame_.point = view.GetPointAtTime(t, kStop);
        frame_.rotation = view.GetRotationAtTime(t, kStop);
        frameCreator_ = creator;
        frameVersion_ = creator->Version();
        frameTime_ = t;
        frameLocalToWorld_ = localToWorld;
    }
    return frame_;
}

// The raw pose, without rotation modificators. The matrix holds rotation and translation only, so
// it carries no scale from the object's transform.
glm::mat4 PathSegment::GetMatrix(float t) {
    const Frame& frame = FrameAt(t);
    glm::mat4 m = glm::mat4_cast(frame.rotation);
    // glm stores matrices by column, so index 3 is the translation column.
    m[3] = glm::vec4(frame.point, 1.0f);
    return m;
}

glm::vec3 PathSegment::GetRawPointAtTime(float x, float y, float t) {
    const Frame& frame = FrameAt(t);
    return frame.point + frame.rotation * ToLanePoint(x, y);
}

// The offsets are limited to the lane before the modificators run, so a modificator can still move
// the point outside it. With a width of 4, an offset of 1 becomes (2 + 1) / 4 = 0.75 and lands 1
// unit right of the lane centre.
glm::vec3 PathSegment::GetPointAtDistance(float x, float y, float distance) {
    const float t = TimeAtDistance(distance);
    const glm::vec2 lane = OffsetToNormalize(x, y);
    glm::vec3 p = GetRawPointAtTime(lane.x, lane.y, t);
    // Each modificator receives the result of the one before, so component order on the object
    // matters.
    for (IPathModificatorPosition* modificator : positionModificators_) {
        p = modificator->ModifyPosition(p, t, *this);
    }
    return p;
}

glm::quat PathSegment::GetRawRotationAtTime(float t) {
    return FrameAt(t).rotation;
}

glm::quat PathSegment::GetRotationAtTime(float t) {
    glm::quat r = GetRawRotationAtTime(t);
    for (IPathModifcatorRotation* modificator : rotationModificators_) {
        r = modificator->ModifyRotation(r, t, *this);
    }
    return r;
}

glm::quat PathSegment::GetRotationAtDistance(float distance) {
    return GetRotationAtTime(TimeAtDistance(distance));
}

// Offsets are measured from the lane centre, so Center() plays no part here. With a width of 4, 0
// gives -2, 0.5 gives 0 and 0.75 gives 1; OffsetToNormalize is the way back.
glm::vec2 PathSegment::NormalizeToOffset(float x, float y) const {
    const glm::vec2 s = Size();
    return {ZeroIfNaN(s.x * x - s.x * 0.5f), ZeroIfNaN(s.y * y - s.y * 0.5f)};
}

glm::vec2 PathSegment::OffsetToNormalize(float x, float y) const {
    const glm::vec2 s = Size();
    return {ZeroIfNaN((s.x * 0.5f + x) / s.x), ZeroIfNaN((s.y * 0.5f + y) / s.y)};
}

// The x range is authored as fractions of the width and shifted to offsets from the centre: a
// width of 4 with a range of 0.1 to 0.9 allows -1.6 to 1.6.
glm::vec2 PathSegment::ClapmOffset(float x, float y) const {
    const glm::vec2 s = Size();
    const glm::vec2 range = ClampSizeX();
    const float half = s.x * 0.5f;
    return {ClampTo(x, s.x * range.x - half, s.x * range.y - half), ClampTo(y, -half, half)};
}

float PathSegment::TimeToDistance(float t) {
    const engine::BezierPath* curve = Curve();
    return curve ? curve->TimeToDistance(t) : 0.0f;
}

// The modificators are chained from the curve's length, or from 0 without a curve, each one
// changing the previous result. IsOut compares against this value, so it decides when a runner has
// left the segment.
float PathSegment::GetModifyLength() {
    const engine::BezierPath* curve = Curve();
    float length = curve ? curve->Length() : 0.0f;
    for (IPathModificatorLength* modificator : lengthModificators_) {
        length = modificator->ModifyLenght(length, *this);
    }
    return length;
}

float PathSegment::GetProjectAtTime(const glm::vec3& point) {
    engine::PathCreator* creator = Path();
    return creator ? creator->View().GetClosestTimeOnPath(point) : 0.0f;
}

float PathSegment::GetProjectAtDistance(const glm::vec3& point) {
    engine::PathCreator* creator = Path();
    return creator ? creator->View().GetClosestDistanceAlongPath(point) : 0.0f;
}

// Measures the point in the frame's own axes, where the lane is a flat rectangle at z = 0, so its
// position across and up can be found separately.
PathSegment::ProjectData PathSegment::GetProjectDataAtTime(const glm::vec3& point, float t) {
    // The frame is rigid, so its inverse is the conjugate rotation about its origin.
    const Frame& frame = FrameAt(t);
    const glm::vec3 q = glm::conjugate(frame.rotation) * (point - frame.point);

    const glm::vec2 s = Size();
    const glm::vec2 c = Center();
    const float left = c.x - s.x * 0.5f;
    const float right = c.x + s.x * 0.5f;
    const float bottom = c.y - s.y * 0.5f;
    const float top = c.y + s.y * 0.5f;

    float distX = 0.0f;
    float distY = 0.0f;
    float nx = 0.0f;
    float ny = 0.0f;
    float height = 0.0f;
    // The first pass measures across along the bottom edge, because height starts at 0. The ny it
    // finds moves that line to the point's own height, so the second pass gives the distance from
    // there and not from the bottom.
    for (int pass = 0; pass < 2; ++pass) {
        const float h = Lerp(bottom, top, Clamp01(height));
        VectorUtility::ProjectPointLine(q, {left, h, 0.0f}, {right, h, 0.0f}, distX, nx);
        const float across = Lerp(left, right, Clamp01(nx));
        VectorUtility::ProjectPointLine(q, {across, bottom, 0.0f}, {across, top, 0.0f}, distY, ny);
        height = ny;
    }

    ProjectData data;
    data.segment = this;
    // Tested on the values before clamping, with a margin of 0.01: 1.005 still counts as inside,
    // 1.02 as out.
    data.isOutX = nx - 0.01f > 1.0f || nx + 0.01f < 0.0f;
    data.isOutY = ny - 0.01f > 1.0f || ny + 0.01f < 0.0f;
    const glm::vec2 rangeX = ClampSizeX();
    const glm::vec2 rangeY = ClampSizeY();
    // Clamping may move a point that is inside: nx = 0.98 with a range of 0.1 to 0.9 is reported
    // as 0.9 with isOutX false. An axis without extent has no meaningful position and reports 0.
    data.x = IsApproximatelyZero(s.x) ? 0.0f : ClampTo(nx, rangeX.x, rangeX.y);
    data.y = IsApproximatelyZero(s.y) ? 0.0f : ClampTo(ny, rangeY.x, rangeY.y);
    data.distance = std::max(distX, distY);
    return data;
}

// Returns nothing when no usable child holds the point. A condition that no child meets does not
// empty the result, so a caller that depends on it must test the returned child again.
std::optional<PathSegment::ProjectData> PathSegment::GetNearLinkedProjectData(
    const glm::vec3& point, const ProjectPredicate& where) {
    // The lowest order wins, the earlier child among equal orders; with a condition, the best
    // child meeting it, else the best of all. One scan gives that without sorting.
    std::optional<ProjectData> best;
    std::optional<ProjectData> bestMatching;
    for (const engine::Ref<PathSegment>& childRef : childSegments) {
        PathSegment* child = childRef.Get();
        // Without a curve the frame sits at the world origin, where a point could match by
        // accident.
        if (!child || !child->Path()) {
            continue;
        }
        // Time 0 is the child's start, the place where a runner would step onto it.
        const ProjectData data = child->GetProjectDataAtTime(point, 0.0f);
        if (data.isOutX || data.isOutY) {
            continue;
        }
        // The strict comparison keeps the earlier child on a tie: orders 2, 1, 1 choose the second
        // child.
        if (!best || child->Order() < best->segment->Order()) {
            best = data;
        }
        // The condition is called for each child that holds the point, even one whose order cannot
        // win.
        if (where && where(data) &&
            (!bestMatching || child->Order() < bestMatching->segment->Order())) {
            bestMatching = data;
        }
    }
    return bestMatching ? bestMatching : best;
}

// Compares addresses, so it asks for this very component and not for its type. PathSplit uses it
// to recognise the segment it sits on.
bool PathSegment::HasModificator(const IPathModificator* modificator) const {
    for (IPathModificator* m : modificators_) {
        if (m == modificator) {
            return true;
        }
    }
    return false;
}

// A null parent leaves this segment where it is and still lays out everything below it.
void PathSegment::UpdateLinks(PathSegment* parent) {
    UpdateLinks(parent, 0);
}

void PathSegment::UpdateLinks(PathSegment* parent, int depth) {
    if (depth > kMaxLinkDepth) {
        engine::Log::Error("PathSegment '{0}': the child segments loop back; linking stopped",
                           gameObject()->name());
        return;
    }
    // By index: a listener may add components while it runs.
    const auto& components = gameObject()->components();
    // The size is read again on each round, so components added by a listener are visited too.
    for (size_t i = 0; i < components.size(); ++i) {
        // The segment is itself an IPathUpdate, so this loop is also what moves it. Listeners
        // placed before it among the components run while it is still at its old place.
        if (auto* listener = dynamic_cast<IPathUpdate*>(components[i].get())) {
            listener->OnPathUpdate(parent);
        }
    }
    // Comes after the loop above because each child reads this segment's end pose, which is right
    // only once this segment has moved. A listener further down must not change this list, as that
    // would invalidate the iteration.
    for (const engine::Ref<PathSegment>& child : childSegments) {
        if (PathSegment* segment = child.Get()) {
            segment->UpdateLinks(this, depth + 1);
        }
    }
}

// The position is the bare end of the parent's curve, or the parent's own position if it has no
// curve. The rotation includes the parent's rotation modificators, so a tilt there carries over to
// this segment.
void PathSegment::OnPathUpdate(PathSegment* pathSegment) {
    if (!pathSegment) {
        return;
    }
    engine::PathCreator* parentPath = pathSegment->Path();
    const glm::vec3 end = parentPath ? parentPath->View().GetPointAtTime(1.0f, kStop)
                                     : pathSegment->transform()->position();
    transform()->SetPositionAndRotation(end, pathSegment->GetRotationAtTime(1.0f));
}

void PathSegment::OnEnable() {
    // Enabling can happen repeatedly; without clearing, each modificator would be listed twice and
    // applied twice.
    modificators_.clear();
    lengthModificators_.clear();
    positionModificators_.clear();
    rotationModificators_.clear();
    for (const auto& component : gameObject()->components()) {
        auto* modificator = dynamic_cast<IPathModificator*>(component.get());
        if (!modificator) {
            continue;
        }
        // The lists hold plain pointers and do not own the components. One component can enter
        // several of the lists below, and one added later is not seen until the next enable.
        modificators_.push_back(modificator);
        if (auto* length = dynamic_cast<IPathModificatorLength*>(modificator)) {
            lengthModificators_.push_back(length);
        }
        if (auto* position = dynamic_cast<IPathModificatorPosition*>(modificator)) {
            positionModificators_.push_back(position);
        }
        if (auto* rotation = dynamic_cast<IPathModifcatorRotation*>(modificator)) {
            rotationModificators_.push_back(rotation);
        }
    }
}

void PathSegment::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "behaviour", behaviour);
    engine::Field(v, "usageProperty", usageProperty);
    engine::Field(v, "overrideData", overrideData);
    engine::Field(v, "order", order);
    engine::Field(v, "size", size);
    engine::Field(v, "clampSizeX", clampSizeX);
    engine::Field(v, "clampSizeY", clampSizeY);
    engine::Field(v, "center", center);
    engine::Field(v, "path", path);
    engine::Field(v, "childSegments", childSegments);
    engine::Field(v, "parentSegments", parentSegments);
}

}  // namespace splice
