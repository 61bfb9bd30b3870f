/*
 * Tests the countdown widget by stepping the world through known times and sampling the labels'
 * text, alpha, scale and position. SetUp builds the widget and picks out the number label and the
 * two closing words, which the tests then read directly. Each test calls Show first, and the
 * counting tests follow it with StartCounting. The samples sit close to the expected changes, so
 * altering the widget's timings means moving them too.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/progression/CounterWidget.hpp"
#include "game/runner/RaceDecorFixture.hpp"

namespace splice::decortest {
namespace {

class CounterWidgetTest : public RaceDecorFixture {
protected:
    void SetUp() override {
        RaceDecorFixture::SetUp();
        counter = BuildUi<CounterWidget>("CounterWidget");
        Interface();
        ASSERT_NE(counter, nullptr);
        number = counter->counterTMP.Get();
        // The order of finalWords is part of the contract here: entry 0 is the Go word and entry 1
        // the Fight word.
        go = counter->finalWords[0].text.Get();
        fight = counter->finalWords[1].text.Get();
        ASSERT_TRUE(number && go && fight);
    }
    // The fourth colour component is the alpha.
    float Alpha(const engine::Text& label) const { return label.color.w; }
    // Compares centres, so a label and an anchor of different sizes still match when one is
    // centred on the other. The component's object must have a RectTransform.
    static glm::vec2 ScreenOf(const engine::Component& c) {
        return c.GetComponent<engine::RectTransform>()->ScreenRect().center();
    }

    CounterWidget* counter = nullptr;
    engine::Text* number = nullptr;
    engine::Text* go = nullptr;
    engine::Text* fight = nullptr;
};

TEST_F(CounterWidgetTest, ShowStartsTransparentWithTheWordsHidden) {
    EXPECT_FALSE(counter->gameObject()->activeSelf()) << "hidden by the screen manager";
    // Switched on beforehand so that the check after Show proves the word was actively hidden and
    // was not just inactive already.
    go->gameObject()->SetActive(true);
    counter->Show(true);
    EXPECT_TRUE(counter->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(counter->canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(go->gameObject()->activeSelf());
    EXPECT_FALSE(fight->gameObject()->activeSelf());
    // No frame runs between this call and the check, so Hide(true) has to take effect at once.
    counter->Hide(true);
    EXPECT_FALSE(counter->gameObject()->activeSelf());
}

TEST_F(CounterWidgetTest, CountingThreeShowsThreeTwoOneASecondApartThenTheGoWord) {
    counter->Show(true);
    counter->StartCounting(3, CounterWidget::WordType::Go, CounterWidget::AnchorType::Center);
    // The group jumps from alpha 0 to 1 within StartCounting, before any frame has run; the
    // gradual fade is on the number label itself.
    EXPECT_FLOAT_EQ(counter->canvasGroup->alpha, 1.0f);
    EXPECT_EQ(number->text, "3");
    // Anchor 1 belongs to AnchorType::Center and anchor 0, used in the fight test, to
    // AnchorType::Top.
    const glm::vec2 center = ScreenOf(*counter->anchors[1].anchorRT);
    EXPECT_NEAR(ScreenOf(*number).x, center.x, 0.5f);
    EXPECT_NEAR(ScreenOf(*number).y, center.y, 0.5f);

    // The first three steps add up to 0.1, 0.15 and 0.5 s: halfway through the fade-in, during the
    // pulse, and in the steady stretch between pulse and fade-out.
    RunFor(0.1f);
    EXPECT_GT(Alpha(*number), 0.0f);
    EXPECT_LT(Alpha(*number), 1.0f) << "fading in over 0.2 s";
    RunFor(0.05f);
    EXPECT_GT(number->transform()->localScale().x, 1.0f) << "pulsing";
    RunFor(0.35f);
    EXPECT_FLOAT_EQ(Alpha(*number), 1.0f);
    EXPECT_NEAR(number->transform()->localScale().x, 1.0f, 0.02f) << "the pulse is over";
    RunFor(0.38f);  // 0.88 s
    EXPECT_LT(Alpha(*number), 1.0f) << "fading out after 0.8 s";
    EXPECT_EQ(number->text, "3");

    RunFor(0.12f);  // 1.02 s
    EXPECT_EQ(number->text, "2");
    // From here on the samples come in pairs shortly before and shortly after a full second, which
    // pins each change to within a few hundredths.
    RunFor(0.94f);  // 1.96 s
    EXPECT_EQ(number->text, "2");
    RunFor(0.06f);  // 2.02 s
    EXPECT_EQ(number->text, "1");
    EXPECT_FALSE(go->gameObject()->activeSelf());
    EXPECT_TRUE(counter->IsCounting());

    RunFor(0.94f);  // 2.96 s
    EXPECT_FALSE(go->gameObject()->activeSelf());
    RunFor(0.06f);  // 3.02 s
    EXPECT_TRUE(go->gameObject()->activeSelf());
    EXPECT_FALSE(fight->gameObject()->activeSelf());
    // The word has only just appeared at this point, so code waiting on IsCounting goes on while
    // the word is still fading.
    EXPECT_FALSE(counter->IsCounting()) << "ends without waiting for the word";
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(Alpha(*go), 1.0f);
    RunFor(0.8f);
    // Checks the alpha only; whether the word's object is switched off afterwards is left open.
    EXPECT_FLOAT_EQ(Alpha(*go), 0.0f);
}

TEST_F(CounterWidgetTest, TheFightCountUsesItsOwnWordAndAnchor) {
    counter->Show(true);
    counter->StartCounting(2, CounterWidget::WordType::Fight, CounterWidget::AnchorType::Top);
    const glm::vec2 top = ScreenOf(*counter->anchors[0].anchorRT);
    // Only the height is compared, as that is what sets the Top anchor apart in this check.
    EXPECT_NEAR(ScreenOf(*number).y, top.y, 0.5f);
    EXPECT_EQ(number->text, "2");
    // A count from 2 shows two numbers of one second each, so the word is due after 2 s.
    RunFor(2.0f);
    EXPECT_TRUE(fight->gameObject()->activeSelf());
    EXPECT_FALSE(go->gameObject()->activeSelf());
}

}  // namespace
}  // namespace splice::decortest
