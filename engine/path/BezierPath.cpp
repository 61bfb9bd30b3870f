/*
 * Turns control points into a table of samples by distance and answers position, direction,
 * rotation and nearest-point queries from it. Both factories check their input and then call
 * Build, which stores the points, has SamplePath fill the table and groups the samples into
 * bounding spheres. Distance queries go through ResolveDistance and Interpolate, and time queries
 * convert to distance first. Nearest-point queries use the spheres to skip distant samples. Build
 * leaves at least one sample even for an empty path, and the queries index the table relying on
 * that.
 */
#include "engine/path/BezierPath.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/Log.hpp"
#include "engine/path/PathSampler.hpp"

namespace engine {
namespace {

constexpr std::size_t kChunkSize = 32;

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Too short a vector gives the fallback, and so does one with a NaN component, because the
// comparison is then false.
glm::vec3 NormalizeOr(const glm::vec3& v, const glm::vec3& fallback) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : fallback;
}

// Validates the tuning values; returns the usable settings and describes any replacement.
BezierPathSettings CheckSettings(const BezierPathSettings& in, std::string& problems) {
    BezierPathSettings out = in;
    const BezierPathSettings defaults;
    // The tests are written as negated conditions so that NaN, which fails every comparison, is
    // replaced by the default too.
    if (!(std::isfinite(in.maxSpacing) && in.maxSpacing >= 1e-4f)) {
        problems += fmt::format(
            "maxSpacing {0} is not a positive distance of at least 0.0001; "
            "using {1}. ",
            in.maxSpacing, defaults.maxSpacing);
        out.maxSpacing = defaults.maxSpacing;
    }
    if (!(std::isfinite(in.maxTurnDegrees) && in.maxTurnDegrees > 0.0f)) {
        problems += fmt::format("maxTurnDegrees {0} is not a positive angle; using {1}. ",
                                in.maxTurnDegrees, defaults.maxTurnDegrees);
        out.maxTurnDegrees = defaults.maxTurnDegrees;
    }
    if (!(IsFinite(in.up) && glm::length(in.up) > 1e-6f)) {
        problems += fmt::format("up ({0}, {1}, {2}) is not a direction; using +Y. ", in.up.x,
                                in.up.y, in.up.z);
        out.up = defaults.up;
    }
    // Runs after any replacement, so the rest of the class can rely on settings_.up having unit
    // length.
    out.up = glm::normalize(out.up);
    return out;
}

}  // namespace

// Removes from up its part along forward, then completes the basis with a cross product. Taking
// right as up x forward gives the three columns a determinant of +1, which quat_cast needs to
// yield a proper rotation: +Y x +Z = +X.
glm::quat RotationFromFrame(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 f = NormalizeOr(forward, glm::vec3(0, 0, 1));
    glm::vec3 u = up - glm::dot(up, f) * f;
    if (glm::length(u) < 1e-5f) {
        // up is parallel to forward or zero, so another reference is needed that cannot be
        // parallel as well. Forward +Y has |f.y| = 1 and takes -Z as its up, which makes right +X;
        // a level forward takes +Y.
        const glm::vec3 other = std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1);
        u = other - glm::dot(other, f) * f;
    }
    u = glm::normalize(u);
    const glm::vec3 right = glm::cross(u, f);
    return glm::normalize(glm::quat_cast(glm::mat3(right, u, f)));
}

BezierPath::BezierPath() {
    Build({glm::vec3(0.0f)}, false, {});
}

BezierPath BezierPath::Invalid(std::string error, bool closed) {
    Log::Warning("BezierPath: {0}", error);
    // The default constructor runs Build, which clears error_ and sets closed_, so both are
    // assigned afterwards. The result still holds one sample, and queries on it work.
    BezierPath path;
    path.closed_ = closed;
    path.error_ = std::move(error);
    return path;
}

