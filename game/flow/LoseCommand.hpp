#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Subscription.hpp"
#include "game/flow/ICommand.hpp"

namespace splice {

// The end of a lost level (Runtime::LoseLevel; no race of the game loses today). Execute
// shows the lose screen; its retry button, when authored, launches the same level's
// laboratory again. Stop hides nothing itself: the next phase's screen replaces it.
class LoseCommand : public engine::Component, public ICommand {
public:
    void Execute(engine::Object* invoker) override;
    void UpdateState() override {}
    void Stop() override;

private:
    engine::Subscription retry_;
};

}  // namespace splice
