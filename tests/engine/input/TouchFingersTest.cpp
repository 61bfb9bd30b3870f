/*
 * Checks the count of fingers held down, fed by scripted touch entries and by SDL finger events.
 * Scripted touches carry a number of fingers and a duration but no position, so the first test
 * steps to times between their starts and ends and reads the count. The pump test counts distinct
 * finger ids and clears them on focus loss. The error test checks what the parser says about bad
 * touch entries.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/input/SdlEventPump.hpp"

using namespace engine;

namespace {

// The first touch lasts from 0.1 to 0.3 s and the second from 0.5 to 0.6 s. Samples are taken well
// away from those edges, so rounding in the summed frame time cannot change a result.
TEST(TouchFingers, ScriptedTouchHoldsItsFingersDownForItsDuration) {
    World world;
    InputSystem& input = InputSystem::Of(world);
    std::string error;
    ASSERT_TRUE(input.script().ParseText(
        R"([{"t": 0.1, "type": "touch", "fingers": 3, "duration": 0.2},
            {"t": 0.5, "type": "touch", "fingers": 2}])",
        "touch.json", error))
        << error;
    world.StepFrames(3);  // 0.05 s
    EXPECT_EQ(input.fingersDown(), 0);
    world.StepFrames(4);  // 0.117 s
    EXPECT_EQ(input.fingersDown(), 3);
    world.StepFrames(12);  // 0.317 s
    EXPECT_EQ(input.fingersDown(), 0);
    world.StepFrames(12);  // 0.517 s: the default duration is 0.1 s
    EXPECT_EQ(input.fingersDown(), 2);
    // 37 frames in all, about 0.617 s, which is past the end of the second touch at 0.6 s.
    world.StepFrames(6);
    EXPECT_EQ(input.fingersDown(), 0);
}

TEST(TouchFingers, BadTouchEntriesNameTheirFault) {
    // The message is a fragment to be found anywhere in the error. The values 0 and 11 sit just
    // outside the allowed 1 to 10, and x is refused because a touch has no position.
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {R"([{"t": 0, "type": "touch"}])", "\"fingers\" is missing"},
        {R"([{"t": 0, "type": "touch", "fingers": 0}])", "from 1 to 10"},
        {R"([{"t": 0, "type": "touch", "fingers": 2.5}])", "whole number"},
        {R"([{"t": 0, "type": "touch", "fingers": 11}])", "from 1 to 10"},
        {R"([{"t": 0, "type": "touch", "fingers": 3, "duration": -1}])", "must not be negative"},
        {R"([{"t": 0, "type": "touch", "fingers": 3, "x": 5}])", "unknown field \"x\""},
    };
    for (const auto& c : cases) {
        ScriptedInput script;
        std::string error;
        EXPECT_FALSE(script.ParseText(c.script, "s.json", error)) << c.script;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(TouchFingers, PumpCountsEveryFingerAndForgetsThemWhenTheFocusGoes) {
    World world;
    InputSystem& input = InputSystem::Of(world);
    SdlEventPump pump;
    // All fingers share one touch device and one position, so the id alone tells them apart.
    const auto finger = [&](Uint32 type, SDL_FingerID id) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = id;
        event.tfinger.x = 0.5f;
        event.tfinger.y = 0.5f;
        pump.Handle(event, input);
    };
    finger(SDL_FINGERDOWN, 11);
    finger(SDL_FINGERDOWN, 12);
    finger(SDL_FINGERDOWN, 13);
    finger(SDL_FINGERDOWN, 13);  // a repeated id is one finger
    world.StepFrames(1);
    EXPECT_EQ(input.fingersDown(), 3);
    finger(SDL_FINGERUP, 12);
    // Lifting an id that is not down must leave the count alone: 3 drops to 2 for finger 12 and
    // stays there.
    finger(SDL_FINGERUP, 99);  // never down
    world.StepFrames(1);
    EXPECT_EQ(input.fingersDown(), 2);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    pump.Handle(focus, input);
    // Read without stepping a frame: the loss of focus clears the count at once, although fingers
    // 11 and 13 never sent an up.
    EXPECT_EQ(input.fingersDown(), 0);
}

}  // namespace