BezierPath BezierPath::FromControlPoints(std::span<const glm::vec3> points, bool closed,
                                         const BezierPathSettings& settings) {
    const char* kind = closed ? "closed" : "open";
    if (points.empty()) {
        return Invalid(fmt::format("an {0} path needs at least one point; got none", kind), closed);
    }
    const std::size_t remainder = closed ? 0 : 1;
    // Seven points are two open segments (7 % 3 = 1) but are rejected for a closed path, which
    // needs six or nine. A single point already passes the open test and is let through explicitly
    // for a closed path.
    if (points.size() % 3 != remainder && !(closed && points.size() == 1)) {
        return Invalid(
            closed ? fmt::format("a closed path needs 3 points per segment (anchor, out-control, "
                                 "in-control); got {0} points",
                                 points.size())
                   : fmt::format("an open path needs 3 points per segment (anchor, out-control, "
                                 "in-control) plus the final anchor; got {0} points",
                                 points.size()),
            closed);
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!IsFinite(points[i])) {
            return Invalid(fmt::format("point {0} ({1}, {2}, {3}) is not finite", i, points[i].x,
                                       points[i].y, points[i].z),
                           closed);
        }
    }
    BezierPath path;
    path.Build(std::vector<glm::vec3>(points.begin(), points.end()), closed, settings);
    return path;
}

std::vector<glm::vec3> BezierPath::SmoothControlPoints(std::span<const glm::vec3> anchors,
                                                       bool closed, float tension) {
    const std::size_t n = anchors.size();
    std::vector<glm::vec3> points;
    if (n == 0) {
        return points;
    }
    if (n == 1) {
        points.push_back(anchors[0]);
        return points;
    }
    // A cubic Bezier handle lies a third of the end derivative away from its anchor. Open anchors
    // at x = 0, 3, 6 with tension 0 have a tangent of 3 at the middle one, which puts its handles
    // at 2 and 4. Tension 1 makes the scale 0 and collapses the handles onto the anchors.
    const float scale = (1.0f - tension) / 3.0f;
    // Tangent at each anchor (as a Hermite derivative), turned into Bezier handles below.
    const auto tangent = [&](std::size_t i) -> glm::vec3 {
        if (closed) {
            // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i
            // = 0. With two closed anchors both neighbours are the same point, so the tangent is
            // zero and the path runs straight out and back.
            return 0.5f * (anchors[(i + 1) % n] - anchors[(i + n - 1) % n]);
        }
        if (i == 0) {
            return anchors[1] - anchors[0];
        }
        if (i == n - 1) {
            return anchors[n - 1] - anchors[n - 2];
        }
        return 0.5f * (anchors[i + 1] - anchors[i - 1]);
    };
    const std::size_t segments = closed ? n : n - 1;
    points.reserve(3 * segments + 1);
    for (std::size_t i = 0; i < segments; ++i) {
        // The modulo matters only for the last segment of a closed path, which returns to anchor
        // 0; an open path stops at i = n - 2.
        const std::size_t next = (i + 1) % n;
        points.push_back(anchors[i]);
        points.push_back(anchors[i] + scale * tangent(i));
        points.push_back(anchors[next] - scale * tangent(next));
    }
    if (!closed) {
        points.push_back(anchors[n - 1]);
    }
    return points;
}

BezierPath BezierPath::FromAnchors(std::span<const glm::vec3> anchors, bool closed, float tension,
                                   const BezierPathSettings& settings) {
    if (anchors.empty()) {
        return Invalid("a path needs at least one anchor; got none", closed);
    }
    if (!std::isfinite(tension)) {
        return Invalid(fmt::format("tension {0} is not finite", tension), closed);
    }
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        if (!IsFinite(anchors[i])) {
            return Invalid(fmt::format("anchor {0} ({1}, {2}, {3}) is not finite", i, anchors[i].x,
                                       anchors[i].y, anchors[i].z),
                           closed);
        }
    }
    BezierPath path;
    path.Build(SmoothControlPoints(anchors, closed, tension), closed, settings);
    return path;
}

// Fills every field from already checked points; points must hold at least one entry, as
// points_[0] is read below. The order matters: SegmentCount reads points_ and closed_, sampling
// needs the corrected settings_, and BuildChunks needs the finished samples_.
void BezierPath::Build(std::vector<glm::vec3> points, bool closed,
                       const BezierPathSettings& settings) {
    std::string problems;
    settings_ = CheckSettings(settings, problems);
    points_ = std::move(points);
    closed_ = closed;
    error_.clear();

    std::vector<CubicSegment> segments;
    const std::size_t count = SegmentCount();
    segments.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t base = 3 * i;
        // A closed path does not store its final anchor. With six points, segment 1 starts at
        // index 3 and would end at index 6, so it ends at points_[0] instead.
        const glm::vec3& end = base + 3 < points_.size() ? points_[base + 3] : points_[0];
        segments.push_back({glm::dvec3(points_[base]), glm::dvec3(points_[base + 1]),
                            glm::dvec3(points_[base + 2]), glm::dvec3(end)});
    }
    PathSamplerOptions options;
    options.maxSpacing = settings_.maxSpacing;
    options.maxTurnDegrees = settings_.maxTurnDegrees;
    options.up = glm::dvec3(settings_.up);
    options.closed = closed_;
    PathSamplerResult sampled = SamplePath(segments, options);
    problems += sampled.warning;
    if (!problems.empty()) {
        Log::Warning("BezierPath: {0}", problems);
    }
    samples_ = std::move(sampled.samples);
    // Without samples a single one stands in at the first point, facing +Z. The z part of up is
    // removed to keep the frame perpendicular, and an up along Z falls back to +Y.
    if (samples_.empty()) {
        const glm::vec3 up = settings_.up;
        const glm::vec3 flatUp = up - up.z * glm::vec3(0, 0, 1);
        samples_.push_back(
            {points_[0], glm::vec3(0, 0, 1), NormalizeOr(flatUp, glm::vec3(0, 1, 0)), 0.0f});
    }
    length_ = samples_.back().distance;
    BuildChunks();
}

