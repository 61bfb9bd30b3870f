/*
 * Feeds hand-built SDL events to the event pump and checks what reaches the input system and the
 * UI. The helpers build zeroed mouse and finger events and pass them to Handle; pointer and key
 * input is then delivered by the next world step, while resize, quit and background changes are
 * visible as soon as Handle returns. The pump keeps state between calls, such as which finger is
 * the pointer and why the app is away, so the order of events within a test matters. A recorder on
 * the fallback surface logs the pointer events.
 */
#include <gtest/gtest.h>

#include <functional>

#include <SDL.h>

#include "../ui/UiTestSupport.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/SdlEventPump.hpp"

using namespace engine;
using uitest::PointerRecorder;
using uitest::UiFixture;

namespace {

class SdlInputPumpTest : public ::testing::Test {
protected:
    SdlInputPumpTest() {
        GameObject& surfaceObject = ui.world.CreateGameObject("surface");
        surface = surfaceObject.AddComponent<PointerRecorder>("surface", &log);
        ui.ui.events().SetFallbackSurface(&surfaceObject);
        // A high-DPI window: 270x480 points, 540x960 pixels.
        pump.SetSizes({270, 480}, {540, 960});
    }
    // Coordinates are window points from the top left, as SDL reports them. The button argument is
    // ignored for motion, and the motion event's button state stays zero, so a drag depends on the
    // pump remembering the earlier press.
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = button;
            event.button.x = x;
            event.button.y = y;
        }
        pump.Handle(event, input);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not as points. The touch
    // device is fixed, so fingers differ by id alone.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        pump.Handle(event, input);
    }

    UiFixture ui;
    // Taken from ui.world, so ui must stay declared above it.
    InputSystem& input = InputSystem::Of(ui.world);
    SdlEventPump pump;
    std::vector<std::string> log;
    PointerRecorder* surface = nullptr;
};

TEST_F(SdlInputPumpTest, LeftMouseIsTheFingerInPixelsFromTheBottomLeft) {
    Mouse(SDL_MOUSEMOTION, 5, 5);  // hovering is not a finger
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Mouse(SDL_MOUSEMOTION, 30, 20);
    Mouse(SDL_MOUSEBUTTONUP, 30, 20);
    ui.world.StepFrames(1);
    ASSERT_FALSE(surface->events.empty());
    // Points are doubled to pixels and y is flipped: (10, 20) becomes (20, 40) from the top, and
    // 960 - 40 = 920 from the bottom.
    EXPECT_EQ(surface->events.front().position, Vec2(20, 920));
    EXPECT_EQ(log.front(), "surface.down");
    EXPECT_EQ(log.back(), "surface.endDrag");
    EXPECT_EQ(surface->events.back().position, Vec2(60, 920));
}

// Finger 7 lands first and owns the pointer until it lifts. The second finger and the mouse press
// in between are dropped, and lifting finger 8 must not end the press of finger 7, so a single
// click comes out.
TEST_F(SdlInputPumpTest, OnlyTheFirstFingerCounts) {
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);
    Mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
    Finger(SDL_FINGERUP, 8, 0.1f, 0.1f);
    Finger(SDL_FINGERUP, 7, 0.5f, 0.25f);
    ui.world.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"surface.down", "surface.up", "surface.click"}));
    // x is 0.5 * 540 = 270; y is 0.25 * 960 = 240 from the top, which is 720 from the bottom.
    EXPECT_EQ(surface->events.front().position, Vec2(270, 720));
}

