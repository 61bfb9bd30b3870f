#pragma once

#include <functional>

#include "engine/tween/Tween.hpp"

#include "engine/core/Object.hpp"

namespace engine {
class CanvasGroup;
class Component;
class World;
}  // namespace engine

namespace splice {

// Tweens `group`'s alpha to `alpha` over `duration` (default easing) in `world`, bound to the
// group, and calls `onComplete` at the end. Without a tween player it jumps to the end at
// once (and still calls `onComplete`), so a screen is never left half shown. With
// `unscaledTime` the fade runs on real time, so it still plays while the game is paused.
engine::Tween FadeGroup(engine::World& world, engine::CanvasGroup& group, float alpha,
                        float duration, std::function<void()> onComplete,
                        bool unscaledTime = false);

// The group a fading element fades: the authored `group` when set, otherwise the CanvasGroup on
// `owner`'s object (added when missing), which is then remembered in `group`.
engine::CanvasGroup& FadedGroupOf(engine::Component& owner,
                                  engine::Ref<engine::CanvasGroup>& group);

}  // namespace splice