// Covers the samples with runs of up to kChunkSize chords. Neighbouring runs share their boundary
// sample, so no chord falls between two of them: 101 samples give 0-32, 32-64, 64-96 and 96-100.
// samples_ must not be empty, or last would wrap around.
void BezierPath::BuildChunks() {
    chunks_.clear();
    const std::size_t last = samples_.size() - 1;
    // The first == 0 case still makes one chunk for a single sample; it contains no chords.
    for (std::size_t first = 0; first == 0 || first < last; first += kChunkSize) {
        const std::size_t end = std::min(first + kChunkSize, last);
        glm::vec3 low = samples_[first].point;
        glm::vec3 high = low;
        for (std::size_t i = first; i <= end; ++i) {
            low = glm::min(low, samples_[i].point);
            high = glm::max(high, samples_[i].point);
        }
        const glm::vec3 center = 0.5f * (low + high);
        float radius = 0.0f;
        for (std::size_t i = first; i <= end; ++i) {
            radius = std::max(radius, glm::length(samples_[i].point - center));
        }
        // The slight enlargement absorbs rounding, so that a sample on the rim is not left outside
        // its own sphere.
        chunks_.push_back({center, radius * 1.0001f + 1e-6f, first, end});
    }
}

std::size_t BezierPath::SegmentCount() const {
    if (points_.size() < 3) {
        return 0;
    }
    return closed_ ? points_.size() / 3 : (points_.size() - 1) / 3;
}

float BezierPath::ResolveDistance(float distance, EndOfPathInstruction end) const {
    if (!(length_ > 0.0f) || std::isnan(distance)) {
        return 0.0f;
    }
    // Must come before the switch, since fmod of an infinity is NaN.
    if (std::isinf(distance)) {
        return distance > 0.0f ? length_ : 0.0f;
    }
    switch (end) {
        case EndOfPathInstruction::Loop: {
            // fmod keeps the sign of its input, hence the shift: on a length of 10, -3 becomes 7,
            // and exactly 10 becomes 0.
            float wrapped = std::fmod(distance, length_);
            if (wrapped < 0.0f) {
                wrapped += length_;
            }
            // Adding length_ to a tiny negative remainder can round up to length_ itself, which
            // must count as the start.
            return wrapped >= length_ ? 0.0f : wrapped;
        }
        case EndOfPathInstruction::Reverse: {
            // A full cycle is out and back. On a length of 10 the period is 20, so 12 gives 20 -
            // 12 = 8, and -3 becomes 17 and then 3.
            const float period = 2.0f * length_;
            float wrapped = std::fmod(distance, period);
            if (wrapped < 0.0f) {
                wrapped += period;
            }
            return std::clamp(wrapped > length_ ? period - wrapped : wrapped, 0.0f, length_);
        }
        case EndOfPathInstruction::Stop:
            break;
    }
    return std::clamp(distance, 0.0f, length_);
}

float BezierPath::DistanceToTime(float distance) const {
    return length_ > 0.0f ? distance / length_ : 0.0f;
}

