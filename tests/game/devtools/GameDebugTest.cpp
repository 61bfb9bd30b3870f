/*
 * Checks the component that opens and closes the debug console from the C key or a touch of three
 * or more fingers, and whose isShow mirrors the console's visibility. Input is queued first and
 * takes effect when the world steps its frames, so each test alternates the two and then looks at
 * the console. The console is shared by the whole process and is reset around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/debug/DebugConsole.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/devtools/GameDebug.hpp"

using namespace engine;
using splice::GameDebug;

namespace {

constexpr std::uint16_t kCtrl = 0x0040;  // SDL's left Ctrl bit

class GameDebugTest : public ::testing::Test {
protected:
    GameDebugTest() {
        console.Reset();
        debug = world.CreateGameObject("GameDebug").AddComponent<GameDebug>();
    }
    // A destructor's body runs before the members are destroyed, so the console is reset while the
    // world and its component still exist.
    ~GameDebugTest() override { console.Reset(); }

    // Queues a press and its release together, so one call is a complete key stroke within the
    // next frame.
    void Key(int key, std::uint16_t modifiers = 0) {
        input.QueueKey({key, true, false, modifiers});
        input.QueueKey({key, false, false, modifiers});
    }
    // The same identifiers serve for touch and lift, so Fingers(3, false) lifts exactly the
    // fingers that Fingers(3, true) put down.
    void Fingers(int count, bool down) {
        for (int i = 0; i < count; ++i) {
            input.QueueFinger({100 + i, down});
        }
    }

    DebugConsole& console = DebugConsole::Instance();
    World world;
    // Obtained from the world, so it has to be declared after it: members are initialised in order
    // of declaration.
    InputSystem& input = InputSystem::Of(world);
    GameDebug* debug = nullptr;
};

TEST_F(GameDebugTest, IsShowFollowsTheConsoleWhileEnabled) {
    world.StepFrames(1);
    console.Show();
    EXPECT_TRUE(debug->isShow);
    console.Hide();
    EXPECT_FALSE(debug->isShow);

    debug->SetEnabled(false);
    console.Show();
    // While disabled the component misses the change, so isShow is stale until it is enabled
    // again.
    EXPECT_FALSE(debug->isShow);
    debug->SetEnabled(true);  // catches up when enabled again
    EXPECT_TRUE(debug->isShow);
}

TEST_F(GameDebugTest, KeyCTogglesTheConsoleButNotWithCtrlOrOtherKeys) {
    world.StepFrames(1);
    Key('c');
    world.StepFrames(1);
    EXPECT_TRUE(console.visible());
    // Both strokes land in one frame, and neither may close the console that the plain C opened.
    Key('c', kCtrl);
    Key('x');
    world.StepFrames(1);
    EXPECT_TRUE(console.visible());
    Key('c');
    world.StepFrames(1);
    EXPECT_FALSE(console.visible());
    EXPECT_FALSE(debug->isShow);
}

TEST_F(GameDebugTest, ThreeFingersToggleAtMostOncePerSecondAndTwoDoNothing) {
    world.StepFrames(1);
    Fingers(2, true);
    world.StepFrames(30);
    EXPECT_FALSE(console.visible());
    Fingers(2, false);

    Fingers(3, true);
    world.StepFrames(1);
    EXPECT_TRUE(console.visible());
    const float first = debug->lastTap;
    EXPECT_FLOAT_EQ(first, static_cast<float>(world.time().unscaledTime()));
    // Held, or lifted and touched again, within the second: no second toggle.
    world.StepFrames(20);
    Fingers(3, false);
    world.StepFrames(1);
    Fingers(3, true);
    world.StepFrames(20);
    // 20 + 1 + 20 = 41 frames after the first toggle the interval has not passed, so neither
    // holding nor touching anew has closed the console.
    EXPECT_TRUE(console.visible());
    EXPECT_FLOAT_EQ(debug->lastTap, first);
    // A second after the first toggle the held touch toggles again, once.
    world.StepFrames(20);
    EXPECT_FALSE(console.visible());
    EXPECT_GE(debug->lastTap - first, GameDebug::kGestureInterval);
    Fingers(3, false);
    world.StepFrames(5);
    EXPECT_FALSE(console.visible());
}

TEST_F(GameDebugTest, GestureCountsRealSecondsWhileTheGameIsPaused) {
    world.StepFrames(1);
    // At scale 0 the game's scaled time stands still; the interval can pass only on the unscaled
    // clock.
    world.time().SetTimeScale(0.0f);
    Fingers(4, true);
    world.StepFrames(1);
    EXPECT_TRUE(console.visible());
    // The four fingers stay down throughout, so the second toggle needs no new touch, just the
    // elapsed second.
    world.StepFrames(61);
    EXPECT_FALSE(console.visible());  // the paused game's console closes again
}

}  // namespace
