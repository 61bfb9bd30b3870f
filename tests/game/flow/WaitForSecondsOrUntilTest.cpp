/*
 * Checks a coroutine wait that ends once a predicate holds or a span of scaled game time has
 * passed, whichever comes first. The parameterised test awaits it in a routine on a world with
 * fixed frames; the other polls KeepWaiting by hand after each step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/World.hpp"
#include "game/flow/WaitForSecondsOrUntil.hpp"

using namespace engine;
using namespace splice;

namespace {

struct Host : Component {};

struct WaitCase {
    const char* name;
    int holdsFromFrame;  // the predicate holds from this frame on; 0 = never
    // At 0.1 s a frame, 0.5 s is up on frame 5, so a predicate true from frame 7 still ends on 5
    // after 5 tests.
    std::int64_t endFrame;
    int predicateTests;
};

class WaitForSecondsOrUntilTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitForSecondsOrUntilTest, EndsWhenThePredicateHoldsOrTheTimeIsUp) {
    const WaitCase& c = GetParam();
    World world{WorldOptions{.seed = 1, .fixedFrameTime = 0.1f}};
    Host* host = world.CreateGameObject("host").AddComponent<Host>();
    int tests = 0;
    std::int64_t endedOn = -1;
    // The coroutine reads its captures through this lambda object, so the object must outlive the
    // last resume.
    auto routine = [&]() -> Routine {
        co_await WaitForSecondsOrUntil(0.5f, [&] {
            ++tests;
            return c.holdsFromFrame > 0 && world.time().frameCount() >= c.holdsFromFrame;
        });
        endedOn = world.time().frameCount();
    };
    host->StartRoutine(routine());
    EXPECT_EQ(tests, 0) << "first tested on the frame after the wait began";
    world.StepFrames(10);
    EXPECT_EQ(endedOn, c.endFrame);
    EXPECT_EQ(tests, c.predicateTests);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitForSecondsOrUntilTest,
                         ::testing::Values(WaitCase{"NeverHoldsEndsWhenHalfASecondIsReached", 0, 5,
                                                    5},
                                           WaitCase{"AlreadyHoldsEndsAtTheFirstTest", 1, 1, 1},
                                           WaitCase{"HoldsBeforeTheTimeIsUp", 3, 3, 3},
                                           WaitCase{"HoldsOnlyAfterTheTimeIsUp", 7, 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaitForSecondsOrUntilTimeTest, CountsScaledFrameTime) {
    World world{WorldOptions{.seed = 1, .fixedFrameTime = 0.1f}};
    world.time().SetTimeScale(0.5f);
    WaitForSecondsOrUntil wait(0.5f, [] { return false; });
    int frames = 0;
    // At half speed a frame counts 0.05 s, so 0.5 s takes 10 frames. The cap of 100 ends the loop
    // if the wait never does.
    do {
        world.StepFrames(1);
        ++frames;
    } while (wait.KeepWaiting() && frames < 100);
    EXPECT_EQ(frames, 10);
}

}  // namespace
