#include "game/flow/Runtime.hpp"

#include "engine/core/Log.hpp"
#include "game/data/PlayerData.hpp"
#include "game/flow/CommandInvoker.hpp"
#include "game/flow/LaunchLaboratoryCommand.hpp"
#include "game/flow/LaunchRunnerCommand.hpp"
#include "game/flow/LoseCommand.hpp"
#include "game/flow/WinCommand.hpp"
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

template <typename T>
void Execute(Runtime& runtime, bool stopActiveCommands) {
    if (CommandInvoker* invoker = CommandInvoker::Instance()) {
        invoker->ExecuteCommand<T>(&runtime, stopActiveCommands);
    }
}

}  // namespace

void Runtime::Start() {
    // A level finished in an earlier run whose advance was not saved (the game was killed
    // during the win sequence) counts now, before its laboratory would be played again.
    if (PlayerData::Instance().AdvanceCompletedLevel()) {
        engine::Log::Info("Runtime: level {0} was finished last time; moving on to level {1}",
                          StoredLevel() - 1, StoredLevel());
    }
    LaunchLaboratory();
}

void Runtime::LaunchLaboratory() {
    Orvel::Kit().trackLevelStarted(StoredLevel());
    Execute<LaunchLaboratoryCommand>(*this, true);
}

void Runtime::StartChunk(std::string_view name) {
    ++chunkNumber;
    Orvel::Kit().trackChunkStarted(name, chunkNumber);
}

void Runtime::StartChunkIn(const engine::World& world, std::string_view name) {
    if (Runtime* runtime = world.FindObjectOfType<Runtime>(true)) {
        runtime->StartChunk(name);
    } else {
        Orvel::Kit().trackChunkStarted(name, 1);
    }
}

void Runtime::LaunchGameRunner() {
    StartChunk("runer_started");
    Execute<LaunchRunnerCommand>(*this, false);
}

void Runtime::WinLevel() {
    // One win per race: a second finish report while the win sequence runs changes nothing.
    CommandInvoker* invoker = CommandInvoker::Instance();
    WinCommand* win = invoker ? invoker->GetCommand<WinCommand>() : nullptr;
    if (win && win->IsRunning()) {
        engine::Log::Warning("Runtime: WinLevel while the win sequence runs; ignored");
        return;
    }
    // The finish is stored at once; the level number moves on when the win sequence ends, or
    // at the next start if the game is killed before.
    PlayerData& player = PlayerData::Instance();
    if (player.levelCompleted.Value() != player.level.Value()) {
        player.levelCompleted.SetValue(player.level.Value());
    }
    Orvel::Kit().trackChunkCompleted();
    Execute<WinCommand>(*this, false);
}

void Runtime::LoseLevel() {
    Orvel::Kit().trackChunkFailed();
    Orvel::Kit().trackLevelFailed(StoredLevel(), 0);
    Execute<LoseCommand>(*this, true);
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
    Execute<LaunchLaboratoryCommand>(*this, false);
}

}  // namespace splice
