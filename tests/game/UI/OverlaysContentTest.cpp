/*
 * Loads the authored overlays into a small interface and checks that their references are filled
 * in, that they start hidden and that taps reach the right controls. OverlaysContent does the
 * loading and building for both the fixture and the screenshot test, and UIScreens then hands out
 * the overlays by type. Taps go through the input system at screen positions, so hit testing is
 * covered together with the buttons. The last test renders each overlay and compares the pixels
 * with the camera's background colour. The config switch is process-wide state, which the fixture
 * puts back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/platform/DeviceServices.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderContent.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRenderPass.hpp"
#include "game/GameTypes.hpp"
#include "game/UI/PopupMessage.hpp"
#include "game/UI/TutorialHandMotion.hpp"
#include "game/UI/TutorialsScreen.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/data/ScopedPlayerData.hpp"
#include "game/publisher/Orvel.hpp"
#include "tests/engine/render/GlTestWindow.hpp"

using namespace splice;

namespace {

// The authored overlays instantiated under an interface root, as the main scene holds them.
class OverlaysContent {
public:
    explicit OverlaysContent(engine::World& world) {
        RegisterGameTypes();
        const auto content = std::filesystem::path(SPLICE_SOURCE_DIR) / "content";
        engine::SetRenderContentDirectory(content);
        engine::ContentReport report;
        assets.LoadFolder(content, report);
        previous = engine::AssetDatabase::Current();
        // The database is made current before the templates are instantiated, so lookups made
        // during the build go to this content.
        engine::AssetDatabase::SetCurrent(&assets);
        engine::GameObject& root = world.CreateGameObject("UI");
        // The root stays inactive until the overlays and UIScreens are in place, so that they come
        // alive together and not half built.
        root.SetActive(false);
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::GraphicRaycaster>();
        for (const char* name : {"TutorialsScreen", "SettingsScreen", "WidgetRateUs",
                                 "PopupMessage", "ConnectionCheker"}) {
            const engine::Template* source = assets.FindTemplate(name);
            // The names of failed templates are gathered, for example "SettingsScreen PopupMessage
            // ", because a constructor cannot use ASSERT. Callers check that the string is empty
            // before they rely on the overlays.
            if (!source || !assets.Instantiate(*source, world, &root.transform())) {
                missing += std::string(name) + " ";
            }
        }
        // Added after the overlays, which are then already children of the root when UIScreens
        // joins it.
        screens = root.AddComponent<UIScreens>();
        root.SetActive(true);
    }
    // Runs before the assets member is destroyed, so the current database never points at a dead
    // object.
    ~OverlaysContent() { engine::AssetDatabase::SetCurrent(previous); }

    engine::AssetDatabase assets;
    // Not owned; it is kept just to be restored.
    engine::AssetDatabase* previous = nullptr;
    UIScreens* screens = nullptr;
    std::string missing;
};

// Every hint the game asks for, with its hand and text.
template <typename T>
void ExpectHint(TutorialsScreen& tutorials) {
    // The same lines serve six hint types, so the type's name is attached to their failures.
    SCOPED_TRACE(engine::UnqualifiedTypeName(typeid(T)));
    T* hint = tutorials.GetTutorialScreen<T>();
    // A failed ASSERT leaves this helper but not the calling test, so the remaining hints are
    // still checked.
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->hand);
    EXPECT_TRUE(hint->infoPanel);
    // The template keyword is needed because the type of hand depends on T. Passing true makes the
    // search include inactive objects, as the hint is hidden at this point.
    EXPECT_NE(hint->hand->template GetComponentInChildren<TutorialHandMotion>(true), nullptr);
    EXPECT_FALSE(hint->gameObject()->activeSelf()) << "hidden until asked for";
}

class OverlaysContentTest : public ::testing::Test {
protected:
    ~OverlaysContentTest() override { Orvel::gameConfig().widgetInternetConnection = saved; }

    // Read when the fixture is constructed, before a test body can change the switch.
    const int saved = Orvel::gameConfig().widgetInternetConnection;
    ScopedPlayerData player;
    engine::World world{engine::WorldOptions{.seed = 1, .fixedFrameTime = 0.05f}};
    // Must stay below world, because members are built in order and this one creates its objects
    // in that world.
    OverlaysContent content{world};
};

TEST_F(OverlaysContentTest, TheAuthoredOverlaysAreCompleteAndStartHidden) {
    // Checked first, so a template that failed to load is reported by name and not as a null
    // pointer further down.
    ASSERT_TRUE(content.missing.empty()) << content.missing;
    auto* tutorials = content.screens->GetElement<TutorialsScreen>();
    ASSERT_NE(tutorials, nullptr);
    ExpectHint<TapToPlayTutorialScreen>(*tutorials);
    ExpectHint<TapOnIngredientTutorialScreen>(*tutorials);
    ExpectHint<SwipeIngredientsTutorialScreen>(*tutorials);
    ExpectHint<MoveInjectorTutorialScreen>(*tutorials);
    ExpectHint<TapOnScreenSideTutorialScreen>(*tutorials);
    ExpectHint<TapToHitTutorialScreen>(*tutorials);
    EXPECT_TRUE(tutorials->GetTutorialScreen<TapOnScreenSideTutorialScreen>()->sidesPanel);
    EXPECT_FALSE(tutorials->gameObject()->activeSelf());

    auto* rate = content.screens->GetElement<WidgetRateUs>();
    ASSERT_NE(rate, nullptr);
    ASSERT_EQ(rate->stars.size(), 5u);
    for (const auto& star : rate->stars) {
        ASSERT_TRUE(star);
        EXPECT_NE(star->Filled(), nullptr);
    }
    EXPECT_TRUE(rate->activeButton && rate->closeButton && rate->panelRate && rate->logoRT &&
                rate->logoTextRT && rate->rewardPanelRT);
    // rfind with position 0 can match only at the very start, so a result of 0 means the address
    // begins with this prefix.
    EXPECT_EQ(rate->storePageUrl.rfind("https://", 0), 0u);
    EXPECT_FALSE(rate->gameObject()->activeSelf());

    auto* popup = content.screens->GetElement<PopupMessage>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->panelNoConnect && popup->panelNoConnectOld && popup->buttonOk &&
                popup->buttonCloseOld);
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    auto* settings = content.screens->GetElement<SettingsScreen>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->group && settings->settingsButton && settings->exitSettingsButton &&
                settings->panelSettings);
    auto toggles = settings->gameObject()->GetComponentsInChildren<SettingsToggleButton>(true);
    ASSERT_EQ(toggles.size(), 3u);
    for (SettingsToggleButton* toggle : toggles) {
        EXPECT_TRUE(toggle->ImageOff && toggle->objectMove && toggle->circleOn &&
                    toggle->circleOff && toggle->ThisButton());
    }

    // Pictures reach their images.
    auto* hand = tutorials->GetTutorialScreen<TapToPlayTutorialScreen>()
                     ->hand->GetComponentInChildren<engine::Image>(true);
    ASSERT_NE(hand, nullptr);
    // The hand image was looked up while the hint was hidden; its texture is checked once the hint
    // is shown.
    tutorials->ShowTutorial<TapToPlayTutorialScreen>(true);
    EXPECT_NE(hand->sprite.texture, nullptr);
}

TEST_F(OverlaysContentTest, HintsDoNotCatchTheTapsMeantForTheGame) {
    auto* tutorials = content.screens->GetElement<TutorialsScreen>();
    ASSERT_NE(tutorials, nullptr);
    tutorials->ShowTutorial<TapOnIngredientTutorialScreen>(true);
    engine::Canvas* canvas = content.screens->Canvas();
    ASSERT_NE(canvas, nullptr);
    // The point is taken as fractions of the screen: on a canvas screen of 1000 by 2000 it would
    // be (500, 440).
    const engine::Vec2 centre = canvas->screenSize() * engine::Vec2(0.5f, 0.22f);
    EXPECT_EQ(canvas->Raycast(centre), nullptr) << "the hint lets the flask under it be tapped";
}

// The centre of a control on the screen.
engine::Vec2 CentreOf(const engine::Component& control) {
    // The control needs a RectTransform on its own object, as the result is used without a null
    // check. An area starting at (100, 200) with size (80, 40) gives (140, 220).
    const engine::UiRect area = control.GetComponent<engine::RectTransform>()->ScreenRect();
    return area.min() + area.size() * 0.5f;
}

TEST_F(OverlaysContentTest, FingerTapsReachTheStarsAndThePopupsButtons) {
    engine::InputSystem& input = engine::InputSystem::Of(world);
    auto* rate = content.screens->GetElement<WidgetRateUs>();
    std::vector<std::string> opened;
    // The opener is replaced so that the address is recorded and no browser starts. It is shared
    // by the whole class and captures a local by reference, so it is cleared again before this
    // test ends.
    WidgetRateUs::SetUrlOpener([&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    rate->Show(false);
    // The widget is given 2 s to finish appearing, because the taps aim at where its controls are
    // at that moment.
    world.RunFor(2.0);
    // Index 2 is the third star, hence the expected rating of 3.
    input.Tap(CentreOf(*rate->stars[2]), 0.05);
    world.RunFor(0.3);
    EXPECT_EQ(rate->Rating(), 3);
    input.Tap(CentreOf(*rate->activeButton), 0.05);
    world.RunFor(2.0);
    WidgetRateUs::SetUrlOpener({});
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_FALSE(rate->gameObject()->activeSelf());

    auto* popup = content.screens->GetElement<PopupMessage>();
    for (const int widgetSwitch : {1, 0}) {
        SCOPED_TRACE(widgetSwitch);
        // Set before Show, which picks the panel by this value.
        Orvel::gameConfig().widgetInternetConnection = widgetSwitch;
        popup->Show(false);
        world.RunFor(0.4);
        // The game is paused from here on, so both the tap and the closing have to work with a
        // time scale of 0.
        ASSERT_FLOAT_EQ(world.time().timeScale(), 0.0f);
        // The new panel's OK is the running checker's; the old panel closes by itself.
        engine::Button* close = widgetSwitch ? popup->buttonOk.Get() : popup->buttonCloseOld.Get();
        input.Tap(CentreOf(*close), 0.05);
        world.RunFor(0.5);
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(world.time().timeScale(), 1.0f);
    }
}

// Pictures of the overlays at phone size in /tmp/overlay_*.png, for looking at.
TEST(OverlaysScreenshotTest, SavesAPictureOfEachOverlay) {
    std::string error;
    std::unique_ptr<engine::Window> window = engine::test::MakeTestWindow(error);
    if (!window) {
        // A machine without a GL context skips the test, since no picture can be taken there.
        GTEST_SKIP() << "no GL context here: " << error;
    }
    ScopedPlayerData player;
    engine::World world{engine::WorldOptions{.seed = 1, .fixedFrameTime = 0.05f}};
    std::unique_ptr<engine::Renderer> renderer =
        engine::Renderer::Create(world, window.get(), error);
    ASSERT_TRUE(renderer) << error;
    // Ownership moves into the world, so the renderer pointer is empty afterwards and drawer is
    // used instead.
    engine::Renderer& drawer = world.AddSystem(std::move(renderer));
    std::unique_ptr<engine::UiRenderPass> pass = engine::UiRenderPass::Attach(world, drawer);
    engine::GameObject& cameraObject = world.CreateGameObject("Camera");
    auto* camera = cameraObject.AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    // In bytes this is about 140, 199 and 219 (0.55 * 255 = 140.25), the values the pixel
    // comparison looks for. Changing the colour means changing them too.
    camera->backgroundColor = {0.55f, 0.78f, 0.86f, 1.0f};
    OverlaysContent content(world);
    ASSERT_TRUE(content.missing.empty()) << content.missing;
    // Saves the picture and checks that the overlay covers a good part of the screen.
    auto shot = [&](const std::string& name) {
        world.StepFrames(2);
        std::vector<std::uint8_t> rgba;
        int width = 0;
        int height = 0;
        ASSERT_TRUE(drawer.CaptureFrame(rgba, width, height, error)) << error;
        size_t drawn = 0;
        // Four bytes make a pixel; a pixel counts as background when red, green and blue each lie
        // within 5 of the clear colour.
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            const bool background = std::abs(rgba[i] - 140) < 6 &&
                                    std::abs(rgba[i + 1] - 199) < 6 &&
                                    std::abs(rgba[i + 2] - 219) < 6;
            drawn += background ? 0 : 1;
        }
        // The size divided by 4 is the number of pixels, and 1 in 200 of them must differ. At 1080
        // by 1920 that is more than 10368 of 2073600 pixels.
        EXPECT_GT(drawn, rgba.size() / 4 / 200) << name << ": the overlay is not drawn";
        ASSERT_TRUE(drawer.SaveScreenshot("/tmp/overlay_" + name + ".png", error)) << error;
    };

    auto* tutorials = content.screens->GetElement<TutorialsScreen>();
    // The typed null pointer just carries the hint's type into the template lambda and is never
    // dereferenced.
    auto hint = [&]<typename T>(T*, const char* name) {
        // The previous hint is removed at once, so it cannot show up in the next picture.
        tutorials->HideTutorials(true);
        tutorials->ShowTutorial<T>(true);
        world.RunFor(0.5);
        shot(name);
    };
    hint(static_cast<TapToPlayTutorialScreen*>(nullptr), "tap_to_play");
    hint(static_cast<TapOnIngredientTutorialScreen*>(nullptr), "tap_ingredient");
    hint(static_cast<SwipeIngredientsTutorialScreen*>(nullptr), "swipe");
    hint(static_cast<MoveInjectorTutorialScreen*>(nullptr), "move_injector");
    hint(static_cast<TapOnScreenSideTutorialScreen*>(nullptr), "screen_side");
    hint(static_cast<TapToHitTutorialScreen*>(nullptr), "tap_to_hit");
    tutorials->Hide(true);

    auto* settings = content.screens->GetElement<SettingsScreen>();
    settings->Show(true);
    // Taken before ShowSettings, so the picture has the gear without the opened panel.
    shot("settings_gear");
    settings->ShowSettings();
    world.RunFor(0.5);
    shot("settings");
    settings->gameObject()->GetComponentInChildren<SoundBottonSettings>(true)->OnClick();
    // The half second gives the toggle time to reach its new look before the picture is taken.
    world.RunFor(0.5);
    shot("settings_sound_off");
    settings->Hide(true);

    auto* rate = content.screens->GetElement<WidgetRateUs>();
    rate->Show(false);
    world.RunFor(2.0);
    rate->SetRate(4);
    world.RunFor(0.5);
    shot("rate_us");
    rate->OnClose();
    world.RunFor(0.5);

    auto* popup = content.screens->GetElement<PopupMessage>();
    popup->Show(true);
    shot("popup");
    // The pop-up is hidden before the switch changes, because the panel is chosen when it is
    // shown.
    popup->HideWidget(true);
    Orvel::gameConfig().widgetInternetConnection = 0;
    popup->Show(true);
    shot("popup_old");
    popup->HideWidget(true);
    Orvel::gameConfig().widgetInternetConnection = 1;
}

}  // namespace
