#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/events/Event.hpp"
#include "game/dummy/DummyContainer.hpp"
#include "game/dummy/MorphData.hpp"

namespace splice {

// A developer's stand-alone check of the morph system: put it in a scene with a morph system
// and the morph database, then add and undo morphs by hand. At start it makes a
// DummyContainer with a fresh default dummy and logs the container's events:
// - data changed: each record's name, then "Change Data <count>";
// - undone: "Undo <name>" per undone record, "Restored <name>" per restored one.
// While an add or undo runs, every frame raises OnRepaint and adds the frame time to
// TimeProcess, which starts from 0 as each operation starts (an undo-all included, though the
// container announces only its end). Without the morph system or the
// database it logs an error, makes nothing, and every operation answers false.
class MorphSystemTest : public engine::Component {
public:
    // Seconds the running (or last) operation has taken so far.
    float TimeProcess = 0.0f;
    // Raised each frame while an operation runs (a view redraws on it).
    engine::Event<> OnRepaint;

    MorphSystemTest();
    ~MorphSystemTest() override;

    DummyContainer* Container() const { return container_.get(); }

    bool AddMoprh(MorphData& morphData);
    bool Undo();
    bool UndoAll();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Subscribe(DummyContainer& container);

    std::unique_ptr<DummyContainer> container_;
};

}  // namespace splice
