/*
 * Supplies the two halves of a fade: FadedGroupOf finds or creates the group, and FadeGroup
 * animates its alpha through the world's tween manager. The returned tween is the caller's handle
 * for stopping the fade early.
 */
#include "game/UI/GroupFade.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace splice {

engine::Tween FadeGroup(engine::World& world, engine::CanvasGroup& group, float alpha,
                        float duration, std::function<void()> onComplete, bool unscaledTime) {
    engine::TweenManager* tweens = engine::TweenManager::Of(world);
    // Here the callback runs before this function returns, so a caller must have its state ready
    // beforehand and gets an empty tween back.
    if (!tweens) {
        group.alpha = alpha;
        if (onComplete) {
            onComplete();
        }
        return {};
    }
    // The accessors hold a Ref and test it on each call, so a group destroyed during the fade
    // reads as 0 and is not written to.
    engine::Ref<engine::CanvasGroup> target(&group);
    engine::Tween tween = tweens->To<float>([target] { return target ? target->alpha : 0.0f; },
                                            [target](const float& value) {
                                                if (target) {
                                                    target->alpha = value;
                                                }
                                            },
                                            alpha, duration);
    tween.SetTarget(group);
    if (unscaledTime) {
        tween.SetUpdate(true);
    }
    if (onComplete) {
        tween.OnComplete(std::move(onComplete));
    }
    return tween;
}

engine::CanvasGroup& FadedGroupOf(engine::Component& owner,
                                  engine::Ref<engine::CanvasGroup>& group) {
    if (engine::CanvasGroup* authored = group.Get()) {
        return *authored;
    }
    engine::CanvasGroup* own = owner.GetComponent<engine::CanvasGroup>();
    if (!own) {
        own = owner.gameObject()->AddComponent<engine::CanvasGroup>();
    }
    group = own;
    return *own;
}

}  // namespace splice
