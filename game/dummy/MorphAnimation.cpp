/*
 * Passes state and trigger requests on to the animation player of the same object, and passes the
 * player's events back out to the dummy. Requests go through Animator(), and without a player they
 * do nothing or answer false. States are compared by short name hash. Setup only stores the morph,
 * which is read when an event needs its dummy.
 */
#include "game/dummy/MorphAnimation.hpp"

#include <algorithm>

#include "engine/anim/AnimationEvent.hpp"
#include "game/dummy/AnimationEventData.hpp"
#include "game/dummy/MorphObject.hpp"

namespace splice {

namespace {

bool Contains(std::span<const int> hashes, int hash) {
    return std::find(hashes.begin(), hashes.end(), hash) != hashes.end();
}

}  // namespace

void MorphAnimation::Setup(MorphObject& morph) {
    morphObject = &morph;
}

engine::Animator* MorphAnimation::Animator() {
    // A failed lookup is not remembered, so the next call searches again and can find a player
    // added later.
    if (!animator_) {
        animator_ = GetComponent<engine::Animator>();
    }
    return animator_.Get();
}

void MorphAnimation::PlayState(int state, int layer) {
    engine::Animator* player = Animator();
    if (player && player->GetCurrentAnimatorStateInfo(layer).shortNameHash != state) {
        player->Play(state, layer, 0.0f);
    }
}

void MorphAnimation::CrossFadeState(int state, float duration, int layer) {
    engine::Animator* player = Animator();
    // Only the layer's current state is compared. IsTransitionToState answers for the state a
    // running transition leads to.
    if (player && player->GetCurrentAnimatorStateInfo(layer).shortNameHash != state) {
        player->CrossFade(state, duration, layer);
    }
}

bool MorphAnimation::IsTransitionToState(std::span<const int> state) {
    engine::Animator* player = Animator();
    // The next state is read only once a transition is known to be running on layer 0.
    return player && player->IsInTransition(0) &&
           Contains(state, player->GetNextAnimatorStateInfo(0).shortNameHash);
}

bool MorphAnimation::IsPlayState(int layer, std::span<const int> state) {
    engine::Animator* player = Animator();
    return player && Contains(state, player->GetCurrentAnimatorStateInfo(layer).shortNameHash);
}

// The dummy passes every trigger on to each morph; a morph's animation takes only those its
// own controller knows, so the others are not reported as mistakes.
void MorphAnimation::ResetTrigger(int id) {
    if (engine::Animator* player = Animator(); player && player->HasParameter(id)) {
        player->ResetTrigger(id);
    }
}

void MorphAnimation::SetTrigger(int id) {
    if (engine::Animator* player = Animator(); player && player->HasParameter(id)) {
        player->SetTrigger(id);
    }
}

void MorphAnimation::Pause() {
    if (engine::Animator* player = Animator()) {
        // Speed 0 holds the current pose. Play sets the speed to 1, whatever it was before Pause.
        player->SetSpeed(0.0f);
    }
}

void MorphAnimation::Play() {
    if (engine::Animator* player = Animator()) {
        player->SetSpeed(1.0f);
    }
}

void MorphAnimation::OnAnimationEvent(engine::Object* data) {
    // The cast gives null for a null object as well as for another type, so both are ignored here.
    if (auto* eventData = dynamic_cast<AnimationEventData*>(data)) {
        // Before Setup has stored a morph, the event data is played with a null dummy.
        eventData->OnPlay(morphObject ? morphObject->Dummy() : nullptr);
    }
}

void MorphAnimation::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "OnAnimationEvent") {
        OnAnimationEvent(event.objectReferenceParameter.Get());
    }
}

}  // namespace splice