// Finds the two samples around a distance and the fraction between them. The result points into
// samples_, so it must not outlive that table.
BezierPath::Interpolation BezierPath::Interpolate(float distance, EndOfPathInstruction end) const {
    if (samples_.size() < 2) {
        return {&samples_[0], &samples_[0], 0.0f};
    }
    const float d = ResolveDistance(distance, end);
    // Finds the first sample beyond d; the one before it starts the interval. With samples at 0, 1
    // and 2, d = 1.25 finds index 2, so i = 1 and f = 0.25.
    const auto after = std::upper_bound(
        samples_.begin(), samples_.end(), d,
        [](float value, const PathSample& sample) { return value < sample.distance; });
    const std::size_t i = std::min<std::size_t>(
        after == samples_.begin() ? 0 : std::size_t(after - samples_.begin()) - 1,
        samples_.size() - 2);
    const PathSample& a = samples_[i];
    const PathSample& b = samples_[i + 1];
    const float width = b.distance - a.distance;
    const float f = width > 0.0f ? std::clamp((d - a.distance) / width, 0.0f, 1.0f) : 0.0f;
    return {&a, &b, f};
}

glm::vec3 BezierPath::DirectionOf(const Interpolation& at) const {
    const glm::vec3 nearer = at.f < 0.5f ? at.a->tangent : at.b->tangent;
    // Blending two unit vectors shortens the result, so it is normalised again; tangents that
    // cancel out give the nearer sample's tangent.
    return NormalizeOr(glm::mix(at.a->tangent, at.b->tangent, at.f), nearer);
}

glm::vec3 BezierPath::UpOf(const Interpolation& at, const glm::vec3& direction) const {
    const glm::vec3 nearer = at.f < 0.5f ? at.a->up : at.b->up;
    const glm::vec3 up = glm::mix(at.a->up, at.b->up, at.f);
    // The blended up is generally not perpendicular to the blended direction, so its part along
    // that direction is taken out before normalising.
    return NormalizeOr(up - glm::dot(up, direction) * direction, nearer);
}

glm::vec3 BezierPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    const Interpolation at = Interpolate(distance, end);
    return glm::mix(at.a->point, at.b->point, at.f);
}

glm::vec3 BezierPath::GetPointAtTime(float time, EndOfPathInstruction end) const {
    return GetPointAtDistance(TimeToDistance(time), end);
}

glm::vec3 BezierPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
    return DirectionOf(Interpolate(distance, end));
}

glm::vec3 BezierPath::GetDirectionAtTime(float time, EndOfPathInstruction end) const {
    return GetDirectionAtDistance(TimeToDistance(time), end);
}

glm::vec3 BezierPath::GetUpAtDistance(float distance, EndOfPathInstruction end) const {
    const Interpolation at = Interpolate(distance, end);
    return UpOf(at, DirectionOf(at));
}

glm::quat BezierPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
    const Interpolation at = Interpolate(distance, end);
    const glm::vec3 direction = DirectionOf(at);
    return RotationFromFrame(direction, UpOf(at, direction));
}

glm::quat BezierPath::GetRotationAtTime(float time, EndOfPathInstruction end) const {
    return GetRotationAtDistance(TimeToDistance(time), end);
}

PathProjection BezierPath::ProjectPoint(const glm::vec3& point) const {
    return ProjectPointImpl(point, nullptr, 1.0f);
}

float BezierPath::GetClosestTimeOnPath(const glm::vec3& point) const {
    return ProjectPoint(point).time;
}

float BezierPath::GetClosestDistanceAlongPath(const glm::vec3& point) const {
    return ProjectPoint(point).distance;
}

glm::vec3 BezierPath::GetClosestPointOnPath(const glm::vec3& point) const {
    return ProjectPoint(point).point;
}

