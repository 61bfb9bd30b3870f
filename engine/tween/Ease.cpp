/*
 * Maps normalised time to eased progress with one switch and no stored state. Evaluate computes
 * most curves inline and hands elastic and bounce curves to the helpers above it; the In and InOut
 * bounces are built from OutBounce. Time is not clamped in general, so a value outside 0 to 1
 * extrapolates on many curves. ToString and Parse search the same table, which keeps the names
 * consistent in both directions.
 */
#include "engine/tween/Ease.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine::Easing {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

float OutBounce(float t) {
    if (t < 1.0f / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Phase shift that makes an elastic swing of amplitude `a` start from zero.
float ElasticShift(float& amplitude, float period) {
    // The amplitude is raised in place, so the caller's swing uses the same value as the shift.
    // Below 1 the arcsine would have no real result; at 1 it is a quarter turn, hence period / 4.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    // With amplitude 1.70158 and period 0.3, asin(0.588) is about 0.628, giving a shift of about
    // 0.03.
    return period / kTwoPi * std::asin(1.0f / amplitude);
}

// The swing grows by 2^(10(t - 1)). The formula leaves a small remainder at t = 0, so the ends are
// returned exactly.
float InElastic(float t, float amplitude, float period) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    if (period == 0.0f) {
        period = 0.3f;
    }
    const float shift = ElasticShift(amplitude, period);
    t -= 1.0f;
    return -(amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t - shift) * kTwoPi / period));
}

// The swing decays towards 1. At t = 0 the shifted sine is -1 / amplitude, which cancels the added
// 1, so the curve starts at 0.
float OutElastic(float t, float amplitude, float period) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    if (period == 0.0f) {
        period = 0.3f;
    }
    const float shift = ElasticShift(amplitude, period);
    return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * kTwoPi / period) + 1.0f;
}

float InOutElastic(float t, float amplitude, float period) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    if (period == 0.0f) {
        period = 0.3f * 1.5f;
    }
    const float shift = ElasticShift(amplitude, period);
    // Time now runs from -1 to 1, with the growing half below 0 and the decaying half above. At 0
    // the swing is -1 / amplitude, so both formulas give 0.5 and the halves join.
    t = t * 2.0f - 1.0f;
    const float swing = std::sin((t - shift) * kTwoPi / period);
    if (t < 0.0f) {
        return -0.5f * amplitude * std::pow(2.0f, 10.0f * t) * swing;
    }
    return 0.5f * amplitude * std::pow(2.0f, -10.0f * t) * swing + 1.0f;
}

// The size must match the number of entries: a missing row would become a zero-filled pair of
// Linear and an empty name, which Parse would then accept.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

// The shape parameters matter only to the Back and Elastic cases; the other curves ignore them.
float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    const float s = overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            if (t < 0.5f) {
                return 2.0f * t * t;
            }
            // The second half of the InOut power curves mirrors the first, with t now running from
            // 1 down to 0. For t = 0.75 it becomes 0.5, and the result is 1 - 0.25 * 0.5 = 0.875.
            t = -2.0f * t + 2.0f;
            return 1.0f - t * t * 0.5f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1.0f;
            return t * t * t + 1.0f;
        case Ease::InOutCubic:
            if (t < 0.5f) {
                return 4.0f * t * t * t;
            }
            t = -2.0f * t + 2.0f;
            return 1.0f - t * t * t * 0.5f;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1.0f;
            return 1.0f - t * t * t * t;
        case Ease::InOutQuart:
            if (t < 0.5f) {
                return 8.0f * t * t * t * t;
            }
            t = -2.0f * t + 2.0f;
            return 1.0f - t * t * t * t * 0.5f;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1.0f;
            return t * t * t * t * t + 1.0f;
        case Ease::InOutQuint:
            if (t < 0.5f) {
                return 16.0f * t * t * t * t * t;
            }
            t = -2.0f * t + 2.0f;
            return 1.0f - t * t * t * t * t * 0.5f;
        case Ease::InExpo:
            // The power alone gives 2^-10, about 0.001, at t = 0, so the start is forced to 0;
            // OutExpo does the same for its end.
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) {
                return 0.0f;
            }
            if (t >= 1.0f) {
                return 1.0f;
            }
            // Both halves give 0.5 at t = 0.5, where each exponent is 0.
            if (t < 0.5f) {
                return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
            }
            return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc:
            // The max keeps the square root real when t lies outside the range or rounding pushes
            // the difference below 0.
            return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::OutCirc:
            t -= 1.0f;
            return std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::InOutCirc:
            t *= 2.0f;
            if (t < 1.0f) {
                return -0.5f * (std::sqrt(std::max(0.0f, 1.0f - t * t)) - 1.0f);
            }
            t -= 2.0f;
            return 0.5f * (std::sqrt(std::max(0.0f, 1.0f - t * t)) + 1.0f);
        case Ease::InElastic:
            return InElastic(t, overshootOrAmplitude, period);
        case Ease::OutElastic:
            return OutElastic(t, overshootOrAmplitude, period);
        case Ease::InOutElastic:
            return InOutElastic(t, overshootOrAmplitude, period);
        case Ease::InBack:
            // The curve is negative until t passes s / (s + 1). With s = 1.70158, t = 0.5 gives
            // 0.25 * (1.35079 - 1.70158), about -0.088.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack:
            t -= 1.0f;
            return t * t * ((s + 1.0f) * t + s) + 1.0f;
        case Ease::InOutBack: {
            // Each half covers only half the range, so the overshoot is enlarged: 1.70158 becomes
            // about 2.595. The halves meet at 0.5 whatever its value.
            const float s2 = s * 1.525f;
            t *= 2.0f;
            if (t < 1.0f) {
                return 0.5f * (t * t * ((s2 + 1.0f) * t - s2));
            }
            t -= 2.0f;
            return 0.5f * (t * t * ((s2 + 1.0f) * t + s2) + 2.0f);
        }
        case Ease::InBounce:
            // Running OutBounce backwards and upside down puts the small bounces at the start.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) {
                // Each half is a full bounce at half height: t = 0.25 gives 0.5 * (1 -
                // OutBounce(0.5)), about 0.117.
                return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
            }
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return t;
}

std::string_view ToString(Ease ease) {
    for (const auto& [value, name] : kNames) {
        if (value == ease) {
            return name;
        }
    }
    return "Unknown";
}

// The match is exact and case-sensitive; an unknown name gives nullopt, not a default ease.
std::optional<Ease> Parse(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace engine::Easing
