#pragma once

#include <span>
#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "game/dummy/DummyAnimator.hpp"
#include "game/dummy/MorphData.hpp"
#include "game/dummy/MorphObject.hpp"
#include "game/dummy/MorphSocket.hpp"
#include "game/dummy/MorphSocketTarget.hpp"
#include "game/dummy/MorphTarget.hpp"
#include "game/dummy/PropertyLinkModifier.hpp"

namespace splice {

// The character body shaped in the laboratory that races and fights afterwards. It wears a
// set of morphs, in the order they were applied, and carries their ability modifiers.
class Dummy : public engine::Component {
public:
    Dummy();

    // The emitter of the dummy's own sounds (footsteps, swimming, wall punches).
    engine::Ref<engine::AudioSource> dummyAudio;
    // The animation front on the same object, looked up on first use and kept.
    engine::Ref<splice::DummyAnimator> dummyAnimator;
    splice::DummyAnimator* DummyAnimator() {
        return dummyAnimator ? dummyAnimator.Get()
                             : (dummyAnimator = GetComponent<splice::DummyAnimator>()).Get();
    }
    // The records applied, in the order applied.
    std::vector<engine::Ref<MorphData>> morphDatas;
    // The live morph instances, in the order applied.
    std::vector<engine::Ref<MorphObject>> morphs;
    // The ability modifiers of every applied record: the records' own modifier objects, each
    // stamped with its morph's instance id. Records outlive the dummies that wear them.
    std::vector<PropertyLinkModifier*> properties;
    // The dummy's own skeleton: active objects below it named "...joint...", collected before
    // the first morph is instantiated.
    std::vector<engine::Ref<engine::Transform>> bones;

    // Instantiates the record's template on the dummy. Null (with an error, the set
    // unchanged) when the record has no template or its root has no MorphObject.
    MorphObject* AddMorph(MorphData& morphData);
    // Takes the morph and every entry of its record out of the set and destroys its object
    // (at the end of the frame).
    void RemoveMorph(MorphObject& morph);

    std::vector<MorphObject*> GetMorphs(std::span<const int> ids) const;
    std::vector<MorphObject*> GetMorphs(MorphTarget target) const;
    MorphObject* GetMorph(MorphTarget target) const;

    // Every sub-morph of kind T of every morph: morphs in applied order, sub-morphs in their
    // order within a morph.
    template <typename T>
    std::vector<T*> GetSubMorphs() const {
        std::vector<T*> found;
        for (const auto& morph : morphs) {
            if (!morph) {
                continue;
            }
            for (ISubMoprh* subMorph : morph->subMorphs) {
                if (T* match = dynamic_cast<T*>(subMorph)) {
                    found.push_back(match);
                }
            }
        }
        return found;
    }

    // The first socket of that kind in the applied morphs (in applied order, each searched at
    // and below its root, inactive objects included), or null.
    MorphSocket* GetSocket(MorphSocketTarget type) const;

    const std::vector<engine::Ref<engine::Transform>>& Bones() const { return bones; }
    void CollectBones();
    const std::vector<engine::Ref<MorphData>>& MorphDatas() const { return morphDatas; }

    void VisitFields(engine::FieldVisitor& v) override;

private:
    bool bonesCollected_ = false;
};

}  // namespace splice
