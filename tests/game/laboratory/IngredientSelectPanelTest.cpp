/*
 * Checks the highlight that marks the selected tab by reading the anchors of its RectTransform.
 * The panel sits on the same object as that RectTransform and first has to be given its tabs, from
 * whose number it works out one pair of anchors per index. ExpandAnchor then changes the selected
 * index at once and moves the anchors either immediately or over several frames, which the tests
 * play with fixed steps of 0.05 s.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/laboratory/IngredientSelectPanel.hpp"

using namespace splice;
using engine::Vec2;

namespace {

class IngredientSelectPanelTest : public ::testing::Test {
protected:
    IngredientSelectPanelTest() {
        engine::GameObject& object = world.CreateGameObject("Selection");
        stripe = object.AddComponent<engine::RectTransform>();
        panel = object.AddComponent<IngredientSelectPanel>();
    }

    // The tabs are bare objects without any layout, so the expected anchors follow from their
    // number and order alone.
    void Initialize(int tabs) {
        std::vector<engine::RectTransform*> objects;
        for (int i = 0; i < tabs; ++i) {
            objects.push_back(world.CreateGameObject("Tab").AddComponent<engine::RectTransform>());
        }
        panel->InitializeSelectableObjects(objects);
    }

    engine::World world{engine::WorldOptions{.seed = 1, .fixedFrameTime = 0.05f}};
    engine::RectTransform* stripe = nullptr;
    IngredientSelectPanel* panel = nullptr;
};

TEST_F(IngredientSelectPanelTest, GivesEachTabAnEqualVerticalStripe) {
    Initialize(4);
    ASSERT_EQ(panel->Selections().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(panel->Selections()[i].index, i);
        EXPECT_EQ(panel->Selections()[i].minAnchor, Vec2(i / 4.0f, 0.0f));
        EXPECT_EQ(panel->Selections()[i].maxAnchor, Vec2((i + 1) / 4.0f, 1.0f));
    }
    // With four tabs, index 2 spans 2/4 to 3/4 of the width; quarters are exact in binary, so
    // plain equality holds.
    panel->ExpandAnchor(2, true);
    EXPECT_EQ(stripe->anchorMin, Vec2(0.5f, 0.0f));
    EXPECT_EQ(stripe->anchorMax, Vec2(0.75f, 1.0f));
    EXPECT_EQ(panel->CurrentSelectionIndex(), 2);
    EXPECT_EQ(panel->RectTransform(), stripe);
}

// The edge on the side of the move goes first; the other follows after the side delay.
TEST_F(IngredientSelectPanelTest, AnAnimatedMoveSendsTheLeadingEdgeFirst) {
    struct Case {
        int from, to;
        bool maxLeads;
    };
    // Going from tab 0 to tab 1 moves the stripe from 0..0.5 to 0.5..1, so the right edge
    // (anchorMax) leads; going back, the left edge leads.
    for (const Case& c : {Case{0, 1, true}, Case{1, 0, false}}) {
        SCOPED_TRACE(c.to);
        Initialize(2);
        panel->ExpandAnchor(c.from, true);
        const Vec2 startMin = stripe->anchorMin;
        const Vec2 startMax = stripe->anchorMax;
        panel->ExpandAnchor(c.to, false);
        EXPECT_EQ(panel->CurrentSelectionIndex(), c.to);

        world.RunFor(0.15);  // within expandDuration, before the delayed edge starts
        const Vec2 leading = c.maxLeads ? stripe->anchorMax : stripe->anchorMin;
        const Vec2 trailing = c.maxLeads ? stripe->anchorMin : stripe->anchorMax;
        EXPECT_NE(leading, c.maxLeads ? startMax : startMin);
        EXPECT_EQ(trailing, c.maxLeads ? startMin : startMax);

        world.RunFor(0.3);  // delay 0.2 + duration 0.2 in all
        EXPECT_EQ(stripe->anchorMin, panel->Selections()[c.to].minAnchor);
        EXPECT_EQ(stripe->anchorMax, panel->Selections()[c.to].maxAnchor);
    }
}

TEST_F(IngredientSelectPanelTest, SameIndexEmptyListAndUnknownIndexDoNothing) {
    panel->ExpandAnchor(1, true);  // no selections yet
    EXPECT_EQ(stripe->anchorMin, Vec2(0.5f));
    Initialize(2);
    panel->ExpandAnchor(0, true);
    // Two tabs end at 0.5 and 1, so 0.3 belongs to neither, and the 0.5 s run below outlasts the
    // 0.4 s a full move takes.
    stripe->anchorMax = {0.3f, 1.0f};  // a hand-moved stripe shows any tween
    panel->ExpandAnchor(0, false);
    panel->ExpandAnchor(5, false);
    panel->ExpandAnchor(-1, true);
    world.RunFor(0.5);
    EXPECT_EQ(stripe->anchorMax, Vec2(0.3f, 1.0f));
    EXPECT_EQ(panel->CurrentSelectionIndex(), 0);
}

}  // namespace
