/*
 * Checks how the touch surface turns engine pointer input into InputHandler's static events: their
 * order, their data and who gets a tap. The fixture lays a full-screen surface under a button on a
 * 540 by 960 screen, feeds InputSystem and steps the world so that the input is handled. Raised
 * events are logged by name in calls. Those carrying pointer data also go to received and
 * dataWhenRaised, while the dive events don't, so an index into those two lists runs behind the
 * matching one in calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/laboratory/InputHandler.hpp"

using namespace splice;
using engine::GameObject;
using engine::PointerEventData;
using engine::Vec2;

namespace {

using Calls = std::vector<std::string>;

class InputHandlerTest : public ::testing::Test {
protected:
    InputHandlerTest() {
        engine::UiSystem::Of(world).SetScreenSize({540, 960});
        GameObject& root = world.CreateGameObject("Canvas");
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::GraphicRaycaster>();
        // The surface: a full-screen, see-through image, first under the canvas.
        GameObject& surface = world.CreateGameObject("InputHandler", &root.transform());
        surface.AddComponent<engine::RectTransform>()->Stretch();
        surface.AddComponent<engine::Image>()->color = {0, 0, 0, 0};
        handler = surface.AddComponent<InputHandler>();
        GameObject& buttonObject = world.CreateGameObject("Play", &root.transform());
        buttonObject.AddComponent<engine::RectTransform>()->sizeDelta = {200, 200};
        buttonObject.AddComponent<engine::Image>();
        button = buttonObject.AddComponent<engine::Button>();

        Listen(InputHandler::OnStartHold, "startHold");
        Listen(InputHandler::OnStopHold, "stopHold");
        Listen(InputHandler::OnBeginDragEvent, "beginDrag");
        Listen(InputHandler::OnDragEvent, "drag");
        Listen(InputHandler::OnEndDragEvent, "endDrag");
        Listen(InputHandler::OnClickEvent, "click");
        dive = InputHandler::OnDive.Subscribe(
            [this](bool down) { calls.push_back(down ? "dive(true)" : "dive(false)"); });
    }
    // The events are static and the handlers capture this, so a handler left subscribed would be
    // called in the next test with a destroyed fixture.
    ~InputHandlerTest() override {
        for (auto& [event, id] : subscriptions) {
            event->Unsubscribe(id);
        }
        InputHandler::OnDive.Unsubscribe(dive);
    }
    // The argument is copied because it is only a reference. InputHandler::data is kept as a bare
    // pointer, good for asking whether it was null at that moment but not for reading later.
    void Listen(InputHandler::PointerEvent& event, std::string name) {
        subscriptions.emplace_back(&event, event.Subscribe([this, name](const PointerEventData& d) {
            calls.push_back(name);
            received.push_back(d);
            dataWhenRaised.push_back(InputHandler::data);
        }));
    }

    engine::World world;
    // Must be declared after world, since members are initialised in order of declaration and this
    // one is taken from world.
    engine::InputSystem& input = engine::InputSystem::Of(world);
    InputHandler* handler = nullptr;
    engine::Button* button = nullptr;
    Calls calls;
    std::vector<PointerEventData> received;
    std::vector<const PointerEventData*> dataWhenRaised;
    std::vector<std::pair<InputHandler::PointerEvent*, engine::SubscriptionId>> subscriptions;
    engine::SubscriptionId dive = 0;
};

TEST_F(InputHandlerTest, ReRaisesTheFingersEventsClassWide) {
    input.Swipe({50, 50}, {150, 80}, 0.1, 2);
    world.RunFor(0.2);
    // A swipe that ends on the surface where it began still counts as a click, raised after
    // stopHold and before endDrag.
    EXPECT_EQ(calls, (Calls{"dive(true)", "startHold", "beginDrag", "drag", "drag", "dive(false)",
                            "stopHold", "click", "endDrag"}));
    EXPECT_EQ(received[0].position, Vec2(50, 50));
    // Index 3 is the second drag, after startHold, beginDrag and the first drag. Two steps over
    // (100, 30) give (50, 15) each.
    EXPECT_EQ(received[3].delta, Vec2(50, 15));
    EXPECT_EQ(received[3].pressPosition, Vec2(50, 50));
}

TEST_F(InputHandlerTest, DataFollowsTheFingerAndClearsBeforeStopHold) {
    EXPECT_EQ(InputHandler::data, nullptr);
    // Press and move are queued in the same frame, so the one step raises everything up to the
    // first drag.
    input.PointerDown({10, 10});
    input.PointerMove({40, 10});
    world.StepFrames(1);
    ASSERT_NE(InputHandler::data, nullptr);
    EXPECT_EQ(InputHandler::data->position, Vec2(40, 10));
    input.PointerUp({40, 10});
    world.StepFrames(1);
    EXPECT_EQ(InputHandler::data, nullptr);
    // Five calls come before stopHold: dive(true), startHold, beginDrag, drag and dive(false).
    // Without the two dives the same event has index 3 in the other lists.
    ASSERT_EQ(calls[5], "stopHold");
    EXPECT_EQ(dataWhenRaised[3], nullptr);  // stopHold sees no data, only its argument
    EXPECT_EQ(received[3].position, Vec2(40, 10));
}

TEST_F(InputHandlerTest, ControlsAboveTheSurfaceKeepTheirTaps) {
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The middle of the screen, where the button covers the surface.
    input.Tap({270, 480});
    world.StepFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(InputHandlerTest, WorksAsTheFallbackSurfaceWithoutAGraphicAndStopsWhenDisabled) {
    // With its image off the surface has no graphic to be hit, yet the tap must still arrive.
    handler->gameObject()->GetComponent<engine::Image>()->SetEnabled(false);
    input.Tap({10, 10});
    world.StepFrames(1);
    EXPECT_EQ(calls, (Calls{"dive(true)", "startHold", "dive(false)", "stopHold", "click"}));
    calls.clear();
    // The handler's own switch is what silences it, in contrast to the image's above.
    handler->SetEnabled(false);
    input.Tap({10, 10});
    world.StepFrames(1);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
