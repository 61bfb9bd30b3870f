/*
 * Turns a chain of cubic segments into samples spaced by arc length. SamplePath measures the curve
 * through BuildArcBreaks, whose ordered list maps curve parameters to distances; Locate inverts
 * that list so MakeSample can evaluate the curve at a given distance. Zero tangents must be filled
 * before PropagateFrames runs, because it carries each up vector from one tangent to the next. The
 * work is done in double precision and narrowed to float when the result is copied out.
 */
#include "engine/path/PathSampler.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {
namespace {

// Paths no longer than this collapse to one sample, so the divisions by length further down never
// see zero.
constexpr double kMinLength = 1e-6;
// Caps the pieces one interval is split into. At 5 degrees per piece the cap takes hold once the
// turn passes 160 degrees.
constexpr int kMaxRefinement = 32;

glm::dvec3 Point(const CubicSegment& s, double t) {
    const double u = 1.0 - t;
    return u * u * u * s.p0 + 3.0 * u * u * t * s.c0 + 3.0 * u * t * t * s.c1 + t * t * t * s.p1;
}

// Derivative by t, so its length is the speed ArcLength integrates. At t = 0 it is 3 * (c0 - p0),
// which vanishes when the control point sits on its anchor.
glm::dvec3 Derivative(const CubicSegment& s, double t) {
    const double u = 1.0 - t;
    return 3.0 * u * u * (s.c0 - s.p0) + 6.0 * u * t * (s.c1 - s.c0) + 3.0 * t * t * (s.p1 - s.c1);
}

// Arc length of s over [a, b] by 5-point Gauss-Legendre quadrature of the speed.
double ArcLength(const CubicSegment& s, double a, double b) {
    static constexpr std::array<double, 5> kNodes = {0.0, -0.5384693101056831, 0.5384693101056831,
                                                     -0.9061798459386640, 0.9061798459386640};
    static constexpr std::array<double, 5> kWeights = {0.5688888888888889, 0.4786286704993665,
                                                       0.4786286704993665, 0.2369268850561891,
                                                       0.2369268850561891};
    // Maps the rule from [-1, 1] onto [a, b]. The weights sum to 2, so a constant speed v gives 2v
    // * half = v * (b - a).
    const double half = 0.5 * (b - a);
    const double mid = 0.5 * (a + b);
    double sum = 0.0;
    for (std::size_t i = 0; i < kNodes.size(); ++i) {
        sum += kWeights[i] * glm::length(Derivative(s, mid + half * kNodes[i]));
    }
    return sum * half;
}

// A parameter of one segment with its distance from the start of the whole path.
struct ArcBreak {
    std::size_t segment;
    double t;
    double s;
};

// Splits [a, b] until the estimate over the whole agrees with the sum over its halves, then
// appends the breaks at the middle and the end. `breaks` must already hold the entry for a,
// because its last distance is the base for the new ones; for the same reason the left half is
// finished before the right.
void SubdivideArc(const CubicSegment& seg, std::size_t index, double a, double b, double whole,
                  int depth, std::vector<ArcBreak>& breaks) {
    const double m = 0.5 * (a + b);
    const double left = ArcLength(seg, a, m);
    const double right = ArcLength(seg, m, b);
    // The absolute term lets tiny pieces stop too, and the depth limit bounds the work where
    // halving converges slowly, as at a cusp.
    if (depth < 16 && std::abs(left + right - whole) > 1e-10 + 1e-9 * whole) {
        SubdivideArc(seg, index, a, m, left, depth + 1, breaks);
        SubdivideArc(seg, index, m, b, right, depth + 1, breaks);
        return;
    }
    const double start = breaks.back().s;
    breaks.push_back({index, m, start + left});
    breaks.push_back({index, b, start + left + right});
}

// Every segment contributes breaks from t = 0 to t = 1; s never decreases along the list.
std::vector<ArcBreak> BuildArcBreaks(std::span<const CubicSegment> segments) {
    constexpr int kInitialPieces = 8;
    std::vector<ArcBreak> breaks;
    double s = 0.0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // A joint appears twice at the same distance, as t = 1 of one segment and t = 0 of the
        // next.
        breaks.push_back({i, 0.0, s});
        for (int k = 0; k < kInitialPieces; ++k) {
            const double a = double(k) / kInitialPieces;
            const double b = double(k + 1) / kInitialPieces;
            SubdivideArc(segments[i], i, a, b, ArcLength(segments[i], a, b), 0, breaks);
        }
        s = breaks.back().s;
    }
    return breaks;
}

