/*
 * Drives the UI event system with synthetic presses, moves and releases and checks which object
 * receives which event, in which order. The fixture puts a button over a recording surface that
 * serves as the fallback for presses no control takes. Both write to one shared log, so a single
 * comparison shows the receivers, the order and that nobody else was told. The events go straight
 * into the event system and no frames are stepped between them.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.hpp"

using namespace engine;
using uitest::PointerRecorder;
using uitest::UiFixture;

namespace {

using Log = std::vector<std::string>;

class UiPointerTest : public ::testing::Test {
protected:
    // The button is 400x200 reference units, which the canvas scale of 0.5 turns into 200x100
    // pixels around the screen centre (270, 480). The surface object gets no graphic here; it is
    // reached as the fallback surface.
    UiPointerTest() {
        GameObject& surfaceObject =
            ui.world.CreateGameObject("surface", &ui.canvasObject->transform());
        surface = surfaceObject.AddComponent<PointerRecorder>("surface", &log);
        events().SetFallbackSurface(&surfaceObject);
        Image& buttonImage = ui.AddImage("button", nullptr, {400, 200});  // (170,430)-(370,530)
        button = buttonImage.gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this] { log.push_back("onClick"); });
    }
    UiEventSystem& events() { return ui.ui.events(); }
    // Press and release share one position, so a tap never travels far enough to start a drag.
    void Tap(Vec2 at) {
        events().PointerDown(at);
        events().PointerUp(at);
    }

    UiFixture ui;
    Log log;
    PointerRecorder* surface = nullptr;
    Button* button = nullptr;
    const Vec2 onButton{270, 480};
    const Vec2 offButton{50, 50};
};

TEST_F(UiPointerTest, AControlTakesTapsOverItAndTheSurfaceTheRest) {
    Tap(onButton);
    EXPECT_EQ(log, (Log{"onClick"}));
    log.clear();
    Tap(offButton);
    EXPECT_EQ(log, (Log{"surface.down", "surface.up", "surface.click"}));
}

// With blocksRaycasts off the button is no longer hit at all, so the press falls through to the
// surface.
TEST_F(UiPointerTest, AGroupThatDoesNotBlockRaycastsLetsTheTapThrough) {
    button->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap(onButton);
    EXPECT_EQ(log, (Log{"surface.down", "surface.up", "surface.click"}));
}

// Unlike a group that lets raycasts through, a non-interactable one still catches the tap and
// swallows it. The flag is read again for the next tap, so setting it back is enough to revive the
// button.
TEST_F(UiPointerTest, ANonInteractableGroupBlocksTheClickAndTheSurface) {
    button->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    Tap(onButton);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(button->IsInteractable());
    button->gameObject()->GetComponent<CanvasGroup>()->interactable = true;
    Tap(onButton);
    EXPECT_EQ(log, (Log{"onClick"}));
}

TEST_F(UiPointerTest, TheLaterSiblingIsOnTop) {
    Image& cover = ui.AddImage("cover", nullptr, {200, 200});
    cover.gameObject()->AddComponent<PointerRecorder>("cover", &log);
    Tap(onButton);
    EXPECT_EQ(log, (Log{"cover.down", "cover.up", "cover.click"}));
    log.clear();
    // Moving the cover to the front of the child list puts it beneath the button, which then wins
    // the same tap.
    cover.transform()->SetAsFirstSibling();
    Tap(onButton);
    EXPECT_EQ(log, (Log{"onClick"}));
}

// The label is the topmost hit but has no handler, so the click climbs to its parent. The pointer
// data keeps naming the label, the object really hit, and not the button that handled the event.
TEST_F(UiPointerTest, EventsBubbleFromALabelToItsButton) {
    Image& label = ui.AddImage("label", button->gameObject(), {100, 50});
    Tap(onButton);
    EXPECT_EQ(log, (Log{"onClick"}));
    EXPECT_EQ(events().pointer().pointerCurrentRaycast.Get(), label.gameObject());
}

// The surface under the release point stays silent too, because it never received the press.
TEST_F(UiPointerTest, ReleasingAwayFromThePressedControlIsNoClick) {
    events().PointerDown(onButton);
    EXPECT_TRUE(button->isPressed());
    events().PointerUp(offButton);
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(log.empty());
}

// Two separate switches are tried: the canvas raycaster and the event system itself. The surface
// belongs to the canvas here, so disabling the raycaster silences even the fallback.
TEST_F(UiPointerTest, SwitchedOffRoutingIgnoresEveryTapUntilSwitchedOn) {
    ui.raycaster->SetEnabled(false);
    Tap(onButton);
    Tap(offButton);
    EXPECT_TRUE(log.empty());
    ui.raycaster->SetEnabled(true);
    events().SetEnabled(false);
    Tap(offButton);
    EXPECT_TRUE(log.empty());
    events().SetEnabled(true);
    Tap(offButton);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(UiPointerTest, DragBeginsPastTheThresholdWithDeltasSinceTheLastEvent) {
    // 10 reference pixels are 5 screen pixels at half scale.
    EXPECT_FLOAT_EQ(events().DragThresholdPixels(), 5.0f);
    events().PointerDown({100, 100});
    events().PointerMove({104, 100});
    EXPECT_EQ(log, (Log{"surface.down"}));
    // The pointer is now about 6.1 pixels from the press, past the threshold of 5; the move before
    // had covered 4. The delta is (2, 1), counted from (104, 100) and not from the press at (100,
    // 100).
    events().PointerMove({106, 101});
    EXPECT_EQ(log, (Log{"surface.down", "surface.beginDrag", "surface.drag"}));
    EXPECT_EQ(surface->events.back().delta, Vec2(2, 1));
    events().PointerMove({116, 111});
    EXPECT_EQ(surface->events.back().delta, Vec2(10, 10));
    EXPECT_EQ(surface->events.back().pressPosition, Vec2(100, 100));
    EXPECT_EQ(surface->events.back().position, Vec2(116, 111));
    events().PointerUp({120, 111});  // the last bit of movement arrives as a drag first
    // The click still arrives after a drag because the object pressed and the object dragged are
    // the same, and endDrag comes last.
    EXPECT_EQ(log, (Log{"surface.down", "surface.beginDrag", "surface.drag", "surface.drag",
                        "surface.drag", "surface.up", "surface.click", "surface.endDrag"}));
    EXPECT_EQ(surface->events.back().delta, Vec2(4, 0));
    EXPECT_FALSE(events().isPointerDown());
}

// The button takes the press, so the panel logs no down. Once the panel takes the drag the button
// is released early, and coming back over it before letting go must not count as a click.
TEST_F(UiPointerTest, ADragTakenByAnotherObjectLetsThePressedButtonGo) {
    // The button sits on a dragged panel: a swipe starting on it drags the panel instead.
    GameObject& panel = ui.world.CreateGameObject("panel", &ui.canvasObject->transform());
    panel.AddComponent<RectTransform>()->Stretch();
    panel.AddComponent<PointerRecorder>("panel", &log);
    // The panel is stretched and the button keeps its own layout values, so it must still lie
    // under onButton for the press below.
    button->transform()->SetParent(&panel.transform(), false);
    events().PointerDown(onButton);
    EXPECT_TRUE(button->isPressed());
    events().PointerMove(onButton + Vec2(20, 0));
    EXPECT_FALSE(button->isPressed());
    events().PointerUp(onButton);
    EXPECT_EQ(log, (Log{"panel.beginDrag", "panel.drag", "panel.drag", "panel.endDrag"}));
}

TEST_F(UiPointerTest, AHandlerDestroyingItsObjectMidPressIsSafe) {
    GameObject& doomed = *ui.AddImage("doomed", nullptr, {100, 100}).gameObject();
    doomed.AddComponent<PointerRecorder>("doomed", &log);
    events().PointerDown(onButton);
    // Destroyed between press and move, so the event system is left with a press whose target is
    // gone. Neither the button underneath nor the surface may inherit the rest of the gesture.
    ui.world.DestroyImmediate(doomed);
    events().PointerMove(onButton + Vec2(30, 0));
    events().PointerUp(onButton);
    EXPECT_EQ(log, (Log{"doomed.down"}));
}

// The counterpart of a surface inside the canvas: this one hangs under no canvas, so the disabled
// raycaster does not silence it. It also replaces the fallback set by the fixture.
TEST_F(UiPointerTest, ASurfaceOutsideAnyCanvasStillGetsTaps) {
    GameObject& loose = ui.world.CreateGameObject("loose");
    auto* recorder = loose.AddComponent<PointerRecorder>("loose", &log);
    events().SetFallbackSurface(&loose);
    ui.raycaster->SetEnabled(false);
    Tap(onButton);
    EXPECT_EQ(recorder->events.size(), 3u);
}

}  // namespace
