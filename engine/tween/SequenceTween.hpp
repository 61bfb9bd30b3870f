#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.hpp"

namespace engine {

// A timeline of tweens and callbacks placed at times; itself a tween with a delay, loops and
// an ease over its whole timeline (Linear unless set). It owns its tweens: they play only as its
// playhead passes over them, and each nested tween reads its start values when the playhead first
// reaches it.
class SequenceTween final : public TweenCore {
public:
    SequenceTween() { ease = Ease::Linear; }

    // Each returns false (after a warning) when the item cannot be added.
    bool Append(std::shared_ptr<TweenCore> tween);
    bool Join(std::shared_ptr<TweenCore> tween);
    bool Insert(double at, std::shared_ptr<TweenCore> tween);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    bool AppendCallback(std::function<void()> callback);
    bool InsertCallback(double at, std::function<void()> callback);

    size_t itemCount() const { return items_.size(); }

protected:
    void Startup() override;
    void Apply(double position, int loop) override;
    void OnKilled() override;

private:
    struct Item {
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
        double at = 0.0;
        double span = 0.0;  // delay and every loop of the tween
    };

    bool Editable(const char* operation) const;
    bool Accepts(const std::shared_ptr<TweenCore>& tween) const;
    void Place(double at, std::shared_ptr<TweenCore> tween);
    void Extend(double end);
    void Rewind();

    std::vector<Item> items_;
    double lastInsertAt_ = 0.0;
    double lastPosition_ = 0.0;
    int lastLoop_ = -1;
};

}  // namespace engine
