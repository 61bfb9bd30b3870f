/*
 * Tests the panel that shows one bar for each road segment kind the ingredients influence. A bar
 * has two values: the fill, and a mask that marks where the upgrade colour begins. FutureInfluence
 * previews a change by moving one of them, and UpgradeAbilityByType commits it by bringing the
 * other to the same place, after which the bar leaves its upgrade process.
 * QuickUpgradeAbilityByType sets both at once without animation. The last test checks the mesh
 * that draws the two colours.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiMaterial.hpp"
#include "engine/ui/UiMesh.hpp"
#include "game/UI/AbilityBarImage.hpp"
#include "game/data/IngredientData.hpp"
#include "game/data/ResultPropertieBarInfluence.hpp"
#include "game/devtools/Localization/LocalizationWraper.hpp"
#include "game/dummy/DummyAbilityScreen.hpp"
#include "tests/game/UI/LaboratoryScreensFixture.hpp"

using namespace splice;
using Kind = RoadSegmentType;

namespace {

IngredientPropertieBarInfluence Influence(Kind kind, float value) {
    IngredientPropertieBarInfluence influence;
    influence.segmentType = kind;
    influence.barInfluence = value;
    return influence;
}

class DummyAbilityScreenTest : public labtest::LaboratoryScreensFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, because Build, the database and the kit belong to it.
        LaboratoryScreensFixture::SetUp();
        // The switch has to be on before Show, which otherwise leaves the panel inactive.
        Orvel::gameConfig().roadElementsWidgetEnabled = 1;
        screen = Build<DummyAbilityScreen>("DummyAbilityScreen");
        ASSERT_NE(screen, nullptr);
        screen->Show(true);
        // Wall appears in both ingredients on purpose: four influences must give three bars.
        first.propertyBarInflueces = {Influence(Kind::Road, 0.3f), Influence(Kind::Wall, 0.2f)};
        second.propertyBarInflueces = {Influence(Kind::Wall, 0.1f), Influence(Kind::Pool, 0.4f)};
        screen->InitializeAbility(first);
        screen->InitializeAbility(second);
    }
    // Works for Road, Wall and Pool, the kinds SetUp creates; another kind fails the check and has
    // no bar to return.
    DummyAbilityScreenElement& Bar(Kind kind) {
        DummyAbilityScreenElement* bar = screen->Ability(kind);
        EXPECT_NE(bar, nullptr);
        return *bar;
    }
    // One ingredient's worth of influences, as the laboratory computes them.
    static ResultPropertieBarInfluence Result(std::vector<IngredientPropertieBarInfluence> list) {
        // The list is wrapped as the single entry of an outer list.
        return ResultPropertieBarInfluence(ResultPropertieBarInfluence::Influences{list});
    }

    DummyAbilityScreen* screen = nullptr;
    IngredientData first;
    IngredientData second;
};

TEST_F(DummyAbilityScreenTest, OneBarPerInfluencedKindInFirstSeenOrderAtTheStartFill) {
    ASSERT_EQ(screen->AbilityElements().size(), 3u);
    // The first ingredient gives Road and Wall. The second repeats Wall, which adds nothing, and
    // then gives Pool.
    const Kind order[] = {Kind::Road, Kind::Wall, Kind::Pool};
    const char* captions[] = {"Run", "Climb", "Swim"};
    for (int i = 0; i < 3; ++i) {
        DummyAbilityScreenElement& bar = *screen->AbilityElements()[i];
        EXPECT_EQ(bar.SegmentType(), order[i]);
        EXPECT_EQ(bar.abilityNameTMP->text, captions[i]);
        // Bars begin at 0.25 whatever the influence values of the ingredients that created them.
        EXPECT_FLOAT_EQ(bar.FillAmount(), 0.25f);
        EXPECT_FLOAT_EQ(bar.MaterialMask(), 0.25f);
    }
    // Each bar draws with its own material.
    EXPECT_NE(Bar(Kind::Road).upgradeFillImage->material,
              Bar(Kind::Wall).upgradeFillImage->material);

    // The captions follow a language change.
    kit->changeLanguage(OrvelLanguage::German);
    LocalizationWraper::UpdateAllTexts();
    EXPECT_EQ(Bar(Kind::Wall).abilityNameTMP->text, "Klettern");
}

TEST_F(DummyAbilityScreenTest, AGainPreviewFillsAheadAndItsCommitSweepsTheBoundaryUp) {
    DummyAbilityScreenElement& road = Bar(Kind::Road);
    std::vector<bool> reports;
    road.OnProgressUpgradeComplete.Subscribe([&](bool state) { reports.push_back(state); });

    // The target is the start fill plus the influence: 0.25 + 0.5 = 0.75.
    screen->FutureInfluence(Result({Influence(Kind::Road, 0.5f)}));
    // About halfway through the preview. The bounds are wide so that the test does not depend on
    // the exact easing.
    RunFor(0.12f);
    EXPECT_GT(road.FillAmount(), 0.3f);
    EXPECT_LT(road.FillAmount(), 0.7f);
    RunFor(0.14f);
    EXPECT_NEAR(road.FillAmount(), 0.75f, 1e-4f);
    // A gain moves the fill and leaves the mask, so the stretch from 0.25 to 0.75 appears in the
    // increase colour.
    EXPECT_NEAR(road.MaterialMask(), 0.25f, 1e-4f);
    EXPECT_EQ(road.MaterialColor(), road.increaseColor);
    // A bar without an entry previews 0: it stays at the start fill.
    EXPECT_FLOAT_EQ(Bar(Kind::Pool).FillAmount(), 0.25f);

    // Marks the bar as upgrading and raises the first report, true. The commit clears the mark
    // itself when it ends, which raises false.
    road.SetUpgradeProcess(true);
    // The fill already stands at 0.75, so the commit moves only the mask, from 0.25 to 0.75 in
    // about half a second.
    screen->UpgradeAbilityByType(Result({Influence(Kind::Road, 0.5f)}));
    RunFor(0.25f);
    EXPECT_GT(road.MaterialMask(), 0.3f);
    EXPECT_TRUE(road.UpgradeProcess());
    RunFor(0.27f);
    EXPECT_NEAR(road.MaterialMask(), 0.75f, 1e-4f);
    // currentFill now holds the committed value, not just a previewed one.
    EXPECT_NEAR(road.currentFill, 0.75f, 1e-4f);
    EXPECT_FALSE(road.UpgradeProcess());
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
}

TEST_F(DummyAbilityScreenTest, ALossPreviewMarksTheLostPartAndItsCommitShrinksTheFill) {
    DummyAbilityScreenElement& wall = Bar(Kind::Wall);
    screen->FutureInfluence(Result({Influence(Kind::Wall, -0.1f)}));
    RunFor(0.26f);
    EXPECT_NEAR(wall.FillAmount(), 0.25f, 1e-4f);
    // A loss works the other way round: the fill stays at 0.25 and the mask drops to 0.25 - 0.1 =
    // 0.15, which leaves the lost part between them in the decrease colour.
    EXPECT_NEAR(wall.MaterialMask(), 0.15f, 1e-4f);
    EXPECT_EQ(wall.MaterialColor(), wall.decreaseColor);

    wall.SetUpgradeProcess(true);
    screen->UpgradeAbilityByType(Result({Influence(Kind::Wall, -0.1f)}));
    RunFor(0.52f);
    // The commit draws the fill back to the mask, so both end at 0.15.
    EXPECT_NEAR(wall.FillAmount(), 0.15f, 1e-4f);
    EXPECT_NEAR(wall.currentFill, 0.15f, 1e-4f);
    EXPECT_FALSE(wall.UpgradeProcess());
}

TEST_F(DummyAbilityScreenTest, PreviewsWaitWhileACommitRunsAndAQuickUpgradeJumps) {
    DummyAbilityScreenElement& pool = Bar(Kind::Pool);
    // No commit is started here; the mark alone is enough to hold previews back.
    pool.SetUpgradeProcess(true);
    screen->FutureInfluence(Result({Influence(Kind::Pool, 0.6f)}));
    // Longer than a preview takes, so an accepted one would have reached 0.25 + 0.6 = 0.85 by now.
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(pool.FillAmount(), 0.25f);

    // The jump is taken although the bar is still marked, and it shows without a frame being
    // stepped. The ignored preview leaves no trace: 0.25 + 0.4 = 0.65.
    screen->QuickUpgradeAbilityByType(Result({Influence(Kind::Pool, 0.4f)}));
    EXPECT_FLOAT_EQ(pool.FillAmount(), 0.65f);
    EXPECT_FLOAT_EQ(pool.MaterialMask(), 0.65f);
    EXPECT_FLOAT_EQ(Bar(Kind::Road).FillAmount(), 0.25f);  // no entry: back to the start
}

TEST_F(DummyAbilityScreenTest, ShowRebuildsTheBarsAndWithTheSwitchOffLeavesThePanelInactive) {
    screen->Hide(true);
    Orvel::gameConfig().roadElementsWidgetEnabled = 0;
    // Show drops the bars built in SetUp even though the switch keeps the panel inactive.
    screen->Show(false);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_TRUE(screen->AbilityElements().empty());
    // Bars can still be added to the inactive panel, here Wall and Pool.
    screen->InitializeAbility(second);
    EXPECT_EQ(screen->AbilityElements().size(), 2u);
    RunFor(0.32f);
    // The fade-in runs to its end although the object is inactive.
    EXPECT_FLOAT_EQ(screen->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);

    screen->Hide(false);
    RunFor(0.32f);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(screen->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
}

TEST_F(DummyAbilityScreenTest, ABarTemplateThatIsMissingOrWrongIsReportedAndBuildsNothing) {
    engine::LogCapture log;
    IngredientData hole;
    // Hole has no bar yet, so a new one would have to be built from the template.
    hole.propertyBarInflueces = {Influence(Kind::Hole, 0.2f)};
    screen->abilityTemplate = nullptr;
    screen->InitializeAbility(hole);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "abilityTemplate is not set"));
    // This template exists but lacks the element component, which is a different error from having
    // no template.
    screen->abilityTemplate = database->FindTemplate("ElementOnRoadWidget");
    screen->InitializeAbility(hole);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no DummyAbilityScreenElement"));
    EXPECT_EQ(screen->Ability(Kind::Hole), nullptr);
    // The three bars from SetUp survive both failed attempts.
    EXPECT_EQ(screen->AbilityElements().size(), 3u);
}

TEST(AbilityBarImageTest, DrawsThePartOfTheFillBeyondTheMaskInTheUpgradeColour) {
    AbilityBarImage bar;
    bar.type = engine::Image::Type::Filled;
    bar.fillMethod = engine::Image::FillMethod::Horizontal;
    bar.color = {0.0f, 0.0f, 1.0f, 1.0f};
    bar.fillAmount = 0.75f;
    // On a rect 100 wide, the fill of 0.75 ends at x = 75 and the mask of 0.25 puts the colour
    // change at x = 25.
    bar.MaterialInstance().SetFloat(AbilityBarImage::kUpgradeMask, 0.25f);
    bar.MaterialInstance().SetColor(AbilityBarImage::kUpgradeColor, {0.0f, 1.0f, 0.0f, 1.0f});
    engine::UiMesh mesh;
    const engine::UiRect rect{0.0f, 0.0f, 100.0f, 10.0f};
    bar.PopulateMesh(mesh, rect);
    // Two quads of four vertices: 0 to 3 in the bar's own colour from 0 to 25, and 4 to 7 in the
    // upgrade colour from 25 to 75.
    ASSERT_EQ(mesh.vertexCount(), 8u);
    EXPECT_EQ(mesh.vertices()[0].color, bar.color);
    EXPECT_FLOAT_EQ(mesh.vertices()[0].position.x, 0.0f);
    EXPECT_FLOAT_EQ(mesh.vertices()[2].position.x, 25.0f);
    EXPECT_EQ(mesh.vertices()[4].color, engine::Vec4(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(mesh.vertices()[4].position.x, 25.0f);
    EXPECT_FLOAT_EQ(mesh.vertices()[6].position.x, 75.0f);

    // A mask beyond the fill leaves nothing in the upgrade colour.
    bar.MaterialInstance().SetFloat(AbilityBarImage::kUpgradeMask, 0.9f);
    // Emptied so that the count below covers the second drawing alone.
    mesh.Clear();
    bar.PopulateMesh(mesh, rect);
    ASSERT_EQ(mesh.vertexCount(), 4u);
    // The base quad stops at the fill, x = 75, and not at the mask, which would be x = 90.
    EXPECT_FLOAT_EQ(mesh.vertices()[2].position.x, 75.0f);
}

}  // namespace
