/*
 * Builds dummies from a template and applies morph records to them, at once or through tweens.
 * Weight 0 means a morph is fully in place and 1 that it is withdrawn, so old morphs tween up to 1
 * and a new one starts at 1 and runs down to 0. In the tweened path each old morph is removed when
 * its own tween ends, and the new one is added after the whole group.
 */
#include "game/dummy/MorphSystem.hpp"

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/data/Database.hpp"
#include "game/data/MorphsDatabase.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/MorphAttach.hpp"
#include "game/dummy/MorphOverlap.hpp"

namespace splice {

MorphSystem::MorphSystem() {
    receivesTicks_ = false;
}

void MorphSystem::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "dummyTemplate", dummyTemplate);
}

Dummy* MorphSystem::CreateDummy(const std::vector<engine::Ref<MorphData>>* datas) {
    // Lives at function scope because `datas` may point at it until the loop below has finished.
    std::vector<engine::Ref<MorphData>> defaults;
    if (!datas) {
        auto* database = Database::GetCollection<MorphsDatabase>();
        if (!database) {
            engine::Log::Error("MorphSystem.CreateDummy: there is no MorphsDatabase");
        } else {
            defaults = database->DefaultMorphs();
        }
        // Without a database the list is empty, and the dummy is still built, only without morphs.
        datas = &defaults;
    }
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    if (!dummyTemplate || !assets) {
        engine::Log::Error("MorphSystem.CreateDummy: {0}",
                           dummyTemplate ? "no asset database to build the dummy from"
                                         : "dummyTemplate is not set");
        return nullptr;
    }
    engine::GameObject* root = assets->Instantiate(*dummyTemplate, *world());
    Dummy* dummy = root ? root->GetComponent<Dummy>() : nullptr;
    if (!dummy) {
        engine::Log::Error("MorphSystem.CreateDummy: the root of template '{0}' has no Dummy",
                           dummyTemplate->name());
        // The instance is already in the world here, so it has to be destroyed before giving up or
        // it would stay there unused.
        if (root) {
            world()->DestroyImmediate(*root);
        }
        return nullptr;
    }
    for (const auto& data : *datas) {
        if (!data) {
            continue;
        }
        if (MorphObject* morph = dummy->AddMorph(*data)) {
            morph->SetWeight(0.0f);
        }
    }
    return dummy;
}

void MorphSystem::PlayMorphUp(bool fromDummy) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->MorphUp(fromDummy);
    }
}

void MorphSystem::AttachPossibleParts(Dummy& dummy) {
    for (MorphAttach* attach : dummy.GetSubMorphs<MorphAttach>()) {
        if (attach->IsPossibleAttach()) {
            attach->Attach(true);
        }
    }
}

void MorphSystem::FinishTweened() {
    // Listeners run before the flag is cleared, so IsInMorphProcess() is still true inside their
    // handlers.
    OnEndMorph.Invoke();
    isInMorphProcess_ = false;
}

std::vector<int> MorphSystem::AddOrReplaceMorph(Dummy& dummy, MorphData& morphData,
                                                float duration) {
    const bool instant = engine::Mathf::Approximately(duration, 0.0f);
    // Collected before anything is added; afterwards the new instance would be in the region too
    // and could count as its own overlap.
    const std::vector<int> ids = OverlappingMorphIds(dummy, morphData);

    if (instant) {
        if (!ids.empty()) {
            PlayMorphUp(false);
            for (MorphObject* old : dummy.GetMorphs(ids)) {
                dummy.RemoveMorph(*old);
            }
        }
        if (MorphObject* morph = dummy.AddMorph(morphData)) {
            morph->SetWeight(0.0f);
        }
        OnEndMorph.Invoke();
        AttachPossibleParts(dummy);
        return ids;
    }

    engine::TweenManager* tweens = engine::TweenManager::Of(*world());
    if (!tweens) {
        return ids;
    }
    isInMorphProcess_ = true;
    // The callbacks run after this method has returned, so they capture Refs and test them instead
    // of keeping the raw references.
    engine::Ref<MorphSystem> self = this;
    engine::Ref<Dummy> target = &dummy;
    engine::Ref<MorphData> record = &morphData;
    // Adds the record at weight 1 and grows it in; the application ends when it is in.
    auto growIn = [self, target, record, duration] {
        if (!self) {
            return;
        }
        MorphObject* morph = target && record ? target->AddMorph(*record) : nullptr;
        // Reached when the dummy or record is gone or nothing was added; finishing here keeps the
        // process flag from staying set.
        if (!morph) {
            self->FinishTweened();
            return;
        }
        morph->SetWeight(1.0f);
        morph->DoWeight(0.0f, duration).OnComplete([self] {
            if (self) {
                self->FinishTweened();
            }
        });
    };

    if (ids.empty()) {
        PlayMorphUp(true);
        growIn();
        return ids;
    }

    PlayMorphUp(false);
    engine::Sequence group = tweens->CreateSequence();
    for (MorphObject* old : dummy.GetMorphs(ids)) {
        engine::Ref<MorphObject> oldRef = old;
        // Removal hangs on each morph's own tween because their durations can differ; with two old
        // morphs this runs twice, and so does the sound.
        group.Join(old->DoWeight(1.0f, duration).OnComplete([self, target, oldRef] {
            if (self) {
                self->PlayMorphUp(true);
            }
            if (target && oldRef) {
                target->RemoveMorph(*oldRef);
            }
        }));
    }
    // Attached to the group rather than to the single tweens, so the new morph is added once
    // however many old ones withdraw.
    group.OnComplete(growIn);
    return ids;
}

}  // namespace splice
