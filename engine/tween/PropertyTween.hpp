/*
 * Animates one value through a getter and a setter, with arithmetic chosen by value type.
 * MakeFrom, if used, must come before the start and swaps the direction; Startup then fixes both
 * ends and the duration, and Apply turns a position into a value for the setter. The timing
 * settings come from the base class.
 */
#pragma once

#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternions.hpp"
#include "engine/tween/TweenCore.hpp"

namespace engine {

// Interpolation rules per value type: vectors move along a line, rotations slerp.
template <typename T>
struct TweenValueOps {
    static T Offset(const T& start, const T& by) { return start + by; }
    static T At(const T& start, const T& end, float progress) {
        return start + (end - start) * progress;
    }
    static float Distance(const T& start, const T& end) {
        if constexpr (std::is_same_v<T, float>) {
            return std::abs(end - start);
        } else {
            return glm::length(end - start);
        }
    }
};

template <>
struct TweenValueOps<Quat> {
    // A relative rotation turns further by `by`.
    static Quat Offset(const Quat& start, const Quat& by) { return start * by; }
    static Quat At(const Quat& start, const Quat& end, float progress) {
        return Quaternions::SlerpUnclamped(start, end, progress);
    }
    static float Distance(const Quat& start, const Quat& end) {
        return Quaternions::Angle(start, end);
    }
};

// A tween of one value read through a getter and written through a setter.
template <TweenValue T>
class PropertyTween final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Ops = TweenValueOps<T>;

    PropertyTween(Getter get, Setter set, const T& endValue)
        : getter_(std::move(get)), setter_(std::move(set)), endInput_(endValue) {}

    // Euler-angle tweens in RotateMode::Fast take the short way round on each axis.
    void SetShortestAngles(bool shortest) { shortestAngles_ = shortest; }

    // The given value becomes the start and the current value the end. The getter must run before
    // the setter, which moves the target to the start at once.
    bool MakeFrom(bool fromIsRelative) override {
        if (started) {
            return false;
        }
        const T current = getter_();
        start_ = fromIsRelative ? Ops::Offset(current, endInput_) : endInput_;
        endInput_ = current;
        fromSet_ = true;
        setter_(start_);
        return true;
    }

protected:
    void Startup() override {
        if (!fromSet_) {
            start_ = getter_();
        }
        // A relative offset is skipped after MakeFrom, which has already settled both ends.
        end_ = relative && !fromSet_ ? Ops::Offset(start_, endInput_) : endInput_;
        if constexpr (std::is_same_v<T, Vec3>) {
            if (shortestAngles_) {
                for (int axis = 0; axis < 3; ++axis) {
                    // The end may leave the 0 to 360 range: from 350 to 10 it becomes 370, a turn
                    // of 20 and not -340.
                    end_[axis] = start_[axis] + Mathf::DeltaAngle(start_[axis], end_[axis]);
                }
            }
        }
        if (speedBased) {
            // Until here the duration field holds a speed: a distance of 10 at speed 4 becomes
            // 2.5. This comes after the angle step so the shorter path is measured, and must not
            // run twice.
            const float speed = duration;
            duration = speed > 0.0f ? Ops::Distance(start_, end_) / speed : 0.0f;
        }
    }

    void Apply(double position, int loop) override {
        // A zero duration counts as finished, so the value jumps to the end.
        const double t = duration > 0.0f ? position / duration : 1.0;
        T value;
        // A custom curve is evaluated even at the ends, since it need not start at 0 or finish at
        // 1.
        if (!easeCurve && t >= 1.0) {
            value = end_;  // land exactly on the end value
        } else if (!easeCurve && t <= 0.0) {
            value = start_;
        } else {
            value = Ops::At(start_, end_, EaseAt(static_cast<float>(t)));
        }
        if constexpr (!std::is_same_v<T, Quat>) {
            // Each completed loop adds the whole span: from 0 to 10, halfway through loop 2 gives
            // 5 + 20 = 25. Rotations ignore this mode.
            if (loopType == LoopType::Incremental && loop > 0) {
                value = value + (end_ - start_) * static_cast<float>(loop);
            }
        }
        setter_(value);
    }

private:
    Getter getter_;
    Setter setter_;
    T endInput_;
    T start_{};
    T end_{};
    bool fromSet_ = false;
    bool shortestAngles_ = false;
};

}  // namespace engine
