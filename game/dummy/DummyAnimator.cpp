/*
 * Forwards requests for states, triggers and playback speed to the engine Animator on the same
 * object, and passes triggers on to the morphs worn by the Dummy found there. Both components are
 * fetched on demand through Animator() and Dummy(), so no set-up call has to come first. Where a
 * component is missing, its share of a request is skipped and the queries answer false. Animation
 * events arrive here too and are handed to the data object they carry.
 */
#include "game/dummy/DummyAnimator.hpp"

#include <algorithm>

#include "engine/anim/AnimationEvent.hpp"
#include "game/dummy/AnimationEventData.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/MorphAnimation.hpp"

namespace splice {

namespace {

bool Contains(std::span<const int> hashes, int hash) {
    return std::find(hashes.begin(), hashes.end(), hash) != hashes.end();
}

}  // namespace

void DummyAnimator::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "speed", speed_);
}

engine::Animator* DummyAnimator::Animator() {
    if (!animator_) {
        animator_ = GetComponent<engine::Animator>();
    }
    return animator_.Get();
}

Dummy* DummyAnimator::Dummy() {
    if (!dummy_) {
        dummy_ = GetComponent<splice::Dummy>();
    }
    return dummy_.Get();
}

// The value is kept even without a player, so Speed() returns the last request. Pause and Play
// change the player's own speed and leave speed_ alone.
void DummyAnimator::SetSpeed(float value) {
    speed_ = value;
    if (engine::Animator* player = Animator()) {
        player->SetFloat(idSpeed, value);
    }
}

void DummyAnimator::PlayState(int state, int layer) {
    engine::Animator* player = Animator();
    // Without this test, a call repeated every frame would keep restarting the state at time 0.
    // Only the current state is compared, not the one a transition is heading for.
    if (player && player->GetCurrentAnimatorStateInfo(layer).shortNameHash != state) {
        player->Play(state, layer, 0.0f);
    }
}

void DummyAnimator::CrossFadeState(int state, float duration, int layer) {
    engine::Animator* player = Animator();
    if (player && player->GetCurrentAnimatorStateInfo(layer).shortNameHash != state) {
        player->CrossFade(state, duration, layer);
    }
}

bool DummyAnimator::IsTransitionToState(std::span<const int> state) {
    engine::Animator* player = Animator();
    return player && player->IsInTransition(0) &&
           Contains(state, player->GetNextAnimatorStateInfo(0).shortNameHash);
}

bool DummyAnimator::IsPlayState(int layer, std::span<const int> state) {
    engine::Animator* player = Animator();
    return player && Contains(state, player->GetCurrentAnimatorStateInfo(layer).shortNameHash);
}

void DummyAnimator::SetTrigger(int id) {
    if (engine::Animator* player = Animator()) {
        player->SetTrigger(id);
    }
    if (splice::Dummy* owner = Dummy()) {
        // Entries may be null and a morph may have no MorphAnimation; both are passed over. The
        // loop runs even when no Animator was found.
        for (const auto& morph : owner->morphs) {
            if (MorphAnimation* animation =
                    morph ? morph->GetSubMorph<MorphAnimation>() : nullptr) {
                animation->SetTrigger(id);
            }
        }
    }
}

void DummyAnimator::ResetTrigger(int id) {
    if (engine::Animator* player = Animator()) {
        player->ResetTrigger(id);
    }
    if (splice::Dummy* owner = Dummy()) {
        for (const auto& morph : owner->morphs) {
            if (MorphAnimation* animation =
                    morph ? morph->GetSubMorph<MorphAnimation>() : nullptr) {
                animation->ResetTrigger(id);
            }
        }
    }
}

void DummyAnimator::Pause() {
    if (engine::Animator* player = Animator()) {
        player->SetSpeed(0.0f);
    }
}

void DummyAnimator::Play() {
    if (engine::Animator* player = Animator()) {
        player->SetSpeed(1.0f);
    }
}

void DummyAnimator::OnAnimationEvent(engine::Object* data) {
    if (auto* eventData = dynamic_cast<AnimationEventData*>(data)) {
        eventData->OnPlay(Dummy());
    }
}

void DummyAnimator::OnAnimationEvent(const engine::AnimationEvent& event) {
    // Get() yields an engine::Object pointer, which selects the other overload; its dynamic_cast
    // turns null or a foreign type into null.
    if (event.functionName == "OnAnimationEvent") {
        OnAnimationEvent(event.objectReferenceParameter.Get());
    }
}

}  // namespace splice
