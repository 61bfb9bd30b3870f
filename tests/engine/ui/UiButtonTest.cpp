/*
 * Drives a Button with simulated pointer events and checks its click listeners and its visual
 * states. The fixture puts one button on the canvas; Tap sends a press and a release through the
 * event system, and tests watch the call log, the image tint or the scale.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.hpp"

using namespace engine;
using uitest::UiFixture;

namespace {

class UiButtonTest : public ::testing::Test {
protected:
    UiButtonTest() {
        image = &ui.AddImage("button", nullptr, {400, 200});
        button = image->gameObject()->AddComponent<Button>();
    }
    // The point is the centre of the 540 x 960 screen, where the button sits.
    void Tap() {
        ui.ui.events().PointerDown({270, 480});
        ui.ui.events().PointerUp({270, 480});
    }
    UiFixture ui;
    Image* image = nullptr;
    Button* button = nullptr;
    std::vector<std::string> calls;
};

TEST_F(UiButtonTest, ListenersAddedOrRemovedDuringAClickApplyFromTheNextClick) {
    // Declared first so the listener can capture it by reference; its real value exists only once
    // the second AddListener has returned.
    SubscriptionId second = 0;
    button->onClick.AddListener([&] {
        calls.push_back("first");
        button->onClick.RemoveListener(second);
        button->onClick.AddListener([&] { calls.push_back("added"); });
    });
    second = button->onClick.AddListener([&] { calls.push_back("second"); });
    Tap();
    // Removal works within the running click, so "second" is skipped, while "added" waits for the
    // next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(UiButtonTest, AListenerRemovingItselfAndAllOthersDuringAClick) {
    SubscriptionId self = 0;
    self = button->onClick.AddListener([&] {
        calls.push_back("once");
        button->onClick.RemoveListener(self);
    });
    button->onClick.AddListener([&] {
        calls.push_back("clearer");
        button->onClick.RemoveAllListeners();
    });
    button->onClick.AddListener([&] { calls.push_back("never"); });
    Tap();
    Tap();
    // RemoveAllListeners also stops the click in progress, so the third listener does not run.
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "clearer"}));
    EXPECT_TRUE(button->onClick.empty());
}

TEST_F(UiButtonTest, PressedAndDisabledLooks) {
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    ui.ui.events().PointerDown({270, 480});
    EXPECT_EQ(image->tint, button->pressedColor);
    EXPECT_EQ(ui.ui.BuildDrawList().vertices()[0].color, Vec4(0.5f, 0.5f, 0.5f, 1));
    ui.ui.events().PointerUp({270, 480});
    EXPECT_EQ(image->tint, button->normalColor);
    button->SetInteractable(false);
    EXPECT_EQ(image->tint, button->disabledColor);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Tap();
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiButtonTest, ScaleTransitionRestoresTheRestingScale) {
    button->transition = Button::Transition::Scale;
    button->pressedScale = 0.5f;
    button->transform()->SetLocalScale({2, 2, 1});
    ui.ui.events().PointerDown({270, 480});
    // The pressed scale multiplies the resting one on all three axes: (2, 2, 1) * 0.5. Release
    // must bring back (2, 2, 1), not a scale of 1.
    EXPECT_EQ(button->transform()->localScale(), Vec3(1, 1, 0.5f));
    ui.ui.events().PointerUp({270, 480});
    EXPECT_EQ(button->transform()->localScale(), Vec3(2, 2, 1));
}

}  // namespace
