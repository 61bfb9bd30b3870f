#pragma once

#include <functional>

#include "engine/tween/Tween.hpp"

namespace engine {
class CanvasGroup;
class World;
}  // namespace engine

namespace splice {

// Tweens `group`'s alpha to `alpha` over `duration` (default easing) in `world`, bound to the
// group, and calls `onComplete` at the end. Without a tween player it jumps to the end at
// once (and still calls `onComplete`), so a screen is never left half shown.
engine::Tween FadeGroup(engine::World& world, engine::CanvasGroup& group, float alpha,
                        float duration, std::function<void()> onComplete);

}  // namespace splice
