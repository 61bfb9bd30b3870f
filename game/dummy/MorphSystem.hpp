#pragma once

#include <vector>

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"
#include "engine/events/Event.hpp"
#include "game/dummy/MorphData.hpp"
#include "game/flow/Singleton.hpp"

namespace splice {

class Dummy;

// Turns morph records into body parts on dummies: makes dummies wearing the default body and
// applies a record with the add-or-replace rule (same-region morphs that are not declared
// compatible withdraw and go, then the new morph grows in).
class MorphSystem : public Singleton<MorphSystem> {
public:
    MorphSystem();

    // The template of a dummy; its root carries a Dummy.
    engine::Ref<engine::Template> dummyTemplate;
    // Raised when an application has finished.
    engine::Event<> OnEndMorph;

    // True from the start of a tweened application until the new morph has grown in.
    bool IsInMorphProcess() const { return isInMorphProcess_; }

    // A new dummy, not parented anywhere, wearing `datas` (the database's default morphs when
    // null) at weight 0, in order. Null, with an error, when it cannot be built.
    Dummy* CreateDummy(const std::vector<engine::Ref<MorphData>>* datas = nullptr);
    // Applies the record: instantly when `duration` is about 0, otherwise by tweens lasting
    // `duration` seconds (times each morph's own multiplier). Returns the ids of the morphs
    // replaced.
    std::vector<int> AddOrReplaceMorph(Dummy& dummy, MorphData& morphData, float duration);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Setup() override {}

private:
    void PlayMorphUp(bool fromDummy);
    void FinishTweened();
    static void AttachPossibleParts(Dummy& dummy);

    bool isInMorphProcess_ = false;
};

}  // namespace splice
