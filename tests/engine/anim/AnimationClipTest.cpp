/*
 * Checks keyframe data apart from an animator: clips are filled with keys and events, then sampled
 * or read back. Sampling goes through the static SampleTrack, which writes into a pose the caller
 * owns. Other tests look at the tidying a clip does on what was added, with LogCapture counting
 * the warnings. The last test pins the name hash used to look up states.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/AnimatorHash.hpp"
#include "engine/core/Log.hpp"
#include "engine/math/Quaternions.hpp"

using namespace engine;

namespace {

TEST(AnimationClipTest, SamplesKeysLinearlyAndHoldsPastTheEnds) {
    auto clip = AnimationClip::Create("Wave", 2.0f);
    clip->AddPositionKey("Hips", 0.0f, {0, 0, 0});
    clip->AddPositionKey("Hips", 2.0f, {4, 2, 0});
    clip->AddRotationKey("Hips", 0.0f, Quaternions::Euler(0, 0, 0));
    clip->AddRotationKey("Hips", 2.0f, Quaternions::Euler(0, 90, 0));
    // A lone key in the middle of the clip, so the sample times fall before, on and after it and
    // should give the same scale.
    clip->AddScaleKey("Hips", 1.0f, {2, 2, 2});
    ASSERT_EQ(clip->tracks().size(), 1u);
    const BoneTrack& track = clip->tracks()[0];

    struct Case {
        float time;
        glm::vec3 position;
        float yaw;
    };
    // Keys lie at 0 and 2 s, so -1 and 3 test the held ends. At 0.5 s a quarter of the way is
    // done: 4 and 2 become 1 and 0.5, and 90 degrees become 22.5.
    for (const Case& c : {Case{-1.0f, {0, 0, 0}, 0.0f}, Case{0.5f, {1, 0.5f, 0}, 22.5f},
                          Case{1.0f, {2, 1, 0}, 45.0f}, Case{3.0f, {4, 2, 0}, 90.0f}}) {
        BonePose pose;
        AnimationClip::SampleTrack(track, c.time, pose);
        EXPECT_NEAR(glm::distance(pose.position, c.position), 0.0f, 1e-5f) << c.time;
        EXPECT_NEAR(Quaternions::Angle(pose.rotation, Quaternions::Euler(0, c.yaw, 0)), 0.0f, 0.01f)
            << c.time;
        EXPECT_NEAR(pose.scale.x, 2.0f, 1e-6f);  // one key: constant
    }
}

TEST(AnimationClipTest, TrackWithoutKeysLeavesThatPartOfThePose) {
    // The rotation and scale lists are empty, so SampleTrack must leave the values the caller put
    // in the pose.
    BoneTrack track{"Hips", {{0.0f, {1, 2, 3}}}, {}, {}};
    BonePose pose;
    pose.rotation = Quaternions::Euler(10, 0, 0);
    pose.scale = {3, 3, 3};
    AnimationClip::SampleTrack(track, 0.5f, pose);
    EXPECT_EQ(pose.position, glm::vec3(1, 2, 3));
    EXPECT_NEAR(Quaternions::Angle(pose.rotation, Quaternions::Euler(10, 0, 0)), 0.0f, 1e-3f);
    EXPECT_EQ(pose.scale, glm::vec3(3, 3, 3));
}

TEST(AnimationClipTest, PrepareSortsKeysAndEventsDropsBadNumbersAndFindsTheLength) {
    LogCapture log;
    auto clip = AnimationClip::Create("Messy");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    clip->AddPositionKey("Hips", 1.5f, {3, 0, 0});
    clip->AddPositionKey("Hips", 0.5f, {1, 0, 0});
    clip->AddPositionKey("Hips", 1.0f, {nan, 0, 0});
    clip->AddEvent({0.9f, "Second", "", 0, 0, {}});
    clip->AddEvent({0.1f, "First", "", 0, 0, {}});
    clip->AddEvent({nan, "Broken", "", 0, 0, {}});

    EXPECT_FLOAT_EQ(clip->length(), 1.5f);  // no length given: the last key
    const auto& keys = clip->tracks()[0].position;
    // The NaN key at 1.0 is gone, and the other two come out as 0.5 then 1.5 although they were
    // added the other way round.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_FLOAT_EQ(keys[0].time, 0.5f);
    ASSERT_EQ(clip->events().size(), 2u);
    EXPECT_EQ(clip->events()[0].functionName, "First");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Messy'"));
    // Two bad entries went in, one key and one event, and two warnings come out.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(AnimationClipTest, EventsPastTheEndAreClampedToIt) {
    LogCapture log;
    auto clip = AnimationClip::Create("Short", 1.0f);
    clip->AddEvent({2.0f, "Late", "", 0, 0, {}});
    // The event is moved from 2.0 to 1.0 and kept, with a warning that names it.
    EXPECT_FLOAT_EQ(clip->events()[0].time, 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Late'"));
}

TEST(AnimatorHashTest, IsThirtyTwoBitFnv1a) {
    // Evaluated at compile time, so AnimatorNameHash has to stay constexpr. The hash is a signed
    // int, hence the casts of values above the int range.
    static_assert(AnimatorNameHash("") == static_cast<int>(2166136261u));
    EXPECT_EQ(AnimatorNameHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_EQ(AnimatorNameHash("foobar"), static_cast<int>(0xbf9cf968u));
    EXPECT_NE(AnimatorNameHash("Idle"), AnimatorNameHash("Base Layer.Idle"));
}

}  // namespace
