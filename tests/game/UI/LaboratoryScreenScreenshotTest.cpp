#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ImageShiness.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRenderPass.hpp"
#include "game/UI/IngredientsSwitchWidget.hpp"
#include "game/UI/LaboratoryScreen.hpp"
#include "game/UI/LevelRoadElementsWidget.hpp"
#include "game/data/IngredientData.hpp"
#include "game/data/ResultPropertieBarInfluence.hpp"
#include "game/data/ScopedPlayerData.hpp"
#include "game/dummy/DummyAbilityScreen.hpp"
#include "game/laboratory/ButtonPlayLaboratory.hpp"
#include "game/publisher/LocalOrvelKit.hpp"
#include "game/publisher/Orvel.hpp"
#include "tests/game/support/ContentGlTest.hpp"
#include "tests/game/support/GameTexts.hpp"

using namespace splice;

namespace {

// The laboratory's screens from the real templates, drawn at 540x960 over a plain sky into
// /tmp/labui_*.png for looking at. Skips where no GL context can be made.
class LaboratoryScreenScreenshotTest : public test::ContentGlTest {
protected:
    LaboratoryScreenScreenshotTest() : ContentGlTest(0.05f) {}

    void SetUp() override {
        ContentGlTest::SetUp();
        if (!Ready()) {
            return;
        }
        std::string error;
        kit = CreateLocalKit(test::WithGameTexts(), error);
        ASSERT_TRUE(kit) << error;
        kit->changeLanguage(OrvelLanguage::English);
        Orvel::Install(kit.get());
        world->CreateGameObject("Camera").AddComponent<engine::Camera>()->backgroundColor = {
            0.72f, 0.88f, 0.97f, 1.0f};
        pass = engine::UiRenderPass::Attach(*world, *renderer);
        canvas = &world->CreateGameObject("UI");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
    }
    void TearDown() override {
        pass.reset();
        world.reset();
        Orvel::Install(nullptr);
        ContentGlTest::TearDown();
    }
    template <typename T>
    T* Build(const std::string& name) {
        const engine::Template* source = assets.FindTemplate(name);
        EXPECT_NE(source, nullptr) << name;
        engine::GameObject* root =
            source ? assets.Instantiate(*source, *world, &canvas->transform()) : nullptr;
        return root ? root->GetComponent<T>() : nullptr;
    }
    // Saves the frame and returns its pixels (top row first).
    std::vector<std::uint8_t> Shoot(const std::string& path) {
        world->StepFrames(1);
        std::string error;
        EXPECT_TRUE(engine::SaveScreenshot(*world, path, error)) << error;
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(renderer->CaptureFrame(rgba, width, height, error)) << error;
        return rgba;
    }
    std::array<int, 3> Pixel(const std::vector<std::uint8_t>& rgba, int x, int yFromBottom) const {
        const size_t i = (static_cast<size_t>(height - 1 - yFromBottom) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    ScopedPlayerData player;
    std::unique_ptr<LocalOrvelKit> kit;
    std::unique_ptr<engine::UiRenderPass> pass;
    engine::GameObject* canvas = nullptr;
    int width = 0;
    int height = 0;
};

TEST_F(LaboratoryScreenScreenshotTest, TheLaboratoryScreenWithItsRoadElementsAndSwitch) {
    player.data().level.SetValue(7);
    Orvel::gameConfig().roadElementsWidgetEnabled = 1;
    auto* road = Build<LevelRoadElementsWidget>("LevelRoadElementsWidget");
    auto* tabs = Build<IngredientsSwitchWidget>("IngredientsSwitchWidget");
    auto* screen = Build<LaboratoryScreen>("LaboratoryScreen");
    ASSERT_TRUE(road && tabs && screen);
    road->Show(true);
    const char* glyphs[] = {"RoadWidgetRoad", "RoadWidgetWall", "RoadWidgetHole", "RoadWidgetPool",
                            "RoadWidgetBrickWall"};
    std::vector<ElementOnRoadWidget*> elements;
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* made = assets.Instantiate(*road->ElementTemplate(), *world,
                                                      road->ElementsPanel()->transform());
        elements.push_back(made->GetComponent<ElementOnRoadWidget>());
        elements.back()->Initialize(RoadWidgetElement(static_cast<RoadSegmentType>(i),
                                                      assets.Find<engine::Texture>(glyphs[i])));
    }
    tabs->Show(true);
    screen->Show(true);
    screen->ButtonPlay()->ShowButton();
    screen->UndoButton()->Enable();
    world->RunFor(0.5);
    elements[1]->Complete();
    world->RunFor(0.5);

    const std::vector<std::uint8_t> rgba = Shoot("/tmp/labui_laboratory_screen.png");
    ASSERT_EQ(width, 540);
    // The play button's face, left of its icon: green.
    const auto face = Pixel(rgba, 180, 117);
    EXPECT_GT(face[1], face[0] + 40);
    EXPECT_GT(face[1], face[2] + 40);
    // The reset button, bottom left: orange.
    const auto reset = Pixel(rgba, 18 + 34, 75 + 36);
    EXPECT_GT(reset[0], reset[2] + 80);
    // The level label's back at the top: dark navy.
    const auto label = Pixel(rgba, 270 - 90, 960 - 28 - 30);
    EXPECT_LT(label[0], 90);
}

// The glint over PLAY, held still partway across: it brightens the face under it and, clipped to
// the button, leaves the sky above the button untouched where the slanted band would reach.
TEST_F(LaboratoryScreenScreenshotTest, ThePlayButtonsGlintBrightensItsFaceAndStaysOnIt) {
    auto* screen = Build<LaboratoryScreen>("LaboratoryScreen");
    ASSERT_TRUE(screen);
    screen->Show(true);
    screen->ButtonPlay()->ShowButton();
    engine::ImageShiness* glint = nullptr;
    for (auto* shine : screen->gameObject()->GetComponentsInChildren<engine::ImageShiness>()) {
        if (shine->gameObject()->name() == "PlayGlint") {
            glint = shine;
        }
    }
    ASSERT_NE(glint, nullptr);
    world->RunFor(0.5);
    glint->speed = 0.0f;
    // Held at s = 0.2: x = -xLimit + 0.4 xLimit, left of the icon, at full alpha.
    glint->speedCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.2f);
    glint->alphaCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    const std::vector<std::uint8_t> plain = Shoot("/tmp/labui_play_plain.png");
    glint->alphaCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    const std::vector<std::uint8_t> shining = Shoot("/tmp/labui_play_glint.png");
    ASSERT_EQ(plain.size(), shining.size());

