/*
 * Checks the branching road picture and the win screen that carries it, against the authored
 * content that a RoadmapRig loads. MakeRoad builds rows of linked forks; each turn then colours a
 * branch and moves a cursor up the tree, and the last turn raises the end circle's index and puts
 * the cursor back at the root. Genes can be laid on the end circles once the rows exist. The
 * screen adds timing on top: it announces that it is shown, opens its OK button and fades out when
 * that is clicked. Time moves only through the rig's Run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/ui/UiMaterial.hpp"
#include "tests/game/progression/RoadmapTestRig.hpp"
#include "tests/game/support/ContentSuite.hpp"

using namespace splice;
using roadmaptest::RoadmapRig;

namespace {

constexpr RoadDirection L = RoadDirection::Left;
constexpr RoadDirection R = RoadDirection::Right;

class RoadmapTest : public test::ContentSuite {
protected:
    // The returned roadmap belongs to the rig's world, so the rig has to stay alive for as long as
    // the reference is used.
    Roadmap& Picture(RoadmapRig& rig) { return *rig.winScreen->Roadmap(); }
};

TEST_F(RoadmapTest, TheTreeGrowsOneForkPerRowAndEachBranchLeadsToTheNextRowsFork) {
    RoadmapRig rig;
    Roadmap& roadmap = Picture(rig);
    roadmap.MakeRoad(3);
    ASSERT_EQ(roadmap.StrokeCount(), 3);
    for (int row = 0; row < 3; ++row) {
        const auto& forks = roadmap.roadStrokes[static_cast<size_t>(row)]->strokeElements;
        ASSERT_EQ(forks.size(), static_cast<size_t>(row + 1));
        for (size_t j = 0; j < forks.size(); ++j) {
            if (row < 2) {
                const auto& next =
                    roadmap.roadStrokes[static_cast<size_t>(row + 1)]->strokeElements;
                // Neighbouring forks share a successor: fork j leads left to fork j of the next
                // row and right to fork j + 1. In row 1, fork 0's right branch and fork 1's left
                // branch both arrive at fork 1 of row 2, which is why a row gains one fork and
                // does not double.
                EXPECT_EQ(forks[j]->leftConnectedElement.Get(), next[j].Get());
                EXPECT_EQ(forks[j]->rightConnectedElement.Get(), next[j + 1].Get());
                EXPECT_FALSE(forks[j]->topLeftCircle->gameObject()->activeSelf());
            } else {
                EXPECT_EQ(forks[j]->leftConnectedElement.Get(), nullptr);
                // One end circle per fork, and the last fork's right one: four in all.
                EXPECT_TRUE(forks[j]->topLeftCircle->gameObject()->activeSelf());
                EXPECT_EQ(forks[j]->topRightCircle->gameObject()->activeSelf(), j == 2);
                // A fork that hides its own right circle points to its right-hand neighbour
                // instead, whose left circle stands at the same end. With three forks, forks 0 and
                // 1 have such a neighbour and fork 2 has none.
                EXPECT_EQ(forks[j]->newTopRightCircle.Get(), j < 2 ? forks[j + 1].Get() : nullptr);
            }
        }
    }
    // The root is drawn at the bottom: the rows come last-first among their siblings.
    EXPECT_EQ(roadmap.roadStrokes[0]->transform()->GetSiblingIndex(), 2);

    roadmap.MakeRoad(2);
    // The children are counted after the world has run a little, so the old rows' objects need not
    // vanish inside MakeRoad itself.
    rig.Run(0.05);
    EXPECT_EQ(roadmap.StrokeCount(), 2);
    EXPECT_EQ(roadmap.strokeContainer->childCount(), 2u) << "the old rows are gone";
}

// The end circle a walk reaches is its number of right turns.
TEST_F(RoadmapTest, AWalkOfThreeTurnsEndsOnTheCircleOfItsRightTurnsAndStartsOverAtTheRoot) {
    RoadmapRig rig;
    Roadmap& roadmap = Picture(rig);
    struct Case {
        std::vector<RoadDirection> turns;
        int circle;
    };
    // Each right turn moves the walk one place to the right and each left turn keeps its place. L,
    // R, L visits forks 0, 0 and 1, then leaves by the left branch to circle 1; R, L, R visits 0,
    // 1 and 1 and leaves by the right branch to circle 2.
    const std::vector<Case> cases = {{{L, L, L}, 0}, {{L, L, R}, 1}, {{L, R, L}, 1},
                                     {{R, L, L}, 1}, {{L, R, R}, 2}, {{R, R, L}, 2},
                                     {{R, L, R}, 2}, {{R, R, R}, 3}};
    std::vector<int> reached;
    roadmap.OnRoadCompleted.Subscribe([&](int way) { reached.push_back(way); });
    for (const Case& walk : cases) {
        // Building the road again also drops the recorded walks; otherwise roadWays.front() below
        // would still hold the first case's turns.
        roadmap.MakeRoad(3);
        reached.clear();
        for (size_t i = 0; i < walk.turns.size(); ++i) {
            // Runs before each turn, so an event raised after the first or second turn fails here
            // and not just in the final count.
            EXPECT_TRUE(reached.empty());
            roadmap.UpdateRoadmapProgressColor(walk.turns[i], engine::Vec4(1.0f), true, true, true);
        }
        ASSERT_EQ(reached.size(), 1u);
        EXPECT_EQ(reached[0], walk.circle);
        EXPECT_EQ(roadmap.currentStrokeId, 0);
        EXPECT_EQ(roadmap.targetWayIndex, 0);
        EXPECT_EQ(roadmap.roadWays.front(), walk.turns);
    }

    // Drawing a list never raises it unless asked, and overlays completed walks from the root.
    reached.clear();
    roadmap.MakeRoad(3);
    // Five turns on a three-row road: R, R, R finishes one walk, the cursor returns to the root,
    // and L, L begins a second one that stops before row 2. That gives currentStrokeId 2.
    roadmap.UpdateRoadmapProgressColor({R, R, R, L, L}, engine::Vec4(0.5f), true, false);
    EXPECT_TRUE(reached.empty());
    EXPECT_EQ(roadmap.currentStrokeId, 2);
    float fill = 0.0f;
    RoadmapRig::BranchColor(roadmap, 2, 2, false, &fill);
    EXPECT_EQ(fill, 1.0f) << "the first walk's last branch";
    RoadmapRig::BranchColor(roadmap, 1, 0, true, &fill);
    EXPECT_EQ(fill, 1.0f) << "the second walk's second branch";
    // The second walk has reached this fork but not yet chosen a branch, so its left fill must
    // still be empty.
    RoadmapRig::BranchColor(roadmap, 2, 0, true, &fill);
    EXPECT_EQ(fill, 0.0f);
}

TEST_F(RoadmapTest, AnAnimatedTurnFillsTheBranchAndTheNextCircleOverHalfASecond) {
    RoadmapRig rig;
    Roadmap& roadmap = Picture(rig);
    rig.winScreen->Show(true);
    roadmap.MakeRoad(3);
    const engine::Vec4 yellow(1.0f, 0.8f, 0.2f, 1.0f);
    roadmap.UpdateRoadmapProgressColor(L, yellow, true, false, true);
    RoadmapElement& root = *roadmap.roadStrokes[0]->strokeElements[0];
    RoadmapElement& next = *roadmap.roadStrokes[1]->strokeElements[0];
    rig.Run(0.25);
    // Halfway through the half second the fill must be under way. The bounds are wide so that the
    // check does not depend on the exact curve or on how the time is cut into frames.
    EXPECT_GT(root.leftFillImage->fillAmount, 0.2f);
    EXPECT_LT(root.leftFillImage->fillAmount, 0.9f);
    EXPECT_EQ(root.leftFillImage->color, yellow);
    // The next circle takes its colour when the turn begins, before its own fill is complete.
    EXPECT_EQ(next.botFillCircleImage->color, yellow);
    EXPECT_TRUE(root.IsFilling());
    // Brings the total to 0.65 s, past the end of the animation, so the fills can be compared
    // exactly.
    rig.Run(0.4);
    EXPECT_EQ(root.leftFillImage->fillAmount, 1.0f);
    EXPECT_EQ(next.botFillCircleImage->fillAmount, 1.0f);
    EXPECT_EQ(root.rightFillImage->fillAmount, 0.0f);
    EXPECT_FALSE(root.IsFilling());
}

TEST_F(RoadmapTest, EndCirclesCarryOneGeneEachGreyUnlessOwnedAndTooFewGenesAreAnError) {
    RoadmapRig rig;
    Roadmap& roadmap = Picture(rig);
    roadmap.MakeRoad(3);
    {
        engine::LogCapture log;
        // Three rows end in four circles, so three genes are one short. The call has to refuse the
        // list and log the count, and the content of the genes does not matter here.
        std::vector<RoadEpicGene> three(3);
        EXPECT_FALSE(roadmap.InitializeEpicGenes(three));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "Not enought epic ingredient datas (3/4). Please add more epic "
                                 "ingredient datas."));
    }
    auto* rocket = engine::AssetDatabase::Current()->Find<IngredientData>("Rocket");
    auto* dragon = engine::AssetDatabase::Current()->Find<IngredientData>("Dragon");
    std::vector<RoadEpicGene> genes = {{rocket->sprite.Get(), rocket->outlineSprite.Get(), false},
                                       {dragon->sprite.Get(), nullptr, true},
                                       {rocket->sprite.Get(), nullptr, false},
                                       {dragon->sprite.Get(), nullptr, true}};
    ASSERT_TRUE(roadmap.InitializeEpicGenes(genes));
    const auto& last = roadmap.roadStrokes[2]->strokeElements;
    // Returns -1 when the icon has no material or the material lacks the value, so neither case
    // can pass for the 0 or 1 expected below.
    auto mask = [](engine::Image& icon) {
        return icon.material ? icon.material->GetFloat(RoadmapElement::kColorTextureMask, -1.0f)
                             : -1.0f;
    };
    // Listed from left to right in the order of the genes: the left icon of each fork, then the
    // right icon of the last one. Gene 1 therefore belongs to fork 1's left icon and not to fork
    // 0's right one, which must stay hidden.
    const std::vector<engine::Image*> icons = {
        last[0]->leftEpicGeneIcon.Get(), last[1]->leftEpicGeneIcon.Get(),
        last[2]->leftEpicGeneIcon.Get(), last[2]->rightEpicGeneIcon.Get()};
    for (size_t i = 0; i < icons.size(); ++i) {
        EXPECT_TRUE(icons[i]->gameObject()->activeSelf()) << i;
        EXPECT_EQ(mask(*icons[i]), genes[i].isCompleted ? 1.0f : 0.0f) << i;
        EXPECT_EQ(icons[i]->material->shader(), "ui_roadmap_icon");
    }
    EXPECT_FALSE(last[0]->rightEpicGeneIcon->gameObject()->activeSelf());
    EXPECT_NE(icons[0]->sprite.texture, nullptr);
}

// The OK button waits for whoever draws the turn, but never for ever; leaving fades the screen
// out, raises OnComplete once and ends Evaluating().
TEST_F(RoadmapTest, TheWinRoadmapsOkOpensAtTheLatestAfterItsFallbackAndLeavesOnce) {
    RoadmapRig rig;
    RoadmapScreen& screen = *rig.winScreen;
    int completed = 0;
    screen.OnComplete().Subscribe([&] { ++completed; });
    int showed = 0;
    // Having a subscriber is what makes the screen hold back its OK button. The handle is kept so
    // that the listener can be removed for the second half of the test.
    const auto listener = screen.OnScreenShowed.Subscribe([&] { ++showed; });
    screen.Show(false);
    EXPECT_TRUE(screen.IsEvaluating());
    rig.Run(0.9);
    EXPECT_EQ(showed, 1);
    EXPECT_FALSE(screen.IsOkButtonShown()) << "a listener is drawing the turn";
    // Nobody reports the turn as drawn, so the button can open here only through the fallback
    // time.
    rig.Run(RoadmapScreen::kOkButtonFallback);
    ASSERT_TRUE(screen.IsOkButtonShown());
    screen.okButton->onClick.Invoke();
    // The second click comes before any time has passed, while the screen is still leaving, and
    // must not raise OnComplete again.
    screen.okButton->onClick.Invoke();
    EXPECT_EQ(completed, 1);
    rig.Run(0.4);
    EXPECT_FALSE(screen.IsEvaluating());
    EXPECT_FALSE(screen.gameObject()->activeSelf());

    // With no listener left there is nothing to wait for, so 0.6 s must be enough without the
    // fallback.
    screen.OnScreenShowed.Unsubscribe(listener);
    screen.Show(true);
    rig.Run(0.6);
    EXPECT_TRUE(screen.IsOkButtonShown()) << "nobody listening: open once shown";
}

}  // namespace
