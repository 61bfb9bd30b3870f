#pragma once

#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/dummy/MorphData.hpp"
#include "game/flow/LevelType.hpp"
#include "game/runner/IDummyController.hpp"

namespace splice {

// The root of an instantiated level: its type, the dummies racing in it and the player's morph
// list. Raises the level callbacks through EventSender::Global().
class Level : public engine::Component {
public:
    splice::LevelType levelType = splice::LevelType::Runner;

    Level() { receivesTicks_ = false; }

    splice::LevelType LevelType() const { return levelType; }
    // The first registered controller that is the player's, or null.
    IDummyController* PlayerController() const;
    const std::vector<engine::Ref<IDummyController>>& Controllers() const { return controllers; }
    const std::vector<engine::Ref<MorphData>>& PlayerMorphData() const { return playerMorphData; }
    void SetPlayerMorphData(std::vector<engine::Ref<MorphData>> morphDatas) {
        playerMorphData = std::move(morphDatas);
    }

    // Takes the player's morph list, raises OnLevelBeginLoad, then waits 0.3 s.
    engine::Routine BeginInitialize(std::vector<engine::Ref<MorphData>> morphDatas);
    // Raises OnLevelEndLoad, then waits one frame.
    engine::Routine EndInitialize();
    void Run();
    void Complete();

    // Appends the controller (once) and calls its OnRegister.
    void RegisterContoller(IDummyController& dummyController);
    // Removes a registered controller and calls its OnUnregister; others are ignored.
    void UnregisterContoller(IDummyController& dummyController);

    void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "levelType", levelType); }

    static constexpr float kBeginLoadSeconds = 0.3f;

private:
    std::vector<engine::Ref<IDummyController>> controllers;
    std::vector<engine::Ref<MorphData>> playerMorphData;
};

}  // namespace splice
