#include "game/UI/GroupFade.hpp"

#include "engine/core/World.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace splice {

engine::Tween FadeGroup(engine::World& world, engine::CanvasGroup& group, float alpha,
                        float duration, std::function<void()> onComplete) {
    engine::TweenManager* tweens = engine::TweenManager::Of(world);
    if (!tweens) {
        group.alpha = alpha;
        if (onComplete) {
            onComplete();
        }
        return {};
    }
    engine::Ref<engine::CanvasGroup> target(&group);
    engine::Tween tween = tweens->To<float>([target] { return target ? target->alpha : 0.0f; },
                                            [target](const float& value) {
                                                if (target) {
                                                    target->alpha = value;
                                                }
                                            },
                                            alpha, duration);
    tween.SetTarget(group);
    if (onComplete) {
        tween.OnComplete(std::move(onComplete));
    }
    return tween;
}

}  // namespace splice