struct CurveLocation {
    std::size_t segment;
    double t;
};

// The segment and parameter at distance s (0 <= s <= total length). Breaks of zero width, such
// as the joint between two segments or a segment of length 0, are never chosen.
CurveLocation Locate(std::span<const CubicSegment> segments, const std::vector<ArcBreak>& breaks,
                     double s) {
    const auto less = [](const ArcBreak& b, double value) { return b.s < value; };
    const auto greater = [](double value, const ArcBreak& b) { return value < b.s; };
    // At the start, upper_bound passes over all breaks at distance 0: with breaks at 0, 0, 0, 2 it
    // picks the one at 2. Elsewhere the first break at or beyond s closes the bracket.
    auto it = s <= 0.0 ? std::upper_bound(breaks.begin(), breaks.end(), 0.0, greater)
                       : std::lower_bound(breaks.begin(), breaks.end(), s, less);
    if (it == breaks.end()) {
        it = breaks.end() - 1;
    }
    if (it == breaks.begin()) {
        ++it;
    }
    const ArcBreak& hi = *it;
    const ArcBreak& lo = *(it - 1);
    const CubicSegment& seg = segments[hi.segment];
    const double width = hi.s - lo.s;
    // There is nothing to interpolate here, and a width of 0 must not reach the division below.
    if (lo.segment != hi.segment || width <= 0.0) {
        return {hi.segment, hi.t};
    }
    const double target = std::clamp(s - lo.s, 0.0, width);
    double low = lo.t;
    double high = hi.t;
    // Linear first guess, refined by Newton steps inside a shrinking bracket. Between t = 0.5 at
    // distance 3 and t = 0.75 at distance 5, s = 4 starts from 0.5 + 0.25 * 1 / 2 = 0.625.
    double t = lo.t + (hi.t - lo.t) * (target / width);
    for (int iteration = 0; iteration < 12; ++iteration) {
        const double error = ArcLength(seg, lo.t, t) - target;
        if (std::abs(error) < 1e-12 + 1e-10 * width) {
            break;
        }
        (error > 0.0 ? high : low) = t;
        // Speed is the rate of arc length over t, which makes error / speed the Newton step. Where
        // the curve almost stands still, the bracket is halved instead.
        const double speed = glm::length(Derivative(seg, t));
        double next = speed > 1e-12 ? t - error / speed : 0.5 * (low + high);
        // Negated so that a NaN step falls back to halving, like one that leaves the bracket.
        if (!(next > low && next < high)) {
            next = 0.5 * (low + high);
        }
        t = next;
    }
    return {hi.segment, t};
}

// Unit tangent, or zero where the curve has no direction (all four points coincide).
glm::dvec3 Tangent(const CubicSegment& seg, double t) {
    const glm::dvec3 d = Derivative(seg, t);
    // Measuring the derivative against the control polygon keeps the zero test independent of the
    // path's units.
    const double scale =
        glm::length(seg.p1 - seg.p0) + glm::length(seg.c0 - seg.p0) + glm::length(seg.c1 - seg.p1);
    if (glm::length(d) > 1e-9 * std::max(scale, 1e-12)) {
        return glm::normalize(d);
    }
    // A control point on its anchor leaves the derivative zero at the end; the chord through a
    // tiny neighbourhood still has the limiting direction.
    constexpr double kStep = 1e-4;
    // Clamping makes the chord one-sided at the ends: at t = 0 it runs from t = 0 to t = 0.0001.
    const glm::dvec3 chord =
        Point(seg, std::min(1.0, t + kStep)) - Point(seg, std::max(0.0, t - kStep));
    return glm::length(chord) > 1e-14 ? glm::normalize(chord) : glm::dvec3(0.0);
}

struct DoubleSample {
    glm::dvec3 point;
    glm::dvec3 tangent;
    glm::dvec3 up{0.0};
    double distance;
};

// The tangent can come back zero and up is left zero; FillMissingTangents and PropagateFrames
// complete them.
DoubleSample MakeSample(std::span<const CubicSegment> segments, const std::vector<ArcBreak>& breaks,
                        double s) {
    const CurveLocation at = Locate(segments, breaks, s);
    return {Point(segments[at.segment], at.t), Tangent(segments[at.segment], at.t), glm::dvec3(0.0),
            s};
}

// The clamp keeps rounding from pushing acos into NaN. A zero tangent gives a dot product of 0 and
// so counts as a 90 degree turn.
double TurnDegrees(const glm::dvec3& a, const glm::dvec3& b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0, 1.0)));
}

