/*
 * Tests the wheel's arithmetic and its spin life cycle on the rig built in code. One test repeats
 * spins and compares the final angle, duration and prize with formulas over the turn count and the
 * result. Another checks the segment geometry for several item counts. The last two cover an empty
 * wheel and a spin interrupted by hiding. Spins are random, so the tests read lastExtraTurns and
 * lastResult after RotateWheel and derive their expectations from those.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "FortuneWheelTestRig.hpp"
#include "game/progression/EdgeOutline2D.hpp"
#include "game/progression/FortuneCircleSegment.hpp"

using namespace splice;
using offertest::FortuneWheelRig;

namespace {

// Brings an angle into 0 to 360. std::fmod keeps the sign of its input, so -90 stays -90 and needs
// the added turn to become 270.
float Wrap360(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

// Shortest distance between two angles, in degrees.
float AngleGap(float a, float b) {
    const float gap = Wrap360(a - b);
    // For 350 and 10 the wrapped difference is 340, and the shorter way round is 20.
    return std::min(gap, 360.0f - gap);
}

TEST(FortuneWheelTest, SpinsEndOnTheFormulaAngleForEveryTurnCountAndSlice) {
    FortuneWheelRig rig(4);
    // Together with the checks after the loop, these sets show that 60 spins reach each turn count
    // from 5 to 9 and each of the four slices.
    std::set<int> turnsSeen;
    std::set<int> resultsSeen;
    for (int spin = 0; spin < 60; ++spin) {
        rig.wheel->UpdateSegments();  // every spin starts from 0, as the widget's Show does
        ASSERT_NEAR(AngleGap(rig.CenterAngle(), 0.0f), 0.0f, 1e-3f);
        rig.wheel->RotateWheel();
        const int turns = rig.wheel->lastExtraTurns();
        const int result = rig.wheel->lastResult();
        // A second call during a spin must neither draw new numbers nor start another spin.
        rig.wheel->RotateWheel();  // ignored while spinning
        ASSERT_EQ(rig.wheel->lastExtraTurns(), turns);
        ASSERT_EQ(rig.wheel->lastResult(), result);
        ASSERT_GE(turns, 5);
        ASSERT_LE(turns, 9);
        ASSERT_GE(result, 0);
        ASSERT_LT(result, 4);
        turnsSeen.insert(turns);
        resultsSeen.insert(result);

        std::vector<FortuneWheel::Storable*> prizes;
        const auto id = rig.wheel->OnFortuneWheelComplete.Subscribe(
            [&](FortuneWheel::Storable* p) { prizes.push_back(p); });
        int frames = 0;
        // The limit is 1000 frames, about 16.7 s, while the longest spin of 9 turns takes 7.8 s.
        // It only stops a wheel that never reports.
        while (prizes.empty() && frames < 1000) {
            rig.ui.world.StepFrames(1);
            ++frames;
        }
        // The callback refers to this pass's prizes vector, so it has to be removed before the
        // vector goes out of scope.
        rig.wheel->OnFortuneWheelComplete.Unsubscribe(id);
        ASSERT_EQ(prizes.size(), 1u);
        EXPECT_EQ(prizes[0], rig.items[static_cast<size_t>(result)].get());
        // For 5 turns and result 2 this is -(1800 + 90 * 1.5) = -1935, which wraps to 225 degrees.
        // The 0.5 puts the stop half a slice away from a slice boundary.
        const float expected = -(360.0f * turns + 90.0f * (result - 0.5f));
        EXPECT_FLOAT_EQ(FortuneWheel::FinalAngle(90.0f, result, turns), expected);
        // Compares modulo a full turn, since the transform's Euler angle need not keep the extra
        // turns.
        EXPECT_NEAR(AngleGap(rig.CenterAngle(), expected), 0.0f, 0.01f)
            << "t=" << turns << " r=" << result;
        // The spin lasts SpinDuration x t / 6, then 0.3 s before the prize is announced.
        const double seconds = frames / 60.0;
        // Six turns take 5.3 s, or 318 frames; the tolerance is two frames.
        EXPECT_NEAR(seconds, 5.0 * turns / 6.0 + 0.3, 2.0 / 60.0) << "t=" << turns;
    }
    EXPECT_EQ(turnsSeen, (std::set<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(resultsSeen, (std::set<int>{0, 1, 2, 3}));
}

TEST(FortuneWheelTest, SegmentOutlinesAndFillsFollowTheItemCount) {
    struct Case {
        int items;
        int totalMaxVertices;
        size_t points;
        bool centre;
    };
    // The outline has totalMaxVertices / items steps, rounded down but at least 1, plus one
    // closing arc point. Slices add the centre at both ends: three items give 16 + 1 + 2 = 19
    // points, and sixty give 0 raised to 1, so 4.
    const Case cases[] = {
        {4, 50, 12 + 1 + 2, true},  // 50 / 4 = 12 outline steps
        {1, 50, 50 + 1, false},     // one full circle: arc points only
        {3, 50, 16 + 1 + 2, true},
        {60, 50, 1 + 1 + 2, true},  // more items than points: each still gets its arc ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        FortuneWheelRig rig(c.items);
        // A non-zero offset makes sure it is added to each segment's rotation.
        rig.wheel->firstSegmentAngleOffset = 10.0f;
        rig.wheel->totalMaxVertices = c.totalMaxVertices;
        rig.wheel->UpdateSegments();
        ASSERT_EQ(rig.wheel->segments.size(), static_cast<size_t>(c.items));
        const float slice = 360.0f / c.items;
        for (int i = 0; i < c.items; ++i) {
            FortuneCircleSegment& segment = *rig.wheel->segments[static_cast<size_t>(i)];
            const std::vector<engine::Vec2>& points = segment.collider->points;
            ASSERT_EQ(points.size(), c.points);
            EXPECT_EQ(points.front() == engine::Vec2(0.0f), c.centre);
            EXPECT_EQ(points.back() == engine::Vec2(0.0f), c.centre);
            // A slice has the centre at index 0, so its arc starts at index 1. Each outline starts
            // straight up in the segment's own space, and only the segment's rotation puts it in
            // its place on the wheel.
            const engine::Vec2 arcStart = points[c.centre ? 1 : 0];
            EXPECT_NEAR(arcStart.x, 0.0f, 1e-3f);
            EXPECT_NEAR(arcStart.y, 400.0f, 1e-3f);  // half the wheel's width, straight up
            EXPECT_NEAR(segment.image->fillAmount, slice / 360.0f, 1e-5f);
            EXPECT_NEAR(AngleGap(segment.transform()->localEulerAngles().z, 10.0f + i * slice),
                        0.0f, 1e-3f);
            // The rig has three colours, which repeat: segment 3 takes colour 0 again.
            EXPECT_EQ(segment.image->color, rig.wheel->segmentColors[static_cast<size_t>(i) % 3]);
            EXPECT_EQ(segment.rectTransform->sizeDelta, engine::Vec2(800.0f));
        }
    }
}

TEST(FortuneWheelTest, AWheelWithoutItemsStaysEmptyAndNeverSpins) {
    FortuneWheelRig rig(0);
    rig.wheel->UpdateSegments();
    EXPECT_TRUE(rig.wheel->segments.empty());
    int prizes = 0;
    rig.wheel->OnFortuneWheelComplete.Subscribe([&](FortuneWheel::Storable*) { ++prizes; });
    rig.wheel->RotateWheel();
    // Longer than the longest spin of 7.8 s, so a prize from a mistaken spin would show up here.
    rig.ui.world.RunFor(10.0);
    EXPECT_EQ(prizes, 0);
    EXPECT_FALSE(rig.wheel->_spinning);
}

TEST(FortuneWheelTest, ASpinCutShortByHidingDoesNotLockTheWheel) {
    FortuneWheelRig rig(4);
    rig.wheel->RotateWheel();
    rig.ui.world.RunFor(1.0);
    ASSERT_TRUE(rig.wheel->_spinning);
    // Hiding the object ends the running spin before it can announce a prize, so the spinning flag
    // has to be cleared on this path too. Otherwise RotateWheel would go on ignoring calls.
    rig.root->SetActive(false);
    rig.root->SetActive(true);
    EXPECT_FALSE(rig.wheel->_spinning);
    int prizes = 0;
    rig.wheel->OnFortuneWheelComplete.Subscribe([&](FortuneWheel::Storable*) { ++prizes; });
    rig.wheel->RotateWheel();
    // 8 s covers even nine turns: 5 * 9 / 6 + 0.3 = 7.8 s. Exactly one prize shows that the
    // interrupted spin did not finish as well.
    rig.ui.world.RunFor(8.0);
    EXPECT_EQ(prizes, 1);
}

}  // namespace
