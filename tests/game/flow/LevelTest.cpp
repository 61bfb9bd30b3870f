/*
 * Exercises a level's lifecycle callbacks and its controller list. Listener components record what
 * they hear, while a separate runner component hosts the two initialisation routines, so their
 * waits can be checked frame by frame at 0.1 s each. The expected order is begin, end, run,
 * complete. The controller test calls the level directly and counts the register and unregister
 * notices.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/flow/EnabledEventListener.hpp"
#include "game/flow/EventSender.hpp"
#include "game/flow/Level.hpp"
#include "game/flow/LevelCallbacks.hpp"

using namespace engine;
using namespace splice;

namespace {

struct Listener : EnabledEventListener<>,
                  ILevelBeginLoad,
                  ILevelEndLoad,
                  ILevelRun,
                  ILevelComplete {
    std::vector<std::string> heard;
    Level* level = nullptr;
    size_t morphsAtBeginLoad = 0;
    void OnLevelBeginLoad(Level& l) override {
        heard.push_back("begin");
        level = &l;
        // Stored during the callback, since a later look at the list would not show whether it was
        // filled before the listeners were told.
        morphsAtBeginLoad = l.PlayerMorphData().size();
    }
    void OnLevelEndLoad(Level& l) override {
        heard.push_back("end");
        level = &l;
    }
    void OnRunLevel(Level& l) override {
        heard.push_back("run");
        level = &l;
    }
    void OnLevelComplete(Level& l) override {
        heard.push_back("complete");
        level = &l;
    }
};

// Implements one of the four interfaces, to show that a listener can take just the events it
// wants.
struct RunOnly : EnabledEventListener<>, ILevelRun {
    int runs = 0;
    void OnRunLevel(Level&) override { ++runs; }
};

struct Controller : Component, IDummyController {
    bool player = false;
    int registers = 0;
    int unregisters = 0;
    bool IsPlayer() const override { return player; }
    void OnRegister(Level&) override { ++registers; }
    void OnUnregister(Level&) override { ++unregisters; }
};

class LevelTest : public ::testing::Test {
protected:
    // The global EventSender outlives the fixture, so whatever one test leaves in it would
    // otherwise carry over to the next.
    void SetUp() override { EventSender::Global().Dispose(); }
    void TearDown() override { EventSender::Global().Dispose(); }

    World world{WorldOptions{.seed = 1, .fixedFrameTime = 0.1f}};
    // Members initialise in declaration order, so world must stay above the three that are created
    // in it.
    GameObject& root = world.CreateGameObject("Level");
    Level* level = root.AddComponent<Level>();
    Component* runner = world.CreateGameObject("runner").AddComponent<Component>();
};

TEST_F(LevelTest, CallbacksReachTheEnabledListenersInOrder) {
    auto* listener = world.CreateGameObject("listener").AddComponent<Listener>();
    auto* runOnly = world.CreateGameObject("runOnly").AddComponent<RunOnly>();
    GameObject& disabled = world.CreateGameObject("disabled");
    auto* silent = disabled.AddComponent<Listener>();
    // Switched off after its component was added, so a listener that was on before must stop
    // hearing events too.
    disabled.SetActive(false);

    MorphData legs;
    MorphData head;
    // The level keeps the addresses of these two locals, as the last check shows, so they have to
    // stay alive as long as the list is read.
    RoutineHandle begin = runner->StartRoutine(level->BeginInitialize({&legs, &head}));
    EXPECT_EQ(listener->heard, std::vector<std::string>{"begin"});
    EXPECT_EQ(listener->morphsAtBeginLoad, 2u) << "the morph list is in place first";
    EXPECT_EQ(listener->level, level);
    world.StepFrames(2);
    EXPECT_TRUE(begin.IsRunning()) << "0.2 s of the 0.3 s wait";
    world.StepFrames(1);
    EXPECT_FALSE(begin.IsRunning());

    RoutineHandle end = runner->StartRoutine(level->EndInitialize());
    EXPECT_TRUE(end.IsRunning());
    world.StepFrames(1);
    EXPECT_FALSE(end.IsRunning());

    level->Run();
    level->Complete();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"begin", "end", "run", "complete"}));
    EXPECT_EQ(runOnly->runs, 1);
    EXPECT_TRUE(silent->heard.empty());
    ASSERT_EQ(level->PlayerMorphData().size(), 2u);
    EXPECT_EQ(level->PlayerMorphData()[1].Get(), &head);
}

TEST_F(LevelTest, ControllersRegisterOnceAndThePlayerIsFoundAmongThem) {
    auto* bot = world.CreateGameObject("bot").AddComponent<Controller>();
    auto* player = world.CreateGameObject("player").AddComponent<Controller>();
    player->player = true;
    EXPECT_EQ(level->PlayerController(), nullptr);

    level->RegisterContoller(*bot);
    EXPECT_EQ(level->PlayerController(), nullptr);
    level->RegisterContoller(*player);
    // The repeated call has no effect: there is still one OnRegister notice and one list entry for
    // this controller.
    level->RegisterContoller(*player);
    EXPECT_EQ(player->registers, 1);
    EXPECT_EQ(level->Controllers().size(), 2u);
    EXPECT_EQ(level->PlayerController(), player);

    level->UnregisterContoller(*player);
    level->UnregisterContoller(*player);
    EXPECT_EQ(player->unregisters, 1);
    EXPECT_EQ(level->PlayerController(), nullptr);
    EXPECT_EQ(level->Controllers().size(), 1u);

    auto* stranger = world.CreateGameObject("stranger").AddComponent<Controller>();
    // A controller that was not registered gets no OnUnregister notice.
    level->UnregisterContoller(*stranger);
    EXPECT_EQ(stranger->unregisters, 0);
}

}  // namespace
