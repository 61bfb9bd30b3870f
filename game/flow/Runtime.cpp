#include "game/flow/Runtime.hpp"

#include "game/data/PlayerData.hpp"
#include "game/flow/CommandInvoker.hpp"
#include "game/flow/LaunchLaboratoryCommand.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

void Runtime::Setup() {
    levelSystem = GetSystem<splice::LevelSystem>();
    laboratory = GetSystem<splice::Laboratory>();
}

namespace {

int StoredLevel() {
    return PlayerData::Instance().level.Value();
}

// The phase commands are known here by their type names: the laboratory, runner, win and
// lose commands are separate components found below the invoker.
void Execute(Runtime& runtime, std::string_view command, bool stopActiveCommands) {
    if (CommandInvoker* invoker = CommandInvoker::Instance()) {
        invoker->ExecuteCommandNamed(command, &runtime, stopActiveCommands);
    }
}

}  // namespace

void Runtime::Start() {
    LaunchLaboratory();
}

void Runtime::LaunchLaboratory() {
    Orvel::Kit().trackLevelStarted(StoredLevel());
    if (CommandInvoker* invoker = CommandInvoker::Instance()) {
        invoker->ExecuteCommand<LaunchLaboratoryCommand>(this, true);
    }
}

void Runtime::LaunchGameRunner() {
    ++chunkNumber;
    Orvel::Kit().trackChunkStarted("runer_started", chunkNumber);
    Execute(*this, "LaunchRunnerCommand", false);
}

void Runtime::WinLevel() {
    Orvel::Kit().trackChunkCompleted();
    Execute(*this, "WinCommand", false);
}

void Runtime::LoseLevel() {
    Orvel::Kit().trackChunkFailed();
    Orvel::Kit().trackLevelFailed(StoredLevel(), 0);
    Execute(*this, "LoseCommand", true);
}

void Runtime::SwitchLaboratory() {
    if (laboratory && laboratory == laboratoryProperty) {
        laboratoryProperty->gameObject()->SetActive(false);
        laboratory = laboratoryDefault;
    } else {
        if (laboratoryDefault) {
            laboratoryDefault->gameObject()->SetActive(false);
        }
        laboratory = laboratoryProperty;
    }
    Execute(*this, "LaunchLaboratoryCommand", false);
}

}  // namespace splice
