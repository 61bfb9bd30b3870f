/*
 * Plays the rating widget from its pop-in through star taps to its closing by either button, and
 * then shows it again. The fixture builds the panel, buttons and five stars by hand, wires them
 * into the widget's fields, and replaces the URL opener with one that records addresses. Tests act
 * through star clicks and button events, then run the world forward so that the animations can
 * finish. The opener is shared static state, so it is reset when each test ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/WidgetRateUs.hpp"

using namespace splice;
using engine::GameObject;

namespace {

class WidgetRateUsTest : public ::testing::Test {
protected:
    WidgetRateUsTest() {
        WidgetRateUs::SetUrlOpener([this](std::string_view url) {
            opened.emplace_back(url);
            return true;
        });
        object = &world.CreateGameObject("WidgetRateUs");
        // Kept inactive while the fields below are being wired; Show is what activates the object.
        object->SetActive(false);
        object->AddComponent<engine::RectTransform>()->Stretch();
        group = object->AddComponent<engine::CanvasGroup>();
        widget = object->AddComponent<WidgetRateUs>();
        widget->storePageUrl = "https://example.com/store/splice";
        GameObject& panel = Rect("Panel", *object);
        widget->panelRate = panel.GetComponent<engine::RectTransform>();
        widget->logoRT = Rect("Logo", panel).GetComponent<engine::RectTransform>();
        widget->logoTextRT = Rect("LogoText", panel).GetComponent<engine::RectTransform>();
        widget->rewardPanelRT = Rect("Reward", panel).GetComponent<engine::RectTransform>();
        widget->activeButton = Rect("Rate", panel).AddComponent<engine::Button>();
        widget->closeButton = Rect("Close", panel).AddComponent<engine::Button>();
        for (int i = 0; i < 5; ++i) {
            GameObject& star = Rect("Star" + std::to_string(i + 1), panel);
            star.AddComponent<engine::Image>();
            Rect("Filled", star).AddComponent<engine::Image>();
            widget->stars.emplace_back(star.AddComponent<StarsRateUsButton>());
        }
    }
    // The installed opener captures this fixture, so it must be replaced before the fixture is
    // gone, or a later call would reach a dead object.
    ~WidgetRateUsTest() override { WidgetRateUs::SetUrlOpener({}); }

    GameObject& Rect(const std::string& name, GameObject& parent) {
        GameObject& child = world.CreateGameObject(name, &parent.transform());
        child.AddComponent<engine::RectTransform>();
        return child;
    }
    // Stars are numbered from 1 as on screen, so Tap(3) clicks stars[2]. The number must be 1 to
    // 5, because the index is not checked.
    void Tap(int star) {
        engine::PointerEventData data;
        widget->stars[static_cast<size_t>(star - 1)]->OnPointerClick(data);
    }
    std::vector<bool> Filled() const {
        std::vector<bool> filled;
        for (const auto& star : widget->stars) {
            filled.push_back(star->Filled()->activeSelf());
        }
        return filled;
    }

    // Frames are 0.05 seconds long, so the short waits below cover only a few of them: 0.1 seconds
    // is about two frames.
    engine::World world{engine::WorldOptions{.seed = 1, .fixedFrameTime = 0.05f}};
    std::vector<std::string> opened;
    GameObject* object = nullptr;
    engine::CanvasGroup* group = nullptr;
    WidgetRateUs* widget = nullptr;
};

TEST_F(WidgetRateUsTest, ShowingPopsThePanelLogoAndStarsInEvenWhilePaused) {
    world.time().SetTimeScale(0.0f);
    widget->Show(false);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(Filled(), std::vector<bool>(5, false));
    // The last star starts at scale 0, so its later value of 1 can only come from the pop-in,
    // which has to run with game time stopped.
    EXPECT_FLOAT_EQ(widget->stars[4]->transform()->localScale().x, 0.0f);
    world.RunFor(2.0);
    EXPECT_FLOAT_EQ(widget->panelRate->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(widget->logoRT->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(widget->logoTextRT->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(widget->stars[4]->transform()->localScale().x, 1.0f);
}

TEST_F(WidgetRateUsTest, TheThirdStarFillsOneToThreeAndLaterTapsChangeNothing) {
    widget->Show(false);
    world.RunFor(2.0);
    Tap(3);
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(widget->Rating(), 3);
    world.RunFor(0.3);
    EXPECT_FLOAT_EQ(widget->stars[2]->transform()->localScale().x, 1.0f) << "bounces back";

    // One tap above and one below the chosen star: the first choice is locked, so the rating can
    // be neither raised nor lowered.
    Tap(5);
    Tap(1);
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(widget->Rating(), 3);
    EXPECT_TRUE(opened.empty()) << "a star alone opens nothing";
}

TEST_F(WidgetRateUsTest, TheRateButtonOpensTheStorePageOnceWithNoStarThenCloses) {
    widget->Show(false);
    world.RunFor(2.0);
    widget->activeButton->onClick.Invoke();
    // The second press arrives before any frame has passed, so the guard against opening the page
    // twice must take effect at once and not when the widget closes.
    widget->activeButton->onClick.Invoke();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/store/splice"}));
    world.RunFor(0.45);
    // Closing by this button has two stages: the reward panel has shrunk to 0 while the object is
    // still active, and only later does the whole widget fade and switch off.
    EXPECT_FLOAT_EQ(widget->rewardPanelRT->transform()->localScale().x, 0.0f);
    EXPECT_TRUE(object->activeSelf());
    world.RunFor(1.0);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    // The handlers are removed on closing, so that the next Show can add them again without
    // doubling them.
    EXPECT_EQ(widget->activeButton->onClick.count(), 0u);
    EXPECT_EQ(widget->closeButton->onClick.count(), 0u);
}

TEST_F(WidgetRateUsTest, TheCloseButtonScalesThePanelOutAndLeaves) {
    widget->Show(false);
    // Too early for the pop-in to have finished, so closing has to take over from a running
    // animation.
    world.RunFor(0.1);
    widget->closeButton->onClick.Invoke();
    world.RunFor(0.1);
    EXPECT_TRUE(object->activeSelf());
    // This brings the time since the press to 0.25 seconds, well short of the rate button's path,
    // which is still active after 0.45.
    world.RunFor(0.15);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_TRUE(opened.empty());
}

TEST_F(WidgetRateUsTest, ALaterShowStartsFresh) {
    widget->Show(false);
    world.RunFor(2.0);
    Tap(4);
    widget->activeButton->onClick.Invoke();
    world.RunFor(2.0);
    ASSERT_FALSE(object->activeSelf());

    widget->Show(false);
    world.RunFor(2.0);
    // The first closing left the group's alpha and the reward panel's scale at 0, so Show has to
    // restore both, along with the stars and the rating lock.
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(widget->rewardPanelRT->transform()->localScale().x, 1.0f);
    EXPECT_EQ(Filled(), std::vector<bool>(5, false));
    Tap(2);
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, false, false, false}));
    widget->activeButton->onClick.Invoke();
    // One opening for each show: the once-only guard is released when the widget is shown again.
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(widget->activeButton->onClick.count(), 1u) << "wired once, not once per show";
}

}  // namespace
