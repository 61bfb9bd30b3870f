/*
 * Turns one punch vector into a table of swing targets with end times, then plays it by
 * interpolating between neighbouring entries. The constructor fills the table, so it depends only
 * on the arguments. The start value is read later, in Startup, and Apply adds the table's offsets
 * to it.
 */
#include "engine/tween/PunchTween.hpp"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    const float length = glm::length(v);
    if (length <= maxLength || length <= 0.0f) {
        return v;
    }
    return v * (maxLength / length);
}

}  // namespace

PunchTween::PunchTween(Getter get, Setter set, const Vec3& punch, float totalDuration, int vibrato,
                       float elasticity)
    : getter_(std::move(get)),
      setter_(std::move(set)),
      punch_(punch),
      vibrato_(vibrato),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {
    duration = totalDuration;
    BuildSegments(totalDuration);
}

// Punch length 1, elasticity 1 and vibrato 10 over 0.5 s give 5 segments with a weight sum of 15:
// they end at about 0.033, 0.1, 0.2, 0.333 and 0.5, with offsets of 1, -0.8, 0.6, -0.4 and 0 along
// the punch.
void PunchTween::BuildSegments(float totalDuration) {
    // At least two: one to swing out and one to come back.
    const int segments =
        std::max(2, static_cast<int>(static_cast<float>(vibrato_) * totalDuration));
    float strength = glm::length(punch_);
    const float decay = strength / static_cast<float>(segments);

    // Segment i lasts in proportion to i + 1, scaled so that they sum to the duration.
    const double weightSum = segments * (segments + 1) / 2.0;
    offsets_.resize(segments);
    segmentEnds_.resize(segments);
    double end = 0.0;
    for (int i = 0; i < segments; ++i) {
        end += totalDuration * (i + 1) / weightSum;
        segmentEnds_[i] = end;
        if (i == segments - 1) {
            offsets_[i] = Vec3(0.0f);
        } else if (i == 0) {
            offsets_[i] = punch_;
        } else if (i % 2 == 1) {
            offsets_[i] = -ClampMagnitude(punch_, strength * elasticity_);
        } else {
            offsets_[i] = ClampMagnitude(punch_, strength);
        }
        if (i < segments - 1) {
            strength -= decay;
        }
    }
    // Replaces the summed end, which may be off by rounding.
    segmentEnds_.back() = totalDuration;
}

void PunchTween::Startup() {
    start_ = getter_();
}

void PunchTween::Apply(double position, int /*loop*/) {
    if (position >= duration) {
        setter_(start_);
        return;
    }
    size_t segment = 0;
    while (segment + 1 < segmentEnds_.size() && position >= segmentEnds_[segment]) {
        ++segment;
    }
    const double segmentStart = segment == 0 ? 0.0 : segmentEnds_[segment - 1];
    const double length = segmentEnds_[segment] - segmentStart;
    // A segment of no length counts as finished, which avoids a division by zero.
    const float t = length > 0.0 ? static_cast<float>((position - segmentStart) / length) : 1.0f;
    const Vec3 from = segment == 0 ? Vec3(0.0f) : offsets_[segment - 1];
    const Vec3& to = offsets_[segment];
    setter_(start_ + from + (to - from) * EaseAt(t));
}

}  // namespace engine
