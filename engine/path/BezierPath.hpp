#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/path/EndOfPathInstruction.hpp"
#include "engine/path/PathSample.hpp"

namespace engine {

struct BezierPathSettings {
    // Largest distance between neighbouring entries of the arc-length table, in path units.
    float maxSpacing = 0.05f;
    // Where the tangent turns by more than this between neighbours, the table is refined.
    float maxTurnDegrees = 5.0f;
    // Reference up for the frame at the start of the path (see GetRotationAtDistance).
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

// A cubic Bezier spline in local space, open or closed, sampled on build into an arc-length
// table. Queries read the table and allocate nothing: distance and time queries by binary search
// and linear interpolation between neighbouring samples (so a point lies on the chord, within
// curvature * spacing^2 / 8 of the curve); closest-point queries by a scan of the table's chords
// that skips far runs of samples, refined on the arc through the nearest samples. "Time" is the
// fraction of the length travelled (distance / Length()), not the Bezier parameter, so equal steps
// of time are equal steps of distance.
//
// The path is immutable once built. Bad input (a wrong number of points, a point that is not
// finite) builds the empty path at the origin: Length() 0, Error() says what was wrong, and the
// same message is logged as a warning. For world-space queries wrap it in a PathView.
class BezierPath {
public:
    // The empty path: one point at the origin, length 0.
    BezierPath();

    // `points` lists, per segment, its anchor, out-control and in-control, followed by the final
    // anchor: A0 C0 C1 A1 C2 C3 A2 ... An (3n + 1 points for n segments). A closed path leaves
    // out the final anchor, its last segment ending at A0: A0 C0 C1 A1 ... A(n-1) C C (3n
    // points). A single anchor is a valid path of length 0.
    static BezierPath FromControlPoints(std::span<const glm::vec3> points, bool closed,
                                        const BezierPathSettings& settings = {});

    // A smooth path through `anchors` with control points chosen as a cardinal spline:
    // tension 0 is Catmull-Rom, 1 makes straight lines between the anchors, values between
    // tighten the curve. Open ends use the direction to their neighbour.
    static BezierPath FromAnchors(std::span<const glm::vec3> anchors, bool closed,
                                  float tension = 0.0f, const BezierPathSettings& settings = {});

    // The control point list FromAnchors builds (in the FromControlPoints layout).
    static std::vector<glm::vec3> SmoothControlPoints(std::span<const glm::vec3> anchors,
                                                      bool closed, float tension);

    bool IsValid() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    bool IsClosed() const { return closed_; }
    std::size_t SegmentCount() const;
    const std::vector<glm::vec3>& ControlPoints() const { return points_; }
    const std::vector<PathSample>& Samples() const { return samples_; }
    const BezierPathSettings& Settings() const { return settings_; }

    float Length() const { return length_; }

    // Maps any distance into [0, Length()] by the end behaviour. Not-a-number maps to 0 and the
    // infinities to the nearer end.
    float ResolveDistance(float distance, EndOfPathInstruction end) const;
    float DistanceToTime(float distance) const;
    float TimeToDistance(float time) const { return time * length_; }

    glm::vec3 GetPointAtDistance(float distance,
                                 EndOfPathInstruction end = EndOfPathInstruction::Stop) const;
    glm::vec3 GetPointAtTime(float time,
                             EndOfPathInstruction end = EndOfPathInstruction::Stop) const;

    // Unit tangent in the direction of increasing distance (also while Reverse runs backwards).
    glm::vec3 GetDirectionAtDistance(float distance,
                                     EndOfPathInstruction end = EndOfPathInstruction::Stop) const;
    glm::vec3 GetDirectionAtTime(float time,
                                 EndOfPathInstruction end = EndOfPathInstruction::Stop) const;

    // Unit up of the path's frame, perpendicular to the direction.
    glm::vec3 GetUpAtDistance(float distance,
                              EndOfPathInstruction end = EndOfPathInstruction::Stop) const;

    // The path's frame as a rotation: local +Z (forward) along the direction, local +Y (up)
    // along the frame's up, local +X to the right. The up starts as Settings().up made
    // perpendicular to the start tangent and is carried along as a rotation-minimising frame,
    // so it never twists about the tangent more than the curve forces. A path that stays in a
    // plane perpendicular to Settings().up (a flat course with the default world up) keeps that
    // up exactly. On a closed path the twist that accumulates around the loop is spread evenly
    // over the length, so the frame is continuous across the seam. A path of length 0 faces +Z.
    glm::quat GetRotationAtDistance(float distance,
                                    EndOfPathInstruction end = EndOfPathInstruction::Stop) const;
    glm::quat GetRotationAtTime(float time,
                                EndOfPathInstruction end = EndOfPathInstruction::Stop) const;

    // Closest point queries in local space; on ties the point nearest the start wins. The cost
    // grows with the number of samples, so these suit occasional use (a transition, a snap)
    // rather than every object every frame.
    PathProjection ProjectPoint(const glm::vec3& point) const;
    float GetClosestTimeOnPath(const glm::vec3& point) const;
    float GetClosestDistanceAlongPath(const glm::vec3& point) const;
    glm::vec3 GetClosestPointOnPath(const glm::vec3& point) const;

private:
    friend class PathView;

    struct Interpolation {
        const PathSample* a;
        const PathSample* b;
        float f;
    };
    // Bounding sphere of a run of consecutive samples, to skip far parts in ProjectPoint.
    struct Chunk {
        glm::vec3 center;
        float radius;
        std::size_t first;
        std::size_t last;
    };

    static BezierPath Invalid(std::string error, bool closed);

    void Build(std::vector<glm::vec3> points, bool closed, const BezierPathSettings& settings);
    void BuildChunks();
    Interpolation Interpolate(float distance, EndOfPathInstruction end) const;
    glm::vec3 DirectionOf(const Interpolation& at) const;
    glm::vec3 UpOf(const Interpolation& at, const glm::vec3& direction) const;

    // With a transform the search runs in world space, so the answer is exact under any scale.
    PathProjection ProjectPointImpl(const glm::vec3& point, const glm::mat4* localToWorld,
                                    float radiusScale) const;

    std::vector<glm::vec3> points_;
    bool closed_ = false;
    BezierPathSettings settings_;
    std::string error_;
    std::vector<PathSample> samples_;
    std::vector<Chunk> chunks_;
    float length_ = 0.0f;
};

// Builds the rotation whose +Z is `forward` and whose +Y is as close to `up` as possible.
// Falls back to sensible axes when either vector is zero or they are parallel.
glm::quat RotationFromFrame(const glm::vec3& forward, const glm::vec3& up);

}  // namespace engine
