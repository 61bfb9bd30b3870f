#pragma once

#include "engine/core/Component.hpp"
#include "game/flow/ICommand.hpp"

namespace splice {

// Lets the player spin the turntable with the dummy during the laboratory phase.
class LaboratorySpotRotationCommand : public engine::Component, public ICommand {
public:
    void Execute(engine::Object* invoker) override { (void)invoker; }
    void UpdateState() override {}
    void Stop() override {}
};

}  // namespace splice
