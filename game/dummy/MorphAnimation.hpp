#pragma once

#include <span>

#include "engine/anim/Animator.hpp"
#include "engine/anim/IAnimationEventReceiver.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/dummy/ISubMoprh.hpp"

namespace splice {

// The front of the morph's own animation player (on the same object). States and triggers
// are name hashes (engine::Animator::StringToHash). Ignores the weight.
class MorphAnimation : public engine::Component,
                       public ISubMoprh,
                       public engine::IAnimationEventReceiver {
public:
    MorphAnimation() { receivesTicks_ = false; }

    engine::Ref<MorphObject> morphObject;

    void Setup(MorphObject& morph) override;
    void SetWeight(float /*weight*/) override {}
    float GetWeight() const override { return 0.0f; }

    // Looked up on first use and kept.
    engine::Animator* Animator();

    // Plays `state` from its start unless it is already the layer's current state.
    void PlayState(int state, int layer);
    void CrossFadeState(int state, float duration, int layer);
    // Whether layer 0 is moving to one of the states.
    bool IsTransitionToState(std::span<const int> state);
    // Whether the layer's current state is one of the states.
    bool IsPlayState(int layer, std::span<const int> state);
    void ResetTrigger(int id);
    void SetTrigger(int id);
    void Pause();
    void Play();

    // Plays an AnimationEventData on the morph's dummy; anything else is ignored.
    void OnAnimationEvent(engine::Object* data);
    // Animation events named "OnAnimationEvent" carry their data as the object argument.
    void OnAnimationEvent(const engine::AnimationEvent& event) override;

private:
    engine::Ref<engine::Animator> animator_;
};

}  // namespace splice
