#pragma once

#include <array>

#include "engine/anim/Animator.hpp"
#include "game/dummy/DummyAnimator.hpp"

namespace splice {

// Plays a finisher's celebration state on layer 0. Triggers the race left pending (a racer
// that was running already when a segment asked it to run again never consumes the trigger)
// are dropped first: each of them would take the animator from any state back to running.
inline void PlayFinishState(DummyAnimator& animator, int state) {
    static constexpr std::array<int, 5> kBackToRunning{
        engine::Animator::StringToHash("Running"), engine::Animator::StringToHash("OutSwiming"),
        engine::Animator::StringToHash("OutTightRope"), engine::Animator::StringToHash("OutFly"),
        engine::Animator::StringToHash("OutClimbing")};
    // The body's own player only: the morphs' players do not know these triggers.
    if (engine::Animator* body = animator.Animator()) {
        for (int trigger : kBackToRunning) {
            body->ResetTrigger(trigger);
        }
    }
    animator.PlayState(state, 0);
}

}  // namespace splice
