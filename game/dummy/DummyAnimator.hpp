#pragma once

#include <span>

#include "engine/anim/Animator.hpp"
#include "engine/anim/IAnimationEventReceiver.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace splice {

class Dummy;

// The dummy's animation front: states and the "Speed" parameter on the dummy's own player;
// triggers go to that player and to the MorphAnimation of every morph the dummy wears.
// Animation events named "OnAnimationEvent" play their AnimationEventData on the dummy.
class DummyAnimator : public engine::Component, public engine::IAnimationEventReceiver {
public:
    static constexpr int idSpeed = engine::Animator::StringToHash("Speed");

    DummyAnimator() { receivesTicks_ = false; }

    // Looked up on the same object on first use and kept.
    engine::Animator* Animator();
    splice::Dummy* Dummy();

    float Speed() const { return speed_; }
    void SetSpeed(float value);

    // Plays `state` on `layer` from its start unless it is already the layer's current state.
    void PlayState(int state, int layer);
    void CrossFadeState(int state, float duration, int layer);
    // Whether layer 0 is moving to one of the states.
    bool IsTransitionToState(std::span<const int> state);
    // Whether the layer's current state is one of the states.
    bool IsPlayState(int layer, std::span<const int> state);

    void SetTrigger(int id);
    void ResetTrigger(int id);
    // Playback speed 0 / 1 of the dummy's own player (the morphs' players keep running).
    void Pause();
    void Play();

    // Plays an AnimationEventData on the dummy; anything else (or nothing) is ignored.
    void OnAnimationEvent(engine::Object* data);
    void OnAnimationEvent(const engine::AnimationEvent& event) override;

    void VisitFields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::Animator> animator_;
    engine::Ref<splice::Dummy> dummy_;
    float speed_ = 1.0f;
};

}  // namespace splice
