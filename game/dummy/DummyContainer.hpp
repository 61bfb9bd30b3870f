#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/events/Event.hpp"
#include "engine/tween/Tween.hpp"
#include "game/dummy/DummyContainerProcess.hpp"
#include "game/dummy/MorphData.hpp"

namespace splice {

class Dummy;
class MorphObject;
class MorphSystem;
class MorphsDatabase;

// Holds the laboratory's dummy and applies morphs to it as undoable operations. Its list of
// records changes the moment an operation starts; the body catches up through tweens (1 s to
// withdraw, 1 s to grow, each times the morph's own multiplier). One operation at a time: a
// new one is refused while Process is not None. Each operation raises its events before the
// call returns and a final OnChangeState with Done added once the body has settled.
class DummyContainer {
public:
    // One history entry: the ids of the morphs replaced and the id of the record applied.
    struct MorphOperation {
        std::vector<int> from;
        int to = 0;

        MorphOperation() = default;
        MorphOperation(std::vector<int> from, int to) : from(std::move(from)), to(to) {}
    };

    using MorphList = std::vector<engine::Ref<MorphData>>;
    using AddedMorph = engine::Event<DummyContainer&, const MorphList&>;
    using RemovedMorph = engine::Event<DummyContainer&, const MorphList&>;
    using ChangeState = engine::Event<DummyContainer&, DummyContainerProcess>;
    using ChangeData = engine::Event<DummyContainer&, const MorphList&>;
    using UndoMorph = engine::Event<DummyContainer&, const MorphList&, const MorphList&>;

    // With no dummy given, makes one wearing the database's default morphs.
    DummyContainer(MorphSystem* morphSystem, MorphsDatabase* morphsDatabase,
                   Dummy* dummy = nullptr);
    ~DummyContainer();
    DummyContainer(const DummyContainer&) = delete;
    DummyContainer& operator=(const DummyContainer&) = delete;

    DummyContainerProcess Process() const { return process_; }
    const MorphList& MorphDatas() const { return morphDatas; }
    splice::Dummy* Dummy() const { return dummy.Get(); }
    int CountOperation() const { return static_cast<int>(operations.size()); }
    const std::vector<MorphOperation>& Operations() const { return operations; }

    AddedMorph OnAddedMorph;
    RemovedMorph OnRemovedMorph;
    ChangeState OnChangeState;
    ChangeData OnChangeData;
    // Arguments: the records restored, then the records undone.
    UndoMorph OnUndoMorph;

    // The last weight tween the container started.
    engine::Tween CurrentTween;

    // False, with nothing changed, while an operation runs.
    bool AddMorph(MorphData& morphData);
    // False while an operation runs or with no history.
    bool Undo();
    bool UndoAll();

    static std::vector<int> GetOverlapsMorph(const splice::Dummy& dummy,
                                             const MorphData& morphData);
    // Tweens every morph's weight to `target` in one parallel group and calls `onEnd` when the
    // group has completed; about 0 seconds sets the weights and calls `onEnd` at once, and
    // then no tween is returned.
    engine::Tween DoWeight(const std::vector<MorphObject*>& morphs, float target, float duration,
                           std::function<void()> onEnd);

    // Destroys the dummy (at the end of the frame) and drops the history and subscribers.
    void Dispose();

private:
    static constexpr float kWeightSeconds = 1.0f;

    // Runs `action` from a tween callback only while this container is alive and not disposed.
    std::function<void()> Guarded(std::function<void(DummyContainer&)> action);
    // A subscriber's failure is logged and goes no further, so Process always settles.
    void RaiseState(DummyContainerProcess state);
    void FinishOperation(DummyContainerProcess running);
    void DetachAll();
    void AttachAllPossible();
    MorphData* FindRecord(int id) const;
    static bool Contains(const MorphList& list, const MorphData* data);

    DummyContainerProcess process_ = DummyContainerProcess::None;
    MorphList morphDatas;
    engine::Ref<splice::Dummy> dummy;
    std::vector<MorphOperation> operations;
    engine::Ref<MorphsDatabase> morphsDatabase;
    std::shared_ptr<DummyContainer*> alive_;
};

}  // namespace splice
