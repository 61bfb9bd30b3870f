/*
 * Keeps two lists of commands, those found in the hierarchy and those currently active. Executing
 * looks a command up in the first list and appends it to the second, which Update walks each frame
 * and StopActiveCommands resets. Beside them runs at most one sequence routine, which can pause on
 * a flag shared by all WaitSquension objects until NextSquension clears it.
 */
#include "game/flow/CommandInvoker.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SafeCall.hpp"
#include "engine/core/Transform.hpp"

namespace splice {
namespace {

bool Contains(const std::vector<ICommand*>& commands, const ICommand* command) {
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

}  // namespace

void CommandInvoker::Setup() {
    RegisterCommands();
    HideCommandObjects();
}

void CommandInvoker::Update() {
    UpdateActiveCommands();
}

void CommandInvoker::CollectCommandsBelow(const engine::GameObject& parent,
                                          std::vector<engine::Ref<ICommand>>& out) {
    std::vector<ICommand*> found;
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        parent.Child(i)->GetComponentsInChildren<ICommand>(found, true);
    }
    // The result replaces what out held, so registering twice does not list a command twice.
    out.assign(found.begin(), found.end());
}

void CommandInvoker::RegisterCommands() {
    CollectCommandsBelow(*gameObject(), registeredCommands);
    commandsRegistered_ = true;
    if (registeredCommands.empty()) {
        engine::Log::Warning("No commands registered yeat.");
    }
}

void CommandInvoker::HideCommandObjects() {
    std::vector<engine::Ref<ICommand>> below;
    CollectCommandsBelow(*gameObject(), below);
    for (const auto& ref : below) {
        if (auto* component = dynamic_cast<engine::Component*>(ref.Get())) {
            component->gameObject()->SetActive(false);
        }
    }
}

ICommand* CommandInvoker::ExecuteCommandNamed(std::string_view typeName, engine::Object* invoker,
                                              bool stopActiveCommands) {
    // The stop comes before the lookup, so an unknown name still ends the active commands.
    if (stopActiveCommands) {
        StopActiveCommands();
    }
    for (const auto& ref : registeredCommands) {
        ICommand* command = ref.Get();
        auto* object = dynamic_cast<engine::Object*>(command);
        if (command && object && object->TypeName() == typeName) {
            Activate(*command, invoker);
            return command;
        }
    }
    ReportNotRegistered(typeName);
    return nullptr;
}

void CommandInvoker::ReportNotRegistered(std::string_view typeName) {
    engine::Log::Error(
        "Coomand of type {0} is not registered. Please create a new one in CommandInvoker.",
        typeName);
}

void CommandInvoker::Activate(ICommand& command, engine::Object* invoker) {
    // Execute runs before the command is listed, so a StopActiveCommands made inside it does not
    // clear this new entry, which is appended afterwards.
    command.Execute(invoker);
    activeCommands.emplace_back(&command);
}

void CommandInvoker::StopActiveCommands(const std::vector<ICommand*>& exceptCommands) {
    std::vector<ICommand*> toStop;
    for (const auto& ref : activeCommands) {
        ICommand* command = ref.Get();
        // With A, B, A, C active and C excepted, A and B are stopped once each and the list
        // becomes just C.
        if (command && !Contains(exceptCommands, command) && !Contains(toStop, command)) {
            toStop.push_back(command);
        }
    }
    // A Stop() may destroy other commands' objects; check each is still alive before calling.
    std::vector<engine::Ref<ICommand>> pending(toStop.begin(), toStop.end());
    for (const auto& ref : pending) {
        if (ICommand* command = ref.Get()) {
            command->Stop();
        }
    }
    activeCommands.assign(exceptCommands.begin(), exceptCommands.end());
    std::erase_if(activeCommands, [](const auto& ref) { return !ref; });
}

void CommandInvoker::UpdateActiveCommands() {
    // An index stays usable when UpdateState makes the list grow or replaces it. If the first of
    // three commands swaps the list for one new command, the loop ends and that command gets its
    // first update in the next frame.
    for (size_t i = 0; i < activeCommands.size(); ++i) {
        ICommand* command = activeCommands[i].Get();
        if (!command) {
            continue;  // its component was destroyed
        }
        // One failing command must not keep the others from their update.
        if (const auto* owner = dynamic_cast<const engine::Object*>(command)) {
            engine::SafeCall(*owner, "UpdateState", [command] { command->UpdateState(); });
        } else {
            command->UpdateState();
        }
    }
}

void CommandInvoker::ExecuteSequension(engine::Routine squensions) {
    StopRoutine(routineSquension);
    routineSquension = StartRoutine(std::move(squensions));
}

void CommandInvoker::ClearSquension() {
    StopRoutine(routineSquension);
}

void CommandInvoker::NextSquension() {
    // Waiters are released when they next test the flag. A call made before a WaitSquension is
    // constructed has no effect on it, since the constructor sets the flag again.
    waitingSquension = false;
}

}  // namespace splice
