#pragma once

#include "engine/core/Component.hpp"
#include "game/flow/ICommand.hpp"

namespace splice {

// Runs the laboratory phase of every level.
class LaunchLaboratoryCommand : public engine::Component, public ICommand {
public:
    int coutOfUpgradesToOpenPlayButton = 2;
    int coutOfUpgradesToAutoStart = 5;

    void Execute(engine::Object* invoker) override { (void)invoker; }
    void UpdateState() override {}
    void Stop() override {}
};

}  // namespace splice
