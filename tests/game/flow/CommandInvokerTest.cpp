/*
 * Checks how CommandInvoker gathers the commands below it, runs them by type and keeps a list of
 * active ones that it updates once per entry and frame. The commands here only count their calls
 * and show or hide their objects, so a test can compare counters, visibility and the active list.
 * The fixture keeps its hierarchy inactive until Start, which puts the moment of set-up under the
 * test's control. The last tests cover coroutines that wait on the invoker until NextSquension
 * releases them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/flow/CommandInvoker.hpp"
#include "game/flow/ICommand.hpp"

using namespace engine;
using namespace splice;

namespace {

// Shows its object while it runs, like every command of the game.
class TestCommand : public Component, public ICommand {
public:
    int executes = 0;
    int updates = 0;
    int stops = 0;
    // Lets a test see which object was handed on as the source of the command.
    Object* lastInvoker = nullptr;

    void Execute(Object* invoker) override {
        gameObject()->SetActive(true);
        ++executes;
        lastInvoker = invoker;
    }
    void UpdateState() override { ++updates; }
    void Stop() override {
        ++stops;
        gameObject()->SetActive(false);
    }
};
// Empty subclasses, because the invoker picks a command by its type. The shared base lets a lookup
// for TestCommand match any of them.
class LabCommand : public TestCommand {};
class RunnerCommand : public TestCommand {};
class WinCommand : public TestCommand {};
class UnusedCommand : public TestCommand {};

// Executes a WinCommand from its first UpdateState.
class SpawningCommand : public TestCommand {
public:
    void UpdateState() override {
        TestCommand::UpdateState();
        // The base call has already raised the counter, so this holds in the first update alone
        // and the command is spawned once. Passing false keeps this command active while it is
        // being updated.
        if (updates == 1) {
            CommandInvoker::Instance()->ExecuteCommand<WinCommand>(this, false);
        }
    }
};

// Runtime
//   Invoker (CommandInvoker)
//     Lab
//     Group
//       Runner (inactive beforehand)
//     Win
//     Spawning
//   Outside (a command next to the invoker, not below it)
class CommandInvokerTest : public ::testing::Test {
protected:
    World world{WorldOptions{.seed = 1, .fixedFrameTime = 0.1f}};
    // Initialized from `world`, so it has to be declared after it.
    GameObject& root = world.CreateGameObject("Runtime");
    GameObject* invokerObject = nullptr;
    GameObject* group = nullptr;
    CommandInvoker* invoker = nullptr;
    LabCommand* lab = nullptr;
    RunnerCommand* runner = nullptr;
    WinCommand* win = nullptr;
    SpawningCommand* spawning = nullptr;
    UnusedCommand* outside = nullptr;

    void SetUp() override {
        // With the root inactive, nothing added below it awakes, so the invoker sets itself up in
        // Start, when the tree is complete.
        root.SetActive(false);
        invokerObject = &Child(root, "Invoker");
        lab = Child(*invokerObject, "Lab").AddComponent<LabCommand>();
        group = &Child(*invokerObject, "Group");
        GameObject& runnerObject = Child(*group, "Runner");
        // Switched off by itself, to show that registration also finds commands on inactive
        // objects.
        runnerObject.SetActive(false);
        runner = runnerObject.AddComponent<RunnerCommand>();
        win = Child(*invokerObject, "Win").AddComponent<WinCommand>();
        spawning = Child(*invokerObject, "Spawning").AddComponent<SpawningCommand>();
        outside = Child(root, "Outside").AddComponent<UnusedCommand>();
        invoker = invokerObject->AddComponent<CommandInvoker>();
    }

    GameObject& Child(GameObject& parent, const char* name) {
        return world.CreateGameObject(name, &parent.transform());
    }

    // One frame is used up here, so that a later StepFrames(n) gives n update passes, which the
    // update counts in the tests rely on.
    void Start() {
        root.SetActive(true);  // the invoker awakes and sets up
        world.StepFrames(1);   // and starts ticking from the next frame
    }

    // Keeps order and repeated entries, so that a test can compare the whole list at once.
    std::vector<ICommand*> Active() const {
        std::vector<ICommand*> out;
        for (const auto& ref : invoker->ActiveCommands()) {
            out.push_back(ref.Get());
        }
        return out;
    }
};

TEST_F(CommandInvokerTest, SetUpRegistersTheCommandsBelowInHierarchyOrderAndHidesThem) {
    Start();
    std::vector<ICommand*> registered;
    for (const auto& ref : invoker->RegisteredCommands()) {
        registered.push_back(ref.Get());
    }
    // The order is depth first: Runner, nested in Group, comes before Win, which is a direct child
    // of the invoker.
    EXPECT_EQ(registered, (std::vector<ICommand*>{lab, runner, win, spawning}));
    for (TestCommand* command : std::vector<TestCommand*>{lab, runner, win, spawning}) {
        EXPECT_FALSE(command->gameObject()->activeSelf()) << command->gameObject()->name();
        EXPECT_EQ(command->executes, 0);
    }
    EXPECT_TRUE(group->activeSelf()) << "objects without a command stay as they are";
    EXPECT_TRUE(outside->gameObject()->activeSelf());
    EXPECT_EQ(CommandInvoker::Instance(), invoker);
}

TEST(CommandInvokerSetUpTest, AnInvokerWithoutCommandsWarns) {
    World world;
    LogCapture log;
    // The object is active from the start, so the invoker sets itself up while being added; the
    // log capture must therefore already exist.
    world.CreateGameObject("Invoker").AddComponent<CommandInvoker>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No commands registered yeat."));
}

TEST_F(CommandInvokerTest, ExecutingAnUnregisteredTypeLogsTheErrorAndChangesNothingElse) {
    Start();
    // An active command that serves as a witness: it must survive the failed call without a stop,
    // and be stopped by the one that asks for it.
    invoker->ExecuteCommand<LabCommand>(&root, false);
    LogCapture log;
    EXPECT_EQ(invoker->ExecuteCommand<UnusedCommand>(&root, false), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Coomand of type UnusedCommand is not registered. Please create a new "
                             "one in CommandInvoker."));
    EXPECT_EQ(Active(), (std::vector<ICommand*>{lab}));
    EXPECT_EQ(lab->stops, 0);
    EXPECT_EQ(outside->executes, 0) << "a command outside the invoker is not registered";

    // The stop is carried out even though the requested type is then not found.
    EXPECT_EQ(invoker->ExecuteCommand<UnusedCommand>(&root, true), nullptr);
    EXPECT_TRUE(Active().empty()) << "only the requested stop took place";
    EXPECT_EQ(lab->stops, 1);
}

TEST_F(CommandInvokerTest, ExecutingTwiceListsTwiceAndUpdatesTwicePerFrame) {
    Start();
    EXPECT_EQ(invoker->ExecuteCommand<LabCommand>(&root, false), lab);
    EXPECT_TRUE(lab->gameObject()->activeInHierarchy());
    EXPECT_EQ(lab->lastInvoker, &root);
    invoker->ExecuteCommand<LabCommand>(&root, false);
    EXPECT_EQ(lab->executes, 2);
    EXPECT_EQ(Active(), (std::vector<ICommand*>{lab, lab}));
    // Two list entries over three frames give 6 updates of the same command.
    world.StepFrames(3);
    EXPECT_EQ(lab->updates, 6);
}

TEST_F(CommandInvokerTest, ExecutingWithStopLeavesExactlyThatCommand) {
    Start();
    invoker->ExecuteCommand<LabCommand>(&root, false);
    invoker->ExecuteCommand<RunnerCommand>(&root, false);
    EXPECT_TRUE(runner->gameObject()->activeInHierarchy());
    // Lab is active already, so it is stopped with the others and then executed again. In the
    // reverse order its object would end up hidden.
    invoker->ExecuteCommand<LabCommand>(&root, true);
    EXPECT_EQ(Active(), (std::vector<ICommand*>{lab}));
    EXPECT_EQ(lab->stops, 1);
    EXPECT_EQ(runner->stops, 1);
    EXPECT_EQ(lab->executes, 2);
    EXPECT_TRUE(lab->gameObject()->activeSelf());
    EXPECT_FALSE(runner->gameObject()->activeSelf());
}

TEST_F(CommandInvokerTest, StopActiveCommandsKeepsTheExceptionsInTheirOrderWithoutExecuting) {
    Start();
    invoker->ExecuteCommand<LabCommand>(&root, false);
    invoker->ExecuteCommand<RunnerCommand>(&root, false);
    invoker->ExecuteCommand<LabCommand>(&root, false);
    // Win was not active, yet naming it as an exception puts it on the list. The result follows
    // the argument's order, not the order of execution.
    invoker->StopActiveCommands({win, runner});
    EXPECT_EQ(lab->stops, 1) << "listed twice, stopped once";
    EXPECT_EQ(runner->stops, 0);
    EXPECT_EQ(win->executes, 0);
    EXPECT_EQ(Active(), (std::vector<ICommand*>{win, runner}));
    world.StepFrames(1);
    EXPECT_EQ(win->updates, 1);
    EXPECT_EQ(runner->updates, 1);
    EXPECT_EQ(lab->updates, 0) << "no longer listed";

    invoker->StopActiveCommands();
    EXPECT_TRUE(Active().empty());
    // Win gets its stop although it was never executed, because being listed is enough.
    EXPECT_EQ(win->stops, 1);
    EXPECT_EQ(runner->stops, 1);
}

TEST_F(CommandInvokerTest, StopExecuteCommandStopsButKeepsUpdatingUntilTheNextStopAll) {
    Start();
    invoker->StopExecuteCommand<LabCommand>();  // none active: nothing happens
    EXPECT_EQ(lab->stops, 0);

    invoker->ExecuteCommand<LabCommand>(&root, false);
    invoker->ExecuteCommand<RunnerCommand>(&root, false);
    // Calls Stop but leaves the entry in the list, so the two frames below still update the hidden
    // command twice.
    invoker->StopExecuteCommand<LabCommand>();
    EXPECT_EQ(lab->stops, 1);
    EXPECT_FALSE(lab->gameObject()->activeSelf());
    EXPECT_EQ(Active(), (std::vector<ICommand*>{lab, runner}));
    world.StepFrames(2);
    EXPECT_EQ(lab->updates, 2);

    // Empties the list, which ends the updates at 2, and calls Stop on every entry, including the
    // one stopped before.
    invoker->StopActiveCommands();
    world.StepFrames(2);
    EXPECT_EQ(lab->updates, 2);
    EXPECT_EQ(lab->stops, 2) << "the stop-all stops it again";
}

TEST_F(CommandInvokerTest, ACommandAddedDuringTheUpdatePassIsUpdatedInThatPass) {
    Start();
    invoker->ExecuteCommand<SpawningCommand>(&root, false);
    // In this single frame Spawning is updated, adds Win to the end of the list, and the same pass
    // goes on to reach it. A pass over a copy of the list would leave Win with 0 updates.
    world.StepFrames(1);
    EXPECT_EQ(Active(), (std::vector<ICommand*>{spawning, win}));
    EXPECT_EQ(win->executes, 1);
    EXPECT_EQ(win->lastInvoker, spawning);
    EXPECT_EQ(win->updates, 1);
}

TEST_F(CommandInvokerTest, GetCommandFindsRegisteredCommands) {
    Start();
    EXPECT_EQ(invoker->GetCommand<WinCommand>(), win);
    EXPECT_EQ(invoker->GetCommand<TestCommand>(), lab) << "the first in hierarchy order";
    EXPECT_EQ(invoker->GetCommand<UnusedCommand>(), nullptr);
}

TEST_F(CommandInvokerTest, GetCommandBeforeSetUpSearchesBelowTheRoot) {
    ASSERT_FALSE(invokerObject->activeInHierarchy()) << "not awoken, not set up";
    // Before set-up there are no registered commands, so the lookup searches from the root of the
    // hierarchy and even finds a command beside the invoker. After Start that same lookup gives
    // null.
    EXPECT_EQ(invoker->GetCommand<UnusedCommand>(), outside);
    EXPECT_EQ(invoker->GetCommand<RunnerCommand>(), runner);
    EXPECT_TRUE(outside->gameObject()->activeSelf()) << "looking up hides nothing";

    Start();
    EXPECT_EQ(invoker->GetCommand<UnusedCommand>(), nullptr) << "set-up registers its own";
}

// Adds a coroutine that notes the frame in which it resumed, so that both the number of resumes
// and their timing can be checked.
class SquensionTest : public CommandInvokerTest {
protected:
    std::vector<std::int64_t> resumed;

    Routine WaitForNext() {
        co_await CommandInvoker::WaitSquension{};
        resumed.push_back(world.time().frameCount());
    }
};

TEST_F(SquensionTest, AWaitingSequenceResumesOnTheFrameAfterNextSquension) {
    Start();
    invoker->ExecuteSequension(WaitForNext());
    EXPECT_TRUE(invoker->IsSquensionRunning());
    world.StepFrames(3);
    EXPECT_TRUE(resumed.empty());
    invoker->NextSquension();
    world.StepFrames(1);
    // The world's frame counter still stands at the frame just stepped, so this pins the resume to
    // exactly that frame.
    EXPECT_EQ(resumed, (std::vector<std::int64_t>{world.time().frameCount()}));
    EXPECT_FALSE(invoker->IsSquensionRunning());
}

TEST_F(SquensionTest, ANewWaitHoldsEveryWaiterAgain) {
    Start();
    // StartRoutine is used because ExecuteSequension would replace the first waiter with the
    // second, and this test needs both at once.
    invoker->StartRoutine(WaitForNext());
    invoker->StartRoutine(WaitForNext());
    invoker->NextSquension();
    // Creating a wait is enough to withdraw the release given just before; the object is not used
    // further. Both waiters therefore stay put for two frames until the next release.
    CommandInvoker::WaitSquension again;
    world.StepFrames(2);
    EXPECT_TRUE(resumed.empty());
    invoker->NextSquension();
    world.StepFrames(1);
    EXPECT_EQ(resumed.size(), 2u);
}

TEST_F(SquensionTest, ANewSequenceReplacesTheRunningOneAndClearStopsIt) {
    Start();
    invoker->ExecuteSequension(WaitForNext());
    // The first sequence is still waiting and is dropped here, so the release below resumes one
    // coroutine and not two.
    invoker->ExecuteSequension(WaitForNext());
    invoker->NextSquension();
    world.StepFrames(1);
    EXPECT_EQ(resumed.size(), 1u) << "the first sequence was stopped";

    invoker->ExecuteSequension(WaitForNext());
    invoker->ClearSquension();
    EXPECT_FALSE(invoker->IsSquensionRunning());
    // With the sequence cleared there is nobody left to release, and the count stays at 1.
    invoker->NextSquension();
    world.StepFrames(1);
    EXPECT_EQ(resumed.size(), 1u);
}

}  // namespace
