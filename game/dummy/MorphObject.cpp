/*
 * Ties a morph to its dummy and drives its parts. Setup gathers the sub-morphs from this object
 * and sets them up, after which SetWeight stores a weight and hands it to each of them. DoWeight
 * animates by calling SetWeight repeatedly, so the parts follow a tween as they do a direct call.
 * Animation events take a separate path, to the audio manager with the dummy's audio.
 */
#include "game/dummy/MorphObject.hpp"

#include "engine/anim/AnimationEvent.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/dummy/Dummy.hpp"

namespace splice {

MorphObject::MorphObject() {
    receivesTicks_ = false;
}

void MorphObject::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "weight", weight);
    engine::Field(v, "duration", duration);
}

void MorphObject::CollectSubMorphs() {
    subMorphs.clear();
    gameObject()->GetComponents<ISubMoprh>(subMorphs);
    // A separate flag, because an empty list is also a valid result and should not cause a new
    // search on each SetWeight.
    subMorphsCollected_ = true;
}

void MorphObject::Setup(splice::Dummy& owner, splice::MorphTarget target) {
    CollectSubMorphs();
    // The owner has to be stored before the loop below, since MorphAttach and MorphBind ask for
    // Dummy() in their own Setup.
    dummy = &owner;
    morphTarget_ = target;
    transform()->SetParent(owner.transform(), false);
    for (ISubMoprh* subMorph : subMorphs) {
        subMorph->Setup(*this);
    }
}

void MorphObject::SetWeight(float value) {
    weight = value;
    // Lets a weight set before Setup reach the parts too.
    if (!subMorphsCollected_) {
        CollectSubMorphs();
    }
    for (ISubMoprh* subMorph : subMorphs) {
        subMorph->SetWeight(value);
    }
}

engine::Tween MorphObject::DoWeight(float target, float seconds) {
    engine::TweenManager* tweens = engine::TweenManager::Of(*world());
    // Without a tween manager the weight stays as it is and the caller gets an empty handle.
    if (!tweens) {
        return {};
    }
    engine::Ref<MorphObject> self = this;
    // The lambdas check their reference on each call because they run after this method has
    // returned. The length is scaled by the morph: duration 2 and `seconds` 0.5 give a tween of 1
    // second.
    engine::Tween tween = tweens->To<float>([self] { return self ? self->GetWeight() : 0.0f; },
                                            [self](const float& value) {
                                                if (self) {
                                                    self->SetWeight(value);
                                                }
                                            },
                                            target, duration * seconds);
    tween.SetTarget(*this);
    return tween;
}

void MorphObject::Footstep() {
    if (AudioManager* audio = AudioManager::Instance()) {
        // A morph without a dummy still asks for the sound, with a null audio source.
        audio->Footstep(dummy ? dummy->dummyAudio.Get() : nullptr);
    }
}

void MorphObject::Swim() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SwimSound(dummy ? dummy->dummyAudio.Get() : nullptr);
    }
}

void MorphObject::Punch() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->Punch(dummy ? dummy->dummyAudio.Get() : nullptr);
    }
}

void MorphObject::OnAnimationEvent(const engine::AnimationEvent& event) {
    // Other names are ignored, as MorphAnimation on the same object answers to "OnAnimationEvent".
    if (event.functionName == "Footstep") {
        Footstep();
    } else if (event.functionName == "Swim") {
        Swim();
    } else if (event.functionName == "Punch") {
        Punch();
    }
}

}  // namespace splice