    // Screen pixels (540 wide, half the canvas): the glint's centre column and the face's rows.
    const engine::RectTransform* band = glint->shinessRT.Get();
    const engine::UiRect bounds = band->ScreenRect();
    const int x = static_cast<int>(bounds.center().x);
    const int y = static_cast<int>(bounds.center().y);
    int brighter = 0;
    for (int dx = -12; dx <= 12; ++dx) {
        const auto before = Pixel(plain, x + dx, y);
        const auto after = Pixel(shining, x + dx, y);
        brighter = std::max(brighter,
                            (after[0] + after[1] + after[2]) - (before[0] + before[1] + before[2]));
    }
    EXPECT_GT(brighter, 90) << "no visible glint at " << x << "," << y;

    // Centred on the clip's left edge, half the band lies outside: the face just inside
    // brightens, the pixels just outside stay as they were.
    const engine::UiRect clip = glint->GetComponent<engine::RectTransform>()->ScreenRect();
    const float halfWidth = glint->GetComponent<engine::RectTransform>()->sizeDelta.x * 0.5f;
    const float edgeStep = (glint->xLimit - halfWidth) / (2.0f * glint->xLimit);
    glint->speedCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, edgeStep);
    const std::vector<std::uint8_t> straddling = Shoot("/tmp/labui_play_glint_edge.png");
    const int edge = static_cast<int>(clip.x);
    int inside = 0;
    for (int dx = 1; dx <= 10; ++dx) {
        const auto before = Pixel(plain, edge + dx, y);
        const auto after = Pixel(straddling, edge + dx, y);
        inside = std::max(inside,
                          (after[0] + after[1] + after[2]) - (before[0] + before[1] + before[2]));
        EXPECT_EQ(Pixel(plain, edge - 1 - dx, y), Pixel(straddling, edge - 1 - dx, y)) << dx;
    }
    EXPECT_GT(inside, 60);
}

