/*
 * Tests the pop-up and its connection checker on a hierarchy built by hand, without loading
 * content. The pop-up fades in, then sets the world's time scale to 0, and hiding it brings the
 * scale back to 1. The checker looks at the device's offline flag, shows or hides the pop-up
 * accordingly and listens to its OK button. Tests set the config switch and the network first and
 * add the checker after that, since it acts at once. Both settings are global, and the destructor
 * resets them.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/platform/DeviceServices.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/PopupMessage.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/publisher/Orvel.hpp"

using namespace splice;
using engine::GameObject;

namespace {

// An interface root with the pop-up (inactive, as authored) and, on demand, the checker.
class PopupMessageTest : public ::testing::Test {
protected:
    PopupMessageTest() {
        root = &world.CreateGameObject("UI");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        GameObject& object = world.CreateGameObject("PopupMessage", &root->transform());
        // The object is inactive while its references are filled in, so the pop-up is first
        // activated with its panels and buttons set.
        object.SetActive(false);
        object.AddComponent<engine::RectTransform>()->Stretch();
        group = object.AddComponent<engine::CanvasGroup>();
        popup = object.AddComponent<PopupMessage>();
        popup->panelNoConnect = &Child("PanelNoConnect", object);
        popup->panelNoConnectOld = &Child("PanelNoConnectOld", object);
        popup->buttonOk = Child("Ok", *popup->panelNoConnect).AddComponent<engine::Button>();
        popup->buttonCloseOld =
            Child("CloseOld", *popup->panelNoConnectOld).AddComponent<engine::Button>();
        // Added once the pop-up is a child of the root, so UIScreens joins a complete hierarchy.
        root->AddComponent<UIScreens>();
    }
    ~PopupMessageTest() override {
        Orvel::gameConfig().widgetInternetConnection = savedSwitch;
        engine::DeviceServices::Get().SetOffline(false);
    }

    GameObject& Child(const char* name, GameObject& parent) {
        GameObject& child = world.CreateGameObject(name, &parent.transform());
        child.AddComponent<engine::RectTransform>();
        return child;
    }
    // The first check runs during this call, so the switch and the offline flag must be set
    // beforehand.
    ConnectionCheker* AddChecker() {
        GameObject& object = world.CreateGameObject("ConnectionCheker", &root->transform());
        return object.AddComponent<ConnectionCheker>();
    }
    float TimeScale() { return world.time().timeScale(); }
    bool Shown() const { return popup->gameObject()->activeSelf(); }
    void SetOffline(bool offline) { engine::DeviceServices::Get().SetOffline(offline); }

    // Taken before the test body runs, so the destructor can restore the value whatever the test
    // sets.
    const int savedSwitch = Orvel::gameConfig().widgetInternetConnection;
    engine::World world{engine::WorldOptions{.seed = 1, .fixedFrameTime = 0.05f}};
    GameObject* root = nullptr;
    engine::CanvasGroup* group = nullptr;
    PopupMessage* popup = nullptr;
};

TEST_F(PopupMessageTest, ThePopupPausesTheGameOnceFadedInAndHideWidgetResumesIt) {
    popup->Show(false);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(popup->transform()->GetSiblingIndex(),
              static_cast<int>(root->transform().childCount()) - 1)
        << "in front of its siblings";
    // Two frames of 0.05 s land inside the fade. The next 0.15 s bring the total to 0.25 s, when
    // the fade is over and the pause has begun.
    world.RunFor(0.1);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f) << "not paused while fading in";
    world.RunFor(0.15);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(TimeScale(), 0.0f);

    popup->HideWidget(false);
    // The time scale returns and IsShowing turns false at once, while the object stays active
    // until the fade-out is done.
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(popup->IsShowing());
    world.RunFor(0.35);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(PopupMessageTest, ThePopupFadesInEvenWhenShownAgainWhilePaused) {
    popup->Show(false);
    world.RunFor(0.3);
    // The pause has to be in place first, or the second Show would not be running at time scale 0.
    ASSERT_FLOAT_EQ(TimeScale(), 0.0f);
    popup->Show(false);
    world.RunFor(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "the fade runs on unscaled time";
}

TEST_F(PopupMessageTest, HidingAtOnceDuringTheFadeInNeverPausesTheGameAfterwards) {
    popup->Show("no_internet_connection_message");
    world.RunFor(0.1);
    popup->HideWidget(true);
    EXPECT_FALSE(Shown());
    // 0.5 s is well past the moment the pause would have come. A routine left running would stop
    // the game with no pop-up on screen to resume it.
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(popup->routine.IsRunning());
}

TEST_F(PopupMessageTest, TheSwitchChoosesThePanelAndTheOldPanelClosesThePopupItself) {
    // Both 1 and 2 select the new panel and 0 the old one, so the switch counts as on for values
    // other than 1 too.
    const struct {
        int widgetInternetConnection;
        bool newPanel;
    } cases[] = {{1, true}, {2, true}, {0, false}};
    for (const auto& c : cases) {
        Orvel::gameConfig().widgetInternetConnection = c.widgetInternetConnection;
        popup->Show(true);
        EXPECT_EQ(popup->panelNoConnect->activeSelf(), c.newPanel) << c.widgetInternetConnection;
        EXPECT_EQ(popup->panelNoConnectOld->activeSelf(), !c.newPanel);
        popup->HideWidget(true);
    }

    Orvel::gameConfig().widgetInternetConnection = 0;
    popup->Show(false);
    world.RunFor(0.3);
    ASSERT_FLOAT_EQ(TimeScale(), 0.0f);
    // There is no checker in this test, so the pop-up itself must answer the button.
    popup->buttonCloseOld->onClick.Invoke();
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    world.RunFor(0.35);
    EXPECT_FALSE(Shown());
}

TEST_F(PopupMessageTest, TheCheckerPausesBehindThePopupUntilOkIsTappedWithTheNetworkBack) {
    Orvel::gameConfig().widgetInternetConnection = 1;
    SetOffline(true);
    ConnectionCheker* checker = AddChecker();
    EXPECT_TRUE(Shown()) << "the first check runs at once";
    world.RunFor(0.3);
    ASSERT_FLOAT_EQ(TimeScale(), 0.0f);

    popup->buttonOk->onClick.Invoke();
    EXPECT_TRUE(Shown()) << "OK without a network changes nothing";
    EXPECT_FLOAT_EQ(TimeScale(), 0.0f);

    SetOffline(false);
    // 25 s would hold two waits of 10 s if the game were running. The pop-up staying up shows that
    // the network's return alone does not close it.
    world.RunFor(25.0);
    EXPECT_TRUE(Shown()) << "the 10 s game-time wait does not run while paused";
    popup->buttonOk->onClick.Invoke();
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);

    SetOffline(true);
    // 9 s fall short of the 10 s wait, and the further 1.5 s carry the time past it.
    world.RunFor(9.0);
    EXPECT_FALSE(Shown());
    world.RunFor(1.5);
    EXPECT_TRUE(Shown()) << "the next check, 10 s of game time later";

    checker->gameObject()->SetActive(false);
    EXPECT_EQ(popup->buttonOk->onClick.count(), 0u) << "a disabled checker stops listening";
}

TEST_F(PopupMessageTest, TheCheckerHidesThePopupWhenTheNetworkReturnsBeforeThePause) {
    Orvel::gameConfig().widgetInternetConnection = 1;
    ConnectionCheker* checker = AddChecker();
    EXPECT_FALSE(Shown());
    SetOffline(true);
    // The two checks follow each other without a frame between them, so the pop-up is hidden again
    // before its fade can reach the pause.
    checker->Check();
    EXPECT_TRUE(Shown());
    SetOffline(false);
    checker->Check();
    EXPECT_FALSE(Shown());
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

TEST_F(PopupMessageTest, WithTheSwitchAtZeroTheCheckerTurnsItselfOff) {
    Orvel::gameConfig().widgetInternetConnection = 0;
    // Being offline would normally bring up the pop-up, so its absence over 20 s, twice the wait,
    // is due to the switch.
    SetOffline(true);
    ConnectionCheker* checker = AddChecker();
    EXPECT_FALSE(checker->gameObject()->activeSelf());
    world.RunFor(20.0);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(popup->buttonOk->onClick.count(), 0u);
}

}  // namespace
