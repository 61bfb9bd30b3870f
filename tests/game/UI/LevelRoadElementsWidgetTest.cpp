/*
 * Checks the road element's scale tweens and colours, the widget that holds such elements in a
 * row, and the label with the player's level. Elements come from their template through the
 * fixture's Build, and the tests sample the scale at chosen moments to tell the phases of a tween
 * apart. The widget's visibility depends on a config value that is set before Show, and the label
 * takes its text when its object is enabled.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/UI/LevelRoadElementsWidget.hpp"
#include "game/UI/RowLayout.hpp"
#include "tests/game/UI/LaboratoryScreensFixture.hpp"

using namespace splice;

namespace {

class LevelRoadElementsWidgetTest : public labtest::LaboratoryScreensFixture {
protected:
    // Returns an element whose grow-in has just begun: its scale is 0 until frames are run.
    // Callers that want to watch a later bounce must first wait for the grow-in to end.
    ElementOnRoadWidget* Element(RoadSegmentType type) {
        ElementOnRoadWidget* element = Build<ElementOnRoadWidget>("ElementOnRoadWidget");
        engine::Texture* glyph = database->Find<engine::Texture>("RoadWidgetWall");
        EXPECT_NE(glyph, nullptr);
        element->Initialize(RoadWidgetElement(type, glyph));
        return element;
    }
    static float Scale(const ElementOnRoadWidget& element) {
        return element.transform()->localScale().x;
    }
};

TEST_F(LevelRoadElementsWidgetTest, AnElementGrowsInWithItsGlyphInTheNotCompleteColours) {
    ElementOnRoadWidget* element = Element(RoadSegmentType::Wall);
    EXPECT_EQ(element->RoadSegmentType, RoadSegmentType::Wall);
    EXPECT_FLOAT_EQ(Scale(*element), 0.0f);
    EXPECT_NE(element->elementImage->sprite.texture, nullptr);
    EXPECT_EQ(element->elementImage->color, element->roadSegmentNotCompleteColor);
    EXPECT_EQ(element->elementBackImage->color, element->roadSegmentNotCompleteBackColor);
    RunFor(0.32f);
    EXPECT_NEAR(Scale(*element), 1.0f, 1e-4f);
}

TEST_F(LevelRoadElementsWidgetTest, AnElementWithoutAGlyphShowsItsPlainBack) {
    ElementOnRoadWidget* element = Build<ElementOnRoadWidget>("ElementOnRoadWidget");
    // A null glyph is accepted: the image keeps no texture and the grow-in runs as usual.
    element->Initialize(RoadWidgetElement(RoadSegmentType::Hole, nullptr));
    EXPECT_EQ(element->elementImage->sprite.texture, nullptr);
    RunFor(0.32f);
    EXPECT_NEAR(Scale(*element), 1.0f, 1e-4f);
}

TEST_F(LevelRoadElementsWidgetTest, CompleteAndNoCompleteBounceToTheirOwnRestingScales) {
    // settle is the scale the bounce comes to rest at, and settleDuration the seconds it takes to
    // get there from the 1.1 peak.
    struct Case {
        bool complete;
        float settle;
        float settleDuration;
    };
    // NoComplete on an element that was never completed still plays its bounce.
    for (const Case c : {Case{true, 0.85f, 0.2f}, Case{false, 1.0f, 0.3f}}) {
        ElementOnRoadWidget* element = Element(RoadSegmentType::Pool);
        // 0.4 s outlasts the grow-in, so from here on the bounce alone moves the scale.
        RunFor(0.4f);
        c.complete ? element->Complete() : element->NoComplete();
        const engine::Vec4 back = c.complete ? element->roadSegmentCompleteBackColor
                                             : element->roadSegmentNotCompleteBackColor;
        EXPECT_EQ(element->elementBackImage->color, back);
        EXPECT_EQ(element->elementImage->color, c.complete ? element->roadSegmentCompleteColor
                                                           : element->roadSegmentNotCompleteColor);
        // The first leg of the bounce lasts 0.1 s, which is 5 frames, and ends at the 1.1 peak in
        // both cases.
        RunFor(0.1f);
        EXPECT_NEAR(Scale(*element), 1.1f, 0.01f) << c.complete;
        // Half way through the second leg the scale must still be off its target, which catches a
        // settle that is too quick. For Complete that is 0.1 s of 0.2 s; the next run adds the
        // other 0.1 s and 0.04 s to spare, 7 frames in all.
        RunFor(c.settleDuration * 0.5f);
        EXPECT_GT(std::abs(Scale(*element) - c.settle), 0.01f) << c.complete;
        RunFor(c.settleDuration * 0.5f + 0.04f);
        EXPECT_NEAR(Scale(*element), c.settle, 1e-4f) << c.complete;
    }
}

TEST_F(LevelRoadElementsWidgetTest, ANewBounceReplacesTheRunningOne) {
    ElementOnRoadWidget* element = Element(RoadSegmentType::Road);
    RunFor(0.4f);
    element->Complete();
    // The second call lands inside the 0.1 s rise of the first. If the first bounce went on, the
    // element could end at 0.85 instead of 1.0.
    RunFor(0.05f);
    element->NoComplete();
    RunFor(0.5f);
    EXPECT_NEAR(Scale(*element), 1.0f, 1e-4f);
}

TEST_F(LevelRoadElementsWidgetTest, ShowActivatesTheWidgetOnlyWhileTheSwitchIsOn) {
    for (const int switchValue : {0, 1}) {
        // The switch is set before the widget is built and shown, because Show decides by it
        // whether to activate the object.
        Orvel::gameConfig().roadElementsWidgetEnabled = switchValue;
        LevelRoadElementsWidget* widget = Build<LevelRoadElementsWidget>("LevelRoadElementsWidget");
        widget->Hide(true);
        widget->Show(false);
        RunFor(0.32f);
        EXPECT_EQ(widget->gameObject()->activeSelf(), switchValue > 0) << switchValue;
        // With the switch at 0 the alpha still ends at 1 on an inactive object, so alpha alone
        // does not tell whether the widget is visible.
        EXPECT_FLOAT_EQ(widget->GetComponent<engine::CanvasGroup>()->alpha, 1.0f) << switchValue;
        widget->Hide(false);
        RunFor(0.32f);
        EXPECT_FALSE(widget->gameObject()->activeSelf());
    }
}

TEST_F(LevelRoadElementsWidgetTest, ElementsBuiltFromTheWidgetsTemplateLineUpInItsPanel) {
    Orvel::gameConfig().roadElementsWidgetEnabled = 1;
    LevelRoadElementsWidget* widget = Build<LevelRoadElementsWidget>("LevelRoadElementsWidget");
    ASSERT_NE(widget->ElementTemplate(), nullptr);
    ASSERT_NE(widget->ElementsPanel(), nullptr);
    widget->Show(true);
    std::vector<engine::RectTransform*> rects;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* element = database->Instantiate(*widget->ElementTemplate(), *world,
                                                            widget->ElementsPanel()->transform());
        ASSERT_NE(element->GetComponent<ElementOnRoadWidget>(), nullptr);
        rects.push_back(element->GetComponent<engine::RectTransform>());
    }
    // The positions are read after a frame has run, giving the panel's layout the chance to place
    // its new children.
    world->StepFrames(1);
    const float width = rects[0]->sizeDelta.x;
    // A centred row of three has its middle element at 0 and the outer two mirrored. With a width
    // of 100 and a gap of 10 they would stand at -110, 0 and 110, and the step of 110 exceeds the
    // width.
    EXPECT_FLOAT_EQ(rects[1]->anchoredPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(rects[0]->anchoredPosition.x, -rects[2]->anchoredPosition.x);
    EXPECT_GT(rects[2]->anchoredPosition.x - rects[1]->anchoredPosition.x, width);
}

TEST_F(LevelRoadElementsWidgetTest, TheLevelLabelShowsTheStoredLevelEachTimeItIsEnabled) {
    // The laboratory screen carries the label.
    engine::GameObject* screen = Build<engine::RectTransform>("LaboratoryScreen")->gameObject();
    LevelCounterDisplay* counter = screen->GetComponentInChildren<LevelCounterDisplay>(true);
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(counter->_levelNumberDisplay.Get(), nullptr);
    EXPECT_EQ(counter->_levelNumberDisplay->text, "1");  // the very first start

    player.data().level.SetValue(12);
    // The object is switched off and on because enabling is what makes the label read the stored
    // level.
    counter->gameObject()->SetActive(false);
    counter->gameObject()->SetActive(true);
    EXPECT_EQ(counter->_levelNumberDisplay->text, "12");
}

TEST_F(LevelRoadElementsWidgetTest, ALevelCounterWithoutAnyLabelLogsInsteadOfFailing) {
    // The capture starts before the counter exists, so it also hears messages logged while the
    // component is being added.
    engine::LogCapture log;
    engine::GameObject& bare = world->CreateGameObject("Counter", &canvas->transform());
    bare.AddComponent<engine::RectTransform>();
    EXPECT_NE(bare.AddComponent<LevelCounterDisplay>(), nullptr);
    bare.SetActive(false);
    bare.SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no text label"));
}

}  // namespace