TEST_F(LaboratoryScreenScreenshotTest, TheAbilityBarsPreviewingAGainAndALoss) {
    Orvel::gameConfig().roadElementsWidgetEnabled = 1;
    auto* screen = Build<LaboratoryScreen>("LaboratoryScreen");
    auto* bars = Build<DummyAbilityScreen>("DummyAbilityScreen");
    ASSERT_TRUE(screen && bars);
    screen->Show(true);
    bars->Show(true);
    IngredientData ingredient;
    for (RoadSegmentType kind : {RoadSegmentType::Road, RoadSegmentType::Wall,
                                 RoadSegmentType::Pool, RoadSegmentType::BrickWall}) {
        ingredient.propertyBarInflueces.push_back({kind, 0.2f});
    }
    bars->InitializeAbility(ingredient);
    ResultPropertieBarInfluence now(ResultPropertieBarInfluence::Influences{
        {{RoadSegmentType::Road, 0.2f}, {RoadSegmentType::Pool, 0.4f}}});
    bars->QuickUpgradeAbilityByType(now);
    ResultPropertieBarInfluence next(ResultPropertieBarInfluence::Influences{
        {{RoadSegmentType::Road, 0.6f}, {RoadSegmentType::Pool, 0.1f}}});
    bars->FutureInfluence(next);
    world->RunFor(0.5);
    const std::vector<std::uint8_t> rgba = Shoot("/tmp/labui_ability_bars.png");
    ASSERT_EQ(width, 540);
    // The panel fits its four bars: white just above the last one, sky below it.
    const auto panel = Pixel(rgba, 270, 960 - 98 - 4 * 37 - 10);
    const auto below = Pixel(rgba, 270, 960 - 98 - 4 * 37 - 40);
    EXPECT_GT(panel[0], 220);
    EXPECT_LT(below[0], 220);
}

TEST_F(LaboratoryScreenScreenshotTest, TheSwitchOnTheEpicTab) {
    auto* tabs = Build<IngredientsSwitchWidget>("IngredientsSwitchWidget");
    ASSERT_NE(tabs, nullptr);
    tabs->Show(true);
    // What the laboratory does on the epic tab: the stripe moves to the second half (its
    // panel's anchors), the epic tint shows (its image is set white) and the labels swap.
    auto* stripe = tabs->selectionImage->GetComponent<engine::RectTransform>();
    stripe->SetAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
    tabs->epicSelectionImage->color = {1.0f, 1.0f, 1.0f, 1.0f};
    tabs->commonButtonTMP->color = tabs->unselectedColor;
    tabs->epicButtonTMP->color = tabs->epicSelectedColor;
    world->RunFor(0.1);
    const std::vector<std::uint8_t> rgba = Shoot("/tmp/labui_switch_epic.png");
    ASSERT_EQ(width, 540);
    // The switch sits 300 px up; the epic half, away from its label, is purple.
    const auto epic = Pixel(rgba, 270 + 25, 960 - 196 - 29);  // the epic tab, left of its word
    EXPECT_GT(epic[2], epic[1] + 60);
    EXPECT_GT(epic[0], epic[1] + 20);
}

TEST_F(LaboratoryScreenScreenshotTest, TheLoadingCover) {
    auto* loading = Build<LoadingScreen>("LoadingScreen");
    ASSERT_NE(loading, nullptr);
    loading->Show(true);
    world->RunFor(0.3);
    const std::vector<std::uint8_t> rgba = Shoot("/tmp/labui_loading_screen.png");
    ASSERT_EQ(width, 540);
    const auto corner = Pixel(rgba, 10, 950);  // the bright cover, not the sky behind it
    EXPECT_GT(corner[0] + corner[1] + corner[2], 500);
}

}  // namespace
