#pragma once

namespace engine {
class Object;
}

namespace splice {

// A game phase (or a part of one) run by the CommandInvoker. Every command sits on its own scene
// object below the invoker: Execute() first activates that object so its routines can run, and
// Stop() deactivates it as its last step.
class ICommand {
public:
    virtual ~ICommand() = default;

    // Starts the command. `invoker` is whoever asked for it; commands do not read it.
    virtual void Execute(engine::Object* invoker) = 0;
    // Called once per frame while the command is in the invoker's active list.
    virtual void UpdateState() = 0;
    // Ends the command: undo its subscriptions and hide what it showed.
    virtual void Stop() = 0;
};

}  // namespace splice