TEST_F(SdlInputPumpTest, KeysQuitAndResizeReachTheirListeners) {
    std::vector<int> keys;
    input.onKey.Subscribe(
        [&](const KeyInput& key) { keys.push_back(key.down ? key.key : -key.key); });
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_BACKQUOTE;
    pump.Handle(event, input);
    event.type = SDL_KEYUP;
    pump.Handle(event, input);
    EXPECT_TRUE(keys.empty());  // delivered at the frame's beginning
    ui.world.StepFrames(1);
    EXPECT_EQ(keys, (std::vector<int>{SDLK_BACKQUOTE, -SDLK_BACKQUOTE}));

    // SDL_Event is a union, so it is cleared before being reused as another kind; otherwise bytes
    // of the key event would remain in it.
    event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = 1080;
    event.window.data2 = 1920;
    pump.Handle(event, input);
    // The new size is in force without stepping a frame. It equals the event's numbers, so the 2x
    // ratio set in the fixture is not applied to them.
    EXPECT_EQ(ui.ui.screenSize(), Vec2(1080, 1920));
    EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 1.0f);

    EXPECT_FALSE(input.quitRequested());
    event = {};
    event.type = SDL_QUIT;
    pump.Handle(event, input);
    EXPECT_TRUE(input.quitRequested());
}

TEST_F(SdlInputPumpTest, LosingFocusLiftsAHeldFinger) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    // No button-up is ever sent, so the focus loss itself has to lift the finger; otherwise the UI
    // would still see it held after the step.
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    pump.Handle(event, input);
    ui.world.StepFrames(1);
    EXPECT_FALSE(ui.ui.events().isPointerDown());
}

TEST_F(SdlInputPumpTest, TheAppIsInTheBackgroundWhileAnyReasonHolds) {
    std::vector<bool> changes;
    input.onBackground.Subscribe([&](bool away) { changes.push_back(away); });
    const auto window = [&](Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        pump.Handle(event, input);
    };
    const auto app = [&](Uint32 type) {
        SDL_Event event{};
        event.type = type;
        pump.Handle(event, input);
    };
    // An event to send and whether the app should count as away once it has been handled.
    struct Step {
        std::function<void()> event;
        bool away;
    };
    // The steps share one pump, and each builds on the state left by those before it. Coming to
    // the foreground at the third step clears one reason, but the lost focus still holds until the
    // fourth.
    const Step steps[] = {
        {[&] { app(SDL_APP_WILLENTERBACKGROUND); }, true},
        {[&] { window(SDL_WINDOWEVENT_FOCUS_LOST); }, true},
        {[&] { app(SDL_APP_DIDENTERFOREGROUND); }, true},  // the focus is still away
        {[&] { window(SDL_WINDOWEVENT_FOCUS_GAINED); }, false},
        {[&] { window(SDL_WINDOWEVENT_MINIMIZED); }, true},
        {[&] { window(SDL_WINDOWEVENT_RESTORED); }, false},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].event();
        EXPECT_EQ(input.inBackground(), steps[i].away) << "step " << i;
    }
    // Listeners hear about changes, not events: six steps give four calls, as the second and third
    // leave the state as it was.
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));
    // A raw handler cannot keep the app's state changes from the game.
    pump.SetRawHandler([](const SDL_Event&) { return true; });
    app(SDL_APP_DIDENTERBACKGROUND);
    EXPECT_TRUE(input.inBackground());
}

TEST_F(SdlInputPumpTest, ARawHandlerCanKeepEventsFromTheGame) {
    // Returning true keeps an event from the game and false lets it through, so the press vanishes
    // while the quit sent later still arrives.
    pump.SetRawHandler([](const SDL_Event& event) { return event.type == SDL_MOUSEBUTTONDOWN; });
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    ui.world.StepFrames(1);
    EXPECT_TRUE(log.empty());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pump.Handle(quit, input);
    EXPECT_TRUE(input.quitRequested());
}

TEST(SdlInputHeadlessTest, PumpingWithoutAWindowDoesNothing) {
    World world;
    InputSystem& input = InputSystem::Of(world);
    // With a null window the pump has to get through a call to Pump and a frame without reporting
    // a quit.
    SdlEventPump pump(nullptr);
    pump.Pump(input);
    world.StepFrames(1);
    EXPECT_FALSE(input.quitRequested());
}

}  // namespace