// A zero tangent takes the last valid one before it, leading ones take the first valid one, and +Z
// serves when there is none. Tangents are unit or zero, so 0.5 tells them apart.
void FillMissingTangents(std::vector<DoubleSample>& samples) {
    auto valid = std::find_if(samples.begin(), samples.end(),
                              [](const DoubleSample& s) { return glm::length(s.tangent) > 0.5; });
    const glm::dvec3 first = valid == samples.end() ? glm::dvec3(0, 0, 1) : valid->tangent;
    glm::dvec3 last = first;
    for (DoubleSample& s : samples) {
        if (glm::length(s.tangent) > 0.5) {
            last = s.tangent;
        } else {
            s.tangent = last;
        }
    }
}

// The axis must be unit length, or the result is not perpendicular to it.
glm::dvec3 RejectFrom(const glm::dvec3& v, const glm::dvec3& axis) {
    return v - glm::dot(v, axis) * axis;
}

// The up of the first frame: the reference up made perpendicular to the tangent. A path that
// starts along the reference up pitches the default frame (forward +Z, up +Y) onto its tangent.
glm::dvec3 InitialUp(const glm::dvec3& tangent, const glm::dvec3& referenceUp) {
    const glm::dvec3 projected = RejectFrom(referenceUp, tangent);
    if (glm::length(projected) > 1e-3) {
        return glm::normalize(projected);
    }
    const glm::dvec3 forward(0.0, 0.0, 1.0);
    const glm::dvec3 axis = glm::cross(forward, tangent);
    if (glm::length(axis) > 1e-6) {
        const glm::dvec3 n = glm::normalize(axis);
        const double angle = std::acos(std::clamp(glm::dot(forward, tangent), -1.0, 1.0));
        const glm::dvec3 up(0.0, 1.0, 0.0);
        // Rodrigues' formula, turning +Y by the rotation that takes +Z onto the tangent. For
        // tangent (0, 1, 0) the axis is -X, the angle 90 degrees and the result (0, 0, -1).
        const glm::dvec3 rotated = up * std::cos(angle) + glm::cross(n, up) * std::sin(angle) +
                                   n * glm::dot(n, up) * (1.0 - std::cos(angle));
        const glm::dvec3 result = RejectFrom(rotated, tangent);
        if (glm::length(result) > 1e-3) {
            return glm::normalize(result);
        }
    }
    // Reached when the tangent lies along Z, either way, and the cross product gives no axis.
    for (const glm::dvec3& candidate : {glm::dvec3(0, 1, 0), glm::dvec3(1, 0, 0)}) {
        const glm::dvec3 result = RejectFrom(candidate, tangent);
        if (glm::length(result) > 1e-3) {
            return glm::normalize(result);
        }
    }
    return glm::dvec3(0, 1, 0);
}

glm::dvec3 Rotate(const glm::dvec3& v, const glm::dvec3& axis, double radians) {
    const double c = std::cos(radians);
    return v * c + glm::cross(axis, v) * std::sin(radians) + axis * glm::dot(axis, v) * (1.0 - c);
}

// Carries the up vector along by the double reflection method (Wang et al. 2008), which
// rotates each frame as little as possible while keeping it perpendicular to the tangent.
void PropagateFrames(std::vector<DoubleSample>& samples, const glm::dvec3& referenceUp,
                     bool closed) {
    samples[0].up = InitialUp(samples[0].tangent, referenceUp);
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
        const DoubleSample& a = samples[i];
        DoubleSample& b = samples[i + 1];
        glm::dvec3 up = a.up;
        const glm::dvec3 v1 = b.point - a.point;
        const double c1 = glm::dot(v1, v1);
        // Coincident points define no reflection plane, so the old up is only made perpendicular
        // to the new tangent.
        if (c1 > 1e-18) {
            // The first reflection swaps the two points; the second, along v2, takes the reflected
            // tangent onto b's. Two reflections make a rotation, so handedness is kept.
            const glm::dvec3 reflectedUp = up - (2.0 / c1) * glm::dot(v1, up) * v1;
            const glm::dvec3 reflectedTangent =
                a.tangent - (2.0 / c1) * glm::dot(v1, a.tangent) * v1;
            const glm::dvec3 v2 = b.tangent - reflectedTangent;
            const double c2 = glm::dot(v2, v2);
            up = c2 > 1e-18 ? reflectedUp - (2.0 / c2) * glm::dot(v2, reflectedUp) * v2
                            : reflectedUp;
        }
        up = RejectFrom(up, b.tangent);
        b.up = glm::length(up) > 1e-9 ? glm::normalize(up) : InitialUp(b.tangent, a.up);
    }
    if (!closed || samples.size() < 2) {
        return;
    }
    // Around a loop the carried frame generally comes back twisted; spread the correction evenly
    // over the length so that the frame at the end matches the one at the start.
    const DoubleSample& end = samples.back();
    // The end tangent can differ from the start tangent at a corner, so the starting up is
    // projected before the two are compared.
    const glm::dvec3 target = RejectFrom(samples.front().up, end.tangent);
    if (glm::length(target) < 1e-9) {
        return;
    }
    const glm::dvec3 goal = glm::normalize(target);
    // Signed angle about the end tangent, between -pi and pi, so the correction goes the shorter
    // way round.
    const double twist =
        std::atan2(glm::dot(glm::cross(end.up, goal), end.tangent), glm::dot(end.up, goal));
    const double length = end.distance;
    for (DoubleSample& s : samples) {
        // The first frame stays put, and a twist of 40 degrees turns the halfway sample by 20.
        s.up = glm::normalize(Rotate(s.up, s.tangent, twist * s.distance / length));
    }
}

}  // namespace

