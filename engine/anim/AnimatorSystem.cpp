/*
 * Gathers the animators that ask for an update and evaluates them together after the routines
 * step, emptying the queue as it goes, so an animator must enqueue again for each further
 * evaluation.
 */
#include "engine/anim/AnimatorSystem.hpp"

#include <memory>

#include "engine/anim/Animator.hpp"
#include "engine/core/World.hpp"

namespace engine {

AnimatorSystem& AnimatorSystem::Install(World& world) {
    if (AnimatorSystem* existing = world.GetSystem<AnimatorSystem>()) {
        return *existing;
    }
    return world.AddSystem(std::make_unique<AnimatorSystem>(world));
}

void AnimatorSystem::Enqueue(Animator& animator) {
    queue_.emplace_back(&animator);
}

void AnimatorSystem::OnAfterRoutines() {
    const Time& time = world_.time();
    // By index: an event receiver may enable another animator, which queues for next frame.
    const size_t count = queue_.size();
    for (size_t i = 0; i < count; ++i) {
        // Checked again here because the animator may have been destroyed or disabled since it was
        // queued.
        Animator* animator = queue_[i].Get();
        if (animator && animator->isActiveAndEnabled()) {
            animator->Evaluate(animator->updateMode() == AnimatorUpdateMode::UnscaledTime
                                   ? time.unscaledDeltaTime()
                                   : time.deltaTime());
        }
    }
    // Removes only the entries this pass visited.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(count));
}

}  // namespace engine
