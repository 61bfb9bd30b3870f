/*
 * Checks that a FilledLine draws its strokes as the Image on the same object says. Branch builds
 * one object holding both; the test writes the Image's fill, colour or type, steps the world one
 * frame so the change is taken up, then reads the resulting lines back from the line renderer.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UILineRenderer.hpp"
#include "game/UI/FilledLine.hpp"

using namespace engine;
using splice::FilledLine;

namespace {

struct Branch {
    World world;
    // Built from `world`, so `world` has to stay declared above it: members are initialised in
    // order of declaration.
    GameObject& object = world.CreateGameObject("branch");
    Image* image = nullptr;
    FilledLine* filled = nullptr;

    Branch() {
        object.AddComponent<RectTransform>();
        image = object.AddComponent<Image>();
        image->type = Image::Type::Filled;
        image->fillAmount = 0.0f;
        // Kept inactive until the strokes are set, so FilledLine first becomes active with its
        // data complete.
        object.SetActive(false);
        filled = object.AddComponent<FilledLine>();
        filled->strokes = {{{0, -100}, {-60, 80}}, {{0, -100}, {60, 80}}};
        object.SetActive(true);
    }
    const std::vector<UILineRenderer::Line>& drawn() const { return filled->line->Lines(); }
};

// The roadmap drives its branches through Image colour and fill; the strokes must follow both
// (cut from their start) while the Image itself stops drawing.
TEST(FilledLine, StrokesFollowTheImagesFillAndColourFromTheirStart) {
    Branch branch;
    ASSERT_NE(branch.filled->line.Get(), nullptr);
    EXPECT_FALSE(branch.image->enabled());
    EXPECT_TRUE(branch.drawn().empty());  // nothing filled yet: nothing drawn

    branch.image->fillAmount = 0.5f;
    branch.image->color = {1, 0.8f, 0.2f, 1};
    branch.world.StepFrames(1);
    ASSERT_EQ(branch.drawn().size(), 2u);
    EXPECT_EQ(branch.drawn()[0].start, Vec2(0, -100));
    // Half of the stroke from (0, -100) to (-60, 80): the start plus half of (-60, 180) gives
    // (-30, -10).
    EXPECT_EQ(branch.drawn()[0].end, Vec2(-30, -10));
    EXPECT_EQ(branch.drawn()[1].end, Vec2(30, -10));
    EXPECT_EQ(branch.filled->line->color, branch.image->color);

    for (float bad : {2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        branch.image->fillAmount = bad;
        branch.world.StepFrames(1);
        // 2.0 counts as full, so both strokes are whole; NaN fails every comparison and must draw
        // nothing.
        const size_t expected = bad > 1.0f ? 2u : 0u;
        ASSERT_EQ(branch.drawn().size(), expected) << bad;
        if (expected) {
            EXPECT_EQ(branch.drawn()[1].end, Vec2(60, 80));
        }
    }

    // A plain (unfilled) picture draws its strokes whole.
    branch.image->type = Image::Type::Simple;
    branch.image->fillAmount = 0.0f;
    branch.world.StepFrames(1);
    EXPECT_EQ(branch.drawn().size(), 2u);
}

}  // namespace
