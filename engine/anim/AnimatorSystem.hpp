#pragma once

#include <vector>

#include "engine/core/FrameSystem.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class Animator;
class World;

// Evaluates a world's animators after the routines step, so that what Update and routines
// set this frame (parameters, Play) shows in this frame's pose, and LateUpdate sees the
// animated bones, as in Unity. Each enabled animator queues itself from its Update.
// Add it once: world.AddSystem(std::make_unique<AnimatorSystem>(world)) or Install(world).
// Add it after the TweenManager so animation has the last word on the bones it drives.
class AnimatorSystem final : public FrameSystem {
public:
    explicit AnimatorSystem(World& world) : world_(world) {}

    // The world's system, added if it has none (call outside the frame's system steps).
    static AnimatorSystem& Install(World& world);

    void Enqueue(Animator& animator);
    void OnAfterRoutines() override;

private:
    World& world_;
    std::vector<Ref<Animator>> queue_;
};

}  // namespace engine