// Finds the nearest point in two passes, a coarse one over chords and a finer one on curves. With
// localToWorld, point, best.point and separation are in world space, while distance and time stay
// in the path's own units. radiusScale must be no less than the transform's largest stretch, or a
// chunk holding the nearest chord could be skipped.
PathProjection BezierPath::ProjectPointImpl(const glm::vec3& point, const glm::mat4* localToWorld,
                                            float radiusScale) const {
    const auto place = [localToWorld](const glm::vec3& p) {
        return localToWorld ? glm::vec3(*localToWorld * glm::vec4(p, 1.0f)) : p;
    };
    const auto turn = [localToWorld](const glm::vec3& v) {
        // w = 0 leaves out the translation, which must not affect a tangent.
        return localToWorld ? glm::vec3(*localToWorld * glm::vec4(v, 0.0f)) : v;
    };
    PathProjection best;
    best.point = place(samples_[0].point);
    // NaN would make the comparisons below false, so such a query ends here with an infinite
    // separation.
    if (!IsFinite(point)) {
        best.separation = std::numeric_limits<float>::infinity();
        return best;
    }
    // First the nearest chord of the sampled polyline...
    float bestSquared = glm::dot(point - best.point, point - best.point);
    std::size_t bestChord = 0;
    for (const Chunk& chunk : chunks_) {
        const float reach = glm::length(point - place(chunk.center)) - chunk.radius * radiusScale;
        // reach is a lower bound on the distance to anything in the sphere, chords included, since
        // a sphere is convex. If that is no better than the current best, nothing inside can win.
        // A negative reach means the point is inside the sphere, and its square would say nothing.
        if (reach > 0.0f && reach * reach >= bestSquared) {
            continue;
        }
        glm::vec3 a = place(samples_[chunk.first].point);
        for (std::size_t i = chunk.first; i < chunk.last; ++i) {
            const glm::vec3 b = place(samples_[i + 1].point);
            const glm::vec3 ab = b - a;
            const float abSquared = glm::dot(ab, ab);
            const float f = abSquared > 0.0f
                                ? std::clamp(glm::dot(point - a, ab) / abSquared, 0.0f, 1.0f)
                                : 0.0f;
            const glm::vec3 q = a + f * ab;
            const float squared = glm::dot(point - q, point - q);
            // The strict comparison keeps the earlier chord on a tie.
            if (squared < bestSquared) {
                bestSquared = squared;
                bestChord = i;
                best.point = q;
                best.distance = glm::mix(samples_[i].distance, samples_[i + 1].distance, f);
            }
            a = b;
        }
    }
    // ...then, because a chord's nearest point can be off by up to half a sample spacing along
    // the path, the nearest point of the cubic Hermite arc through the samples' points and
    // tangents, on that chord and its neighbours.
    if (samples_.size() >= 2) {
        const std::size_t from = bestChord == 0 ? 0 : bestChord - 1;
        const std::size_t to = std::min(bestChord + 1, samples_.size() - 2);
        // Starts from infinity rather than bestSquared, so the chord's point is replaced by one on
        // the arc even where the chord passes closer.
        float refinedSquared = std::numeric_limits<float>::infinity();
        for (std::size_t i = from; i <= to; ++i) {
            const PathSample& sa = samples_[i];
            const PathSample& sb = samples_[i + 1];
            const float width = sb.distance - sa.distance;
            const glm::vec3 p0 = place(sa.point);
            const glm::vec3 p1 = place(sb.point);
            // u runs from 0 to 1 over width units of distance, so the unit tangents are scaled by
            // width to become derivatives in u.
            const glm::vec3 m0 = turn(sa.tangent * width);
            const glm::vec3 m1 = turn(sb.tangent * width);
            // H(u) = p0 + m0 u + c2 u^2 + c3 u^3
            const glm::vec3 c2 = 3.0f * (p1 - p0) - 2.0f * m0 - m1;
            const glm::vec3 c3 = 2.0f * (p0 - p1) + m0 + m1;
            const glm::vec3 chord = p1 - p0;
            const float chordSquared = glm::dot(chord, chord);
            float u = chordSquared > 0.0f
                          ? std::clamp(glm::dot(point - p0, chord) / chordSquared, 0.0f, 1.0f)
                          : 0.0f;
            // Newton steps on half the squared distance to the arc: g is its first derivative and
            // slope its second. They start from the chord's projection, which is already close.
            for (int iteration = 0; iteration < 6; ++iteration) {
                const glm::vec3 h = p0 + u * (m0 + u * (c2 + u * c3));
                const glm::vec3 d1 = m0 + u * (2.0f * c2 + 3.0f * u * c3);
                const glm::vec3 d2 = 2.0f * c2 + 6.0f * u * c3;
                const float g = glm::dot(h - point, d1);
                const float slope = glm::dot(d1, d1) + glm::dot(h - point, d2);
                // With a slope that is not positive, the step would head for a maximum or divide
                // by zero, so the current u is kept. The negated test stops on NaN as well.
                if (!(slope > 1e-12f)) {
                    break;
                }
                u = std::clamp(u - g / slope, 0.0f, 1.0f);
            }
            const glm::vec3 q = p0 + u * (m0 + u * (c2 + u * c3));
            const float squared = glm::dot(point - q, point - q);
            if (squared < refinedSquared) {
                refinedSquared = squared;
                best.point = q;
                best.distance = sa.distance + u * width;
            }
        }
        bestSquared = refinedSquared;
    }
    best.time = DistanceToTime(best.distance);
    best.separation = std::sqrt(bestSquared);
    return best;
}

}  // namespace engine
