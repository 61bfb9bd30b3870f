#pragma once

#include <functional>
#include <vector>

#include "engine/tween/TweenCore.hpp"

namespace engine {

// A punch: the value springs out by `punch`, swings back and forth with a decaying
// strength and comes to rest on its start value. The swing is a chain of segments, each
// eased on its own, whose lengths grow towards the end (DOTween's punch shape).
class PunchTween final : public TweenCore {
public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(const Vec3&)>;

    // `vibrato` is the number of swings per second; `elasticity` in [0, 1] is how far the
    // back swings reach compared with the forward ones.
    PunchTween(Getter get, Setter set, const Vec3& punch, float duration, int vibrato,
               float elasticity);

    const std::vector<Vec3>& offsets() const { return offsets_; }

protected:
    void Startup() override;
    void Apply(double position, int loop) override;

private:
    void BuildSegments(float totalDuration);

    Getter getter_;
    Setter setter_;
    Vec3 punch_;
    int vibrato_;
    float elasticity_;
    Vec3 start_{0.0f};
    std::vector<Vec3> offsets_;        // target offset from the start at the end of each segment
    std::vector<double> segmentEnds_;  // cumulative, the last equals the duration
};

}  // namespace engine
