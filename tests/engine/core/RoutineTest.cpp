/*
 * Checks on which frame a component's routines run, wait, resume and end. The fixture steps a
 * world at a fixed frame time, and the routine bodies record the frame count or a step name as
 * they go, so the tests compare exact frames. StartRoutine runs a body up to its first wait, and
 * StepFrames does the resuming after that. The last test adds a frame system that acts after the
 * routine step, to tell waits that are tested again late in a frame from those that are not.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

struct Host : Component {};

// Counts down KeepWaiting answers; a custom wait object.
struct Countdown {
    // Decremented before the comparison, so a start value of 3 answers true, true, false and the
    // wait ends on the third test.
    int remaining;
    // The count is kept in the test, which still reads it once the wait is over.
    int* tests;
    bool KeepWaiting() {
        ++*tests;
        return --remaining > 0;
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // Frames of 0.1 s make waits given in seconds end on known frames.
    World world{WorldOptions{.seed = 1, .fixedFrameTime = 0.1f}};
    GameObject& object = world.CreateGameObject("host");
    Host* host = object.AddComponent<Host>();
    std::vector<std::int64_t> marks;

    // A mark of 0 means the code ran inside StartRoutine, before the first frame was stepped.
    void Mark() { marks.push_back(world.time().frameCount()); }
};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWait) {
    // The closure has a name because a coroutine lambda's captures live in the closure object, not
    // in the coroutine's frame: it has to outlive the last resume.
    auto routine = [this]() -> Routine {
        Mark();
        co_await Wait::NextFrame{};
        Mark();
        co_await Wait::NextFrame{};
        Mark();
    };
    RoutineHandle handle = host->StartRoutine(routine());
    EXPECT_EQ(marks, (std::vector<std::int64_t>{0}));
    world.StepFrames(3);
    EXPECT_EQ(marks, (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, SecondsFollowScaledTimeAndRealtimeIgnoresTheScale) {
    auto scaled = [this]() -> Routine {
        co_await Wait::Seconds{0.5f};
        Mark();
    };
    host->StartRoutine(scaled());
    // Four frames reach 0.4 s, short of 0.5 s; the next one ends the wait on frame 5.
    world.StepFrames(4);
    EXPECT_TRUE(marks.empty());
    world.StepFrames(1);
    EXPECT_EQ(marks, (std::vector<std::int64_t>{5}));

    marks.clear();
    world.time().SetTimeScale(0.0f);
    host->StartRoutine(scaled());
    auto real = [this]() -> Routine {
        co_await Wait::SecondsRealtime{0.3f};
        Mark();
    };
    host->StartRoutine(real());
    // The realtime wait starts on frame 5 and needs three frames of 0.1 s, so it ends on frame 8.
    // Scaled time stands still at scale 0, so the other wait is still pending after 20 frames.
    world.StepFrames(20);
    EXPECT_EQ(marks, (std::vector<std::int64_t>{8})) << "only the realtime wait ends";
}

TEST_F(RoutineTest, PredicatesAndCustomWaitsAreTestedOncePerFrameFromTheNextFrame) {
    bool open = false;
    auto until = [&]() -> Routine {
        co_await Wait::Until{[&] { return open; }};
        Mark();
    };
    host->StartRoutine(until());
    world.StepFrames(3);
    // Opened between frames 3 and 4, so frame 4 is the first to find the predicate true.
    open = true;
    world.StepFrames(1);
    EXPECT_EQ(marks, (std::vector<std::int64_t>{4}));

    int tests = 0;
    auto custom = [&]() -> Routine {
        co_await Countdown{3, &tests};
        Mark();
    };
    marks.clear();
    host->StartRoutine(custom());
    // Starting does not test the wait. The tests fall on frames 5, 6 and 7, and the third lets the
    // body go on in that same frame.
    EXPECT_EQ(tests, 0);
    world.StepFrames(3);
    EXPECT_EQ(tests, 3);
    EXPECT_EQ(marks, (std::vector<std::int64_t>{7}));
}

TEST_F(RoutineTest, NestedRoutinesRunInlineAndHandBackAtOnce) {
    std::vector<std::string> steps;
    auto inner = [&]() -> Routine {
        steps.push_back("inner start");
        co_await Wait::NextFrame{};
        steps.push_back("inner end");
    };
    auto outer = [&]() -> Routine {
        steps.push_back("outer start");
        co_await inner();
        steps.push_back("outer after inner");
        co_await inner();
        steps.push_back("outer end");
    };
    host->StartRoutine(outer());
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start"}));
    world.StepFrames(1);
    // A single frame takes the first inner routine to its end, the outer one past it and the
    // second inner one to its wait. A frame lost at a hand-over would leave the later entries out.
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start", "inner end",
                                               "outer after inner", "inner start"}));
    world.StepFrames(1);
    EXPECT_EQ(steps.back(), "outer end");
}

TEST_F(RoutineTest, DeactivationAndDestructionStopOwnedRoutines) {
    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await Wait::NextFrame{};
        }
    };
    RoutineHandle handle = host->StartRoutine(forever());
    world.StepFrames(2);
    // One tick from the start itself and one from each of the two frames.
    EXPECT_EQ(ticks, 3);
    // Deactivating ends the routine instead of pausing it: the handle reports that at once, before
    // another frame is stepped.
    object.SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    world.StepFrames(2);
    EXPECT_EQ(ticks, 3);

    object.SetActive(true);
    handle = host->StartRoutine(forever());
    world.Destroy(object);
    world.StepFrames(2);
    // The handle can still be asked after the object that owned the routine is destroyed.
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopByHandleStopAllAndStopFromInside) {
    int a = 0;
    int b = 0;
    // The counter comes in as a reference parameter and nothing is captured, so one closure can
    // start both routines.
    auto count = [](int& counter) -> Routine {
        for (;;) {
            ++counter;
            co_await Wait::NextFrame{};
        }
    };
    RoutineHandle first = host->StartRoutine(count(a));
    host->StartRoutine(count(b));
    host->StopRoutine(first);
    world.StepFrames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    host->StopAllRoutines();
    world.StepFrames(2);
    EXPECT_EQ(b, 3);

    auto selfStopping = [&]() -> Routine {
        co_await Wait::NextFrame{};
        host->StopAllRoutines();  // stops the routine that is running now
        // Stopping does not cut the running body short. It goes on to its next co_await and is not
        // resumed from there, so a ends at 1 and not 2.
        ++a;
        co_await Wait::NextFrame{};
        ++a;
    };
    a = 0;
    host->StartRoutine(selfStopping());
    world.StepFrames(3);
    EXPECT_EQ(a, 1);
}

TEST_F(RoutineTest, ResumeOrderIsStartOrder) {
    std::vector<int> order;
    auto tagged = [&](int id) -> Routine {
        co_await Wait::NextFrame{};
        order.push_back(id);
    };
    for (int id = 0; id < 4; ++id) {
        host->StartRoutine(tagged(id));
    }
    world.StepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnds) {
    LogCapture log;
    auto broken = []() -> Routine {
        // Waiting first moves the throw into StepFrames, which must log it and not let it escape.
        co_await Wait::NextFrame{};
        throw std::runtime_error("bad step");
    };
    RoutineHandle handle = host->StartRoutine(broken());
    world.StepFrames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine of Host failed: bad step"));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectWarns) {
    LogCapture log;
    object.SetActive(false);
    auto routine = []() -> Routine { co_return; };
    RoutineHandle handle = host->StartRoutine(routine());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace

namespace {

// A wait that, like a tween's, asks to be tested again after the tween step.
struct LateFlag {
    static constexpr bool kResumeAfterTweens = true;
    bool* open;
    bool KeepWaiting() const { return !*open; }
};

// Opens the flag in the tween step, as a tween completing would.
struct Opener : FrameSystem {
    bool* open;
    std::int64_t openOnFrame;
    World* world;
    void OnAfterRoutines() override {
        // This runs after the routine step, so on the opening frame the routine's first test still
        // finds the flag closed.
        if (world->time().frameCount() == openOnFrame) {
            *open = true;
        }
    }
};

TEST_F(RoutineTest, WaitsOnTweensResumeOnTheFrameTheyEndAndOthersTheNext) {
    bool lateOpen = false;
    bool plainOpen = false;
    auto opener = std::make_unique<Opener>();
    opener->open = &lateOpen;
    opener->openOnFrame = 3;
    opener->world = &world;
    world.AddSystem(std::move(opener));
    std::int64_t lateResumed = -1;
    auto late = [&]() -> Routine {
        co_await LateFlag{&lateOpen};
        lateResumed = world.time().frameCount();
        co_await Wait::NextFrame{};  // the usual rules again after the resume
        lateResumed = -lateResumed;
    };
    host->StartRoutine(late());
    // On frame 3 the routine step finds the flag closed, the opener sets it and the late test
    // resumes the routine. Without that second test the resume would fall on frame 4.
    world.StepFrames(3);
    EXPECT_EQ(lateResumed, 3);
    world.StepFrames(1);
    EXPECT_EQ(lateResumed, -3);

    // A plain custom wait is tested once per frame, in the routine step only.
    int tests = 0;
    auto plain = [&]() -> Routine {
        co_await Countdown{2, &tests};
        plainOpen = true;
    };
    host->StartRoutine(plain());
    // A second test within this frame would already bring the count to 2 and end the wait.
    world.StepFrames(1);
    EXPECT_EQ(tests, 1);
    world.StepFrames(1);
    EXPECT_EQ(tests, 2);
    EXPECT_TRUE(plainOpen);
}

}  // namespace
