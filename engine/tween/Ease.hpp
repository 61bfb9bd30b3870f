#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The standard easing set (Robert Penner's equations, as DOTween names them). Each maps a
// normalised time in [0, 1] to a progress that is 0 at t = 0 and 1 at t = 1; Back and Elastic
// leave [0, 1] in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Easing {

// Overshoot of the Back eases and amplitude of the Elastic eases unless a tween sets its own.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Progress of `ease` at normalised time t. `overshootOrAmplitude` shapes Back (how far it
// overshoots) and Elastic (how high it swings; below 1 counts as 1); `period` is the Elastic
// period, where 0 picks the usual 0.3 (0.45 for InOutElastic).
float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot,
               float period = 0.0f);

// The ease's name as written in content ("OutQuad"), and back.
std::string_view ToString(Ease ease);
std::optional<Ease> Parse(std::string_view name);

}  // namespace Easing
}  // namespace engine
