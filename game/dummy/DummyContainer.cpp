/*
 * Applies and undoes morphs in two stages: the record list, history and data events change inside
 * the call, while the body follows in chained tweens. AddMorph, Undo and UndoAll first claim
 * process_, then tween the old morphs to weight 1, swap them in the callback, and tween the new
 * ones from 1 down to 0. FinishOperation releases process_ at the end of that chain, so each path
 * through the callbacks has to reach it. The callbacks are wrapped by Guarded, because the
 * container or its dummy may be gone by the time a tween ends.
 */
#include "game/dummy/DummyContainer.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/data/MorphsDatabase.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/MorphAttach.hpp"
#include "game/dummy/MorphObject.hpp"
#include "game/dummy/MorphOverlap.hpp"
#include "game/dummy/MorphSystem.hpp"

namespace splice {

namespace {

// Callbacks that outlast the current call capture these references instead of raw pointers, and go
// through Live when they run to drop morphs destroyed in the meantime.
std::vector<engine::Ref<MorphObject>> Refs(const std::vector<MorphObject*>& morphs) {
    return {morphs.begin(), morphs.end()};
}

std::vector<MorphObject*> Live(const std::vector<engine::Ref<MorphObject>>& morphs) {
    std::vector<MorphObject*> live;
    for (const auto& morph : morphs) {
        if (morph) {
            live.push_back(morph.Get());
        }
    }
    return live;
}

bool HasId(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

DummyContainer::DummyContainer(MorphSystem* morphSystem, MorphsDatabase* database,
                               splice::Dummy* givenDummy)
    : morphsDatabase(database), alive_(std::make_shared<DummyContainer*>(this)) {
    if (database) {
        // The list must be filled before CreateDummy below, which is given its address. A dummy
        // passed in by the caller is not changed to match the list.
        morphDatas = database->DefaultMorphs();
    } else {
        engine::Log::Error("DummyContainer: there is no MorphsDatabase; the dummy wears nothing");
    }
    if (givenDummy) {
        dummy = givenDummy;
    } else if (morphSystem) {
        dummy = morphSystem->CreateDummy(&morphDatas);
    } else {
        engine::Log::Error("DummyContainer: neither a dummy nor a MorphSystem to make one");
    }
}

DummyContainer::~DummyContainer() = default;

// The callback holds only a weak reference to alive_, which expires with the container. Locking it
// comes first, since the container pointer may be read only while that succeeds. The dummy test
// then lets each action use self.dummy without checking it again.
std::function<void()> DummyContainer::Guarded(std::function<void(DummyContainer&)> action) {
    std::weak_ptr<DummyContainer*> alive = alive_;
    return [alive, action = std::move(action)] {
        std::shared_ptr<DummyContainer*> self = alive.lock();
        if (self && (*self)->dummy) {
            action(**self);
        }
    };
}

void DummyContainer::RaiseState(DummyContainerProcess state) {
    try {
        OnChangeState.Invoke(*this, state);
    } catch (const std::exception& error) {
        engine::Log::Error("DummyContainer.OnChangeState({0}): {1}", static_cast<int>(state),
                           error.what());
    } catch (...) {
        engine::Log::Error("DummyContainer.OnChangeState({0}): unknown exception",
                           static_cast<int>(state));
    }
}

void DummyContainer::FinishOperation(DummyContainerProcess running) {
    // process_ stays non-None while subscribers are told, so an AddMorph or Undo called from that
    // handler is refused. For an add they see 1 | 4 = 5, and only afterwards does the container
    // accept new work.
    process_ = running | DummyContainerProcess::Done;
    RaiseState(process_);
    process_ = DummyContainerProcess::None;
}

void DummyContainer::DetachAll() {
    for (MorphAttach* attach : dummy->GetSubMorphs<MorphAttach>()) {
        attach->Deatach();
    }
}

void DummyContainer::AttachAllPossible() {
    for (MorphAttach* attach : dummy->GetSubMorphs<MorphAttach>()) {
        if (attach->IsPossibleAttach()) {
            attach->Attach(true);
        }
    }
}

MorphData* DummyContainer::FindRecord(int id) const {
    if (!morphsDatabase) {
        return nullptr;
    }
    for (const auto& data : morphsDatabase->Datas()) {
        if (data && data->GetInstanceID() == id) {
            return data.Get();
        }
    }
    return nullptr;
}

bool DummyContainer::Contains(const MorphList& list, const MorphData* data) {
    return std::find(list.begin(), list.end(), data) != list.end();
}

std::vector<int> DummyContainer::GetOverlapsMorph(const splice::Dummy& target,
                                                  const MorphData& morphData) {
    return OverlappingMorphIds(target, morphData);
}

engine::Tween DummyContainer::DoWeight(const std::vector<MorphObject*>& morphs, float target,
                                       float duration, std::function<void()> onEnd) {
    // The dummy's own world is preferred; the current world serves only when there is no dummy.
    engine::World* world = dummy ? dummy->world() : engine::World::Current();
    engine::TweenManager* tweens = world ? engine::TweenManager::Of(*world) : nullptr;
    // A missing TweenManager is treated like zero duration, so the operation still completes. In
    // this branch onEnd runs before DoWeight returns, so callers cannot count on it being
    // deferred.
    if (engine::Mathf::Approximately(duration, 0.0f) || !tweens) {
        for (MorphObject* morph : morphs) {
            morph->SetWeight(target);
        }
        if (onEnd) {
            onEnd();
        }
        return {};
    }
    engine::Sequence group = tweens->CreateSequence();
    for (MorphObject* morph : morphs) {
        group.Join(morph->DoWeight(target, duration));
    }
    if (onEnd) {
        group.OnComplete(std::move(onEnd));
    }
    return group;
}

bool DummyContainer::AddMorph(MorphData& morphData) {
    if (process_ != DummyContainerProcess::None) {
        return false;
    }
    if (!dummy) {
        engine::Log::Error("DummyContainer.AddMorph('{0}'): the container has no dummy",
                           morphData.name());
        return false;
    }
    // Claimed before the first event, so that a subscriber that calls back into the container
    // cannot start a second operation inside this one.
    process_ = DummyContainerProcess::AddProcess;
    RaiseState(DummyContainerProcess::AddProcess);

    // The ids come from what the dummy wears and then serve three uses: finding the bodies to
    // withdraw, filtering the record list, and filling the history entry.
    std::vector<int> ids = GetOverlapsMorph(*dummy, morphData);
    const std::vector<engine::Ref<MorphObject>> oldMorphs = Refs(dummy->GetMorphs(ids));

    MorphList removed;
    // With records 1, 2, 3 and an overlap of {2}, adding record 9 reports 2 as removed and leaves
    // 1, 3, 9. The history entry is then from {2} to 9, and Undo gives 1, 3, 2: restored records
    // go to the end, not to their old place.
    std::erase_if(morphDatas, [&](const engine::Ref<MorphData>& data) {
        if (data && HasId(ids, data->GetInstanceID())) {
            removed.push_back(data);
            return true;
        }
        return false;
    });
    OnRemovedMorph.Invoke(*this, removed);

    morphDatas.emplace_back(&morphData);

    engine::Ref<MorphData> record = &morphData;
    CurrentTween = DoWeight(
        Live(oldMorphs), 1.0f, kWeightSeconds, Guarded([oldMorphs, record](DummyContainer& self) {
            // Parts are detached before any morph is removed, since they may hang on a morph that
            // is about to go. They are attached again only once the new morph is in place and can
            // offer its own attachment points.
            self.DetachAll();
            for (MorphObject* old : Live(oldMorphs)) {
                self.dummy->RemoveMorph(*old);
            }
            MorphObject* morph = record ? self.dummy->AddMorph(*record) : nullptr;
            // Starting at weight 1, the withdrawn end of the range, lets the new morph grow in
            // from nothing instead of appearing at full size.
            if (morph) {
                morph->SetWeight(1.0f);
            }
            self.AttachAllPossible();
            // With no morph there is no second tween to end the operation, so it has to finish
            // here; otherwise process_ would stay at AddProcess and refuse later calls.
            if (!morph) {
                self.FinishOperation(DummyContainerProcess::AddProcess);
                return;
            }
            self.CurrentTween = morph->DoWeight(0.0f, kWeightSeconds);
            self.CurrentTween.OnComplete(self.Guarded([](DummyContainer& done) {
                done.FinishOperation(DummyContainerProcess::AddProcess);
            }));
        }));

    OnAddedMorph.Invoke(*this, MorphList{record});
    // Moving ids out is possible only here, after the overlap lookup and the filter that read it
    // by reference.
    operations.emplace_back(std::move(ids), morphData.GetInstanceID());
    OnChangeData.Invoke(*this, morphDatas);
    return true;
}

bool DummyContainer::Undo() {
    if (process_ != DummyContainerProcess::None || operations.empty() || !dummy) {
        return false;
    }
    const MorphOperation lastOperation = operations.back();
    process_ = DummyContainerProcess::UndoProcess;
    RaiseState(DummyContainerProcess::UndoProcess);

    MorphList restored;
    // History stores ids, so the records have to be looked up again. One that the database no
    // longer holds is logged and left out, and the rest of the undo goes ahead.
    for (int id : lastOperation.from) {
        if (MorphData* data = FindRecord(id)) {
            restored.emplace_back(data);
        } else {
            engine::Log::Warning("DummyContainer.Undo: morph id {0} is not in the MorphsDatabase",
                                 id);
        }
    }
    const int undoneId = lastOperation.to;
    const std::vector<engine::Ref<MorphObject>> oldMorphs =
        Refs(dummy->GetMorphs(std::vector<int>{undoneId}));

    MorphList datasToRemove;
    std::erase_if(morphDatas, [&](const engine::Ref<MorphData>& data) {
        if (data && data->GetInstanceID() == undoneId) {
            datasToRemove.push_back(data);
            return true;
        }
        return false;
    });
    OnRemovedMorph.Invoke(*this, datasToRemove);

    morphDatas.insert(morphDatas.end(), restored.begin(), restored.end());
    OnAddedMorph.Invoke(*this, restored);

    // Same sequence as in AddMorph, except that one undo can bring back several morphs. They grow
    // as a single group, whose completion finishes the operation once.
    CurrentTween = DoWeight(
        Live(oldMorphs), 1.0f, kWeightSeconds, Guarded([oldMorphs, restored](DummyContainer& self) {
            self.DetachAll();
            for (MorphObject* old : Live(oldMorphs)) {
                self.dummy->RemoveMorph(*old);
            }
            std::vector<MorphObject*> grown;
            for (const auto& data : restored) {
                MorphObject* morph = data ? self.dummy->AddMorph(*data) : nullptr;
                if (morph) {
                    morph->SetWeight(1.0f);
                    grown.push_back(morph);
                }
            }
            self.AttachAllPossible();
            self.CurrentTween =
                self.DoWeight(grown, 0.0f, kWeightSeconds, self.Guarded([](DummyContainer& done) {
                    done.FinishOperation(DummyContainerProcess::UndoProcess);
                }));
        }));

    MorphList undone;
    // If the undone record is not in the database, subscribers receive an empty second list.
    if (MorphData* data = FindRecord(undoneId)) {
        undone.emplace_back(data);
    }
    OnUndoMorph.Invoke(*this, restored, undone);
    operations.pop_back();
    OnChangeData.Invoke(*this, morphDatas);
    return true;
}

bool DummyContainer::UndoAll() {
    if (process_ != DummyContainerProcess::None || operations.empty() || !dummy) {
        return false;
    }
    process_ = DummyContainerProcess::UndoProcess;

    const MorphList defaults = morphsDatabase ? morphsDatabase->DefaultMorphs() : MorphList{};
    MorphList dataToReplce;
    std::vector<int> customIds;
    // Sorts out what the body must lose and regain. If the defaults are A and B, and the list
    // holds B and a custom C with the same target as A, then C is withdrawn and A grown, while B
    // is left alone. A custom record whose target matches no default is removed without a
    // replacement.
    for (const auto& data : morphDatas) {
        if (!data || Contains(defaults, data.Get())) {
            continue;
        }
        customIds.push_back(data->GetInstanceID());
        auto sameRegion = std::find_if(defaults.begin(), defaults.end(), [&](const auto& base) {
            return base && base->target == data->target;
        });
        if (sameRegion != defaults.end()) {
            dataToReplce.push_back(*sameRegion);
        }
    }
    const std::vector<engine::Ref<MorphObject>> oldMorphs = Refs(dummy->GetMorphs(customIds));

    CurrentTween =
        DoWeight(Live(oldMorphs), 1.0f, kWeightSeconds,
                 Guarded([oldMorphs, dataToReplce](DummyContainer& self) {
                     for (MorphObject* old : Live(oldMorphs)) {
                         self.dummy->RemoveMorph(*old);
                     }
                     std::vector<MorphObject*> grown;
                     for (const auto& data : dataToReplce) {
                         MorphObject* morph = data ? self.dummy->AddMorph(*data) : nullptr;
                         if (morph) {
                             morph->SetWeight(1.0f);
                             grown.push_back(morph);
                         }
                     }
                     self.CurrentTween = self.DoWeight(
                         grown, 0.0f, kWeightSeconds, self.Guarded([](DummyContainer& done) {
                             done.FinishOperation(DummyContainerProcess::UndoProcess);
                         }));
                 }));

    // The list goes back to the full defaults, although the body only regains the replacements.
    // This must follow the loop above, which reads the old list; without a database the list
    // becomes empty.
    morphDatas = defaults;

    std::vector<int> undoneIds;
    for (const MorphOperation& operation : operations) {
        undoneIds.push_back(operation.to);
    }
    MorphList undone;
    if (morphsDatabase) {
        // Walking the database gives each undone record once, in database order. A history that
        // applied 7, 9 and 7 again reports two records, not three.
        for (const auto& data : morphsDatabase->Datas()) {
            if (data && HasId(undoneIds, data->GetInstanceID()) && !Contains(undone, data.Get())) {
                undone.push_back(data);
            }
        }
    }
    OnUndoMorph.Invoke(*this, dataToReplce, undone);
    operations.clear();
    OnChangeData.Invoke(*this, morphDatas);
    return true;
}

void DummyContainer::Dispose() {
    morphDatas.clear();
    morphsDatabase = nullptr;
    operations.clear();
    if (splice::Dummy* owned = dummy.Get()) {
        owned->world()->Destroy(*owned->gameObject());
    }
    // Besides dropping the reference, this stops pending tween callbacks, because Guarded skips
    // its action when dummy is null. AddMorph, Undo and UndoAll return false from here on.
    dummy = nullptr;
    OnUndoMorph.Clear();
    OnRemovedMorph.Clear();
    OnChangeState.Clear();
    OnAddedMorph.Clear();
}

}  // namespace splice