PathSamplerResult SamplePath(std::span<const CubicSegment> segments,
                             const PathSamplerOptions& options) {
    PathSamplerResult result;
    if (segments.empty()) {
        return result;
    }
    const std::vector<ArcBreak> breaks = BuildArcBreaks(segments);
    const double length = breaks.back().s;
    std::vector<DoubleSample> samples;
    // Negated so that a NaN length takes this branch too.
    if (!(length > kMinLength)) {
        // Everything coincides: one sample, facing the default forward.
        samples.push_back({segments[0].p0, glm::dvec3(0, 0, 1), glm::dvec3(0.0), 0.0});
    } else {
        double spacing = options.maxSpacing;
        const std::size_t budget = std::max<std::size_t>(options.maxSamples, 2);
        // The relaxed spacing uses about half the budget and leaves the rest for refinement.
        // Length 100 at spacing 0.05 needs 2001 samples; with a budget of 1000 the spacing becomes
        // 100 / 500 = 0.2.
        if (length / spacing + 1.0 > double(budget)) {
            spacing = length / double(budget / 2);
            result.warning = fmt::format(
                "path of length {0} needs more than {1} samples at spacing {2}; using spacing {3}",
                length, budget, options.maxSpacing, spacing);
        }
        // Rounding up keeps the step within the spacing: length 1.02 at 0.25 gives 5 steps of
        // 0.204.
        const std::size_t count =
            std::max<std::size_t>(1, std::size_t(std::ceil(length / spacing)));
        const double step = length / double(count);
        const double maxTurn = std::max(options.maxTurnDegrees, 0.1);
        samples.reserve(count + 1);
        DoubleSample previous = MakeSample(segments, breaks, 0.0);
        samples.push_back(previous);
        for (std::size_t i = 1; i <= count; ++i) {
            // The last sample takes the length itself, which count * step could miss by rounding.
            const double s = i == count ? length : double(i) * step;
            const DoubleSample next = MakeSample(segments, breaks, s);
            const double a = previous.distance;
            const DoubleSample middle = MakeSample(segments, breaks, 0.5 * (a + s));
            // Going through the middle catches an S-bend whose ends point the same way. At 5
            // degrees, 30 out and 30 back give 60 / 5 = 12 pieces.
            const double turn = TurnDegrees(previous.tangent, middle.tangent) +
                                TurnDegrees(middle.tangent, next.tangent);
            const int pieces = std::min(kMaxRefinement, int(std::ceil(turn / maxTurn)));
            // The pieces - 1 inner samples and `next` together add `pieces` entries; if those
            // don't fit the budget, only `next` is added.
            if (pieces > 1 && samples.size() + std::size_t(pieces) <= budget) {
                for (int k = 1; k < pieces; ++k) {
                    samples.push_back(MakeSample(segments, breaks, a + (s - a) * k / pieces));
                }
            }
            samples.push_back(next);
            previous = next;
        }
    }
    FillMissingTangents(samples);
    PropagateFrames(samples, options.up, options.closed && samples.size() > 1);

    // A collapsed path reports exactly 0 here, not its tiny measured length.
    result.length = samples.back().distance;
    result.samples.reserve(samples.size());
    for (const DoubleSample& s : samples) {
        result.samples.push_back(
            {glm::vec3(s.point), glm::vec3(s.tangent), glm::vec3(s.up), float(s.distance)});
    }
    return result;
}

}  // namespace engine
