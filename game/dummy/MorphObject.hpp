#pragma once

#include <vector>

#include "engine/anim/IAnimationEventReceiver.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"
#include "game/dummy/ISubMoprh.hpp"
#include "game/dummy/MorphTarget.hpp"

namespace splice {

class Dummy;

// The root of an instantiated morph: fans the morph's weight out to its sub-morphs and plays
// the morph's own sounds from animation events ("Footstep", "Swim", "Punch").
class MorphObject : public engine::Component, public engine::IAnimationEventReceiver {
public:
    MorphObject();

    // The last weight set: 0 fully present, 1 withdrawn.
    float weight = 0.0f;
    // Multiplier of every weight tween of this morph.
    float duration = 1.0f;
    engine::Ref<splice::Dummy> dummy;
    // The sub-morphs on this morph's root object, in their order there.
    std::vector<ISubMoprh*> subMorphs;
    // The instance id of the morph's record.
    int id = 0;

    splice::MorphTarget MorphTarget() const { return morphTarget_; }
    void SetMorphTarget(splice::MorphTarget target) { morphTarget_ = target; }
    splice::Dummy* Dummy() const { return dummy.Get(); }

    template <typename T>
    T* GetSubMorph() const {
        for (ISubMoprh* subMorph : subMorphs) {
            if (T* match = dynamic_cast<T*>(subMorph)) {
                return match;
            }
        }
        return nullptr;
    }

    void Setup(splice::Dummy& owner, splice::MorphTarget target);
    void SetWeight(float value);
    float GetWeight() const { return weight; }
    // Tweens the weight to `target` over duration x `seconds` with the default easing.
    engine::Tween DoWeight(float target, float seconds);

    void Footstep();
    void Swim();
    void Punch();

    void OnAnimationEvent(const engine::AnimationEvent& event) override;
    void VisitFields(engine::FieldVisitor& v) override;

private:
    void CollectSubMorphs();

    splice::MorphTarget morphTarget_ = splice::MorphTarget::None;
    bool subMorphsCollected_ = false;
};

}  // namespace splice
