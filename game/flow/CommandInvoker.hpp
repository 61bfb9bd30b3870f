#pragma once

#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/flow/ICommand.hpp"
#include "game/flow/Singleton.hpp"

namespace splice {

// Runs the game phases as commands. At set-up it collects every ICommand component on the scene
// objects below it (inactive ones included, in hierarchy order) and deactivates those objects, so
// each command is dormant until executed. Executed commands join the active list, whose
// UpdateState() runs once per frame, until StopActiveCommands() clears them.
//
// Failures do not throw: executing a type that no registered command implements logs the error
// "Coomand of type <T> is not registered. Please create a new one in CommandInvoker." and
// returns null, leaving the active list as it was (apart from the requested stop).
class CommandInvoker : public Singleton<CommandInvoker> {
public:
    // A routine wait that lasts until the next NextSquension(). Constructing one sets the shared
    // flag again, which holds every routine waiting on any WaitSquension.
    class WaitSquension {
    public:
        WaitSquension() { waitingSquension = true; }
        bool KeepWaiting() const { return waitingSquension; }
    };

    // Collects the ICommand components below this object into the registered list; warns
    // "No commands registered yeat." when there is none.
    void RegisterCommands();
    // Deactivates every scene object below this one that carries an ICommand component.
    void HideCommandObjects();

    // Stops every active command first when `stopActiveCommands`, then executes the first
    // registered T with `invoker` and appends it to the active list (again, if it is already
    // there). Returns the command, or null after logging the error above.
    template <typename T>
    T* ExecuteCommand(engine::Object* invoker, bool stopActiveCommands) {
        if (stopActiveCommands) {
            StopActiveCommands();
        }
        T* command = FindFirst<T>(registeredCommands);
        if (!command) {
            ReportNotRegistered(engine::UnqualifiedTypeName(typeid(T)));
            return nullptr;
        }
        Activate(*command, invoker);
        return command;
    }

    // The same, for a command known by its type name only (the phase launches use it for
    // phases whose command type is not built into this program).
    ICommand* ExecuteCommandNamed(std::string_view typeName, engine::Object* invoker,
                                  bool stopActiveCommands);

    // Stops the first active T, if any. It stays in the active list and keeps getting
    // UpdateState() until the next StopActiveCommands().
    template <typename T>
    void StopExecuteCommand() {
        if (T* command = FindFirst<T>(activeCommands)) {
            command->Stop();
        }
    }

    // The first registered T, or null. Before the invoker has registered its commands, the list
    // is first filled from every ICommand below the root of this object's hierarchy (the runtime
    // root), inactive ones included.
    template <typename T>
    T* GetCommand() {
        if (!commandsRegistered_) {
            CollectCommandsBelow(*transform()->root()->gameObject(), registeredCommands);
            commandsRegistered_ = true;
        }
        return FindFirst<T>(registeredCommands);
    }

    // Stops each active command not named in `exceptCommands` (in active-list order, each once),
    // then makes the active list exactly `exceptCommands`, in the order given: a listed command
    // that was not active becomes active without being executed.
    void StopActiveCommands(const std::vector<ICommand*>& exceptCommands = {});

    // Stops the running sequence routine, if any, and starts `squensions` in its place.
    void ExecuteSequension(engine::Routine squensions);
    // Stops the sequence routine and forgets it.
    void ClearSquension();
    // Releases every routine waiting on a WaitSquension.
    void NextSquension();

    const std::vector<engine::Ref<ICommand>>& RegisteredCommands() const {
        return registeredCommands;
    }
    const std::vector<engine::Ref<ICommand>>& ActiveCommands() const { return activeCommands; }
    bool IsSquensionRunning() const { return routineSquension.IsRunning(); }

protected:
    void Setup() override;
    void Update() override;

private:
    template <typename T>
    static T* FindFirst(const std::vector<engine::Ref<ICommand>>& commands) {
        for (const auto& ref : commands) {
            if (T* match = dynamic_cast<T*>(ref.Get())) {
                return match;
            }
        }
        return nullptr;
    }

    // Appends the ICommand components of the objects strictly below `parent`, depth first.
    static void CollectCommandsBelow(const engine::GameObject& parent,
                                     std::vector<engine::Ref<ICommand>>& out);
    static void ReportNotRegistered(std::string_view typeName);

    void Activate(ICommand& command, engine::Object* invoker);
    // Calls UpdateState() on each active command; the length is read afresh at every step so
    // that commands added during the pass are updated in the same pass.
    void UpdateActiveCommands();

    std::vector<engine::Ref<ICommand>> registeredCommands;
    std::vector<engine::Ref<ICommand>> activeCommands;
    engine::RoutineHandle routineSquension;
    inline static bool waitingSquension = false;

    bool commandsRegistered_ = false;
};

}  // namespace splice
