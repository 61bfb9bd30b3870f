/*
 * Plays scripted pointer gestures into a small UI world and checks what a recording component
 * receives and on which frame. The fixture makes that recorder the fallback surface; gestures
 * enter through the input system's script or its Tap and Swipe calls, and stepping the world
 * delivers them. The recorder fills a shared string log and its own event list, which the tests
 * read after stepping. The error tests work on a bare ScriptedInput without a world, feeding it
 * malformed text and files and checking the message and the pending count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../ui/UiTestSupport.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/ScriptedInput.hpp"

using namespace engine;
using uitest::PointerRecorder;
using uitest::UiFixture;

namespace {

class InputScriptTest : public ::testing::Test {
protected:
    InputScriptTest() {
        GameObject& surfaceObject = ui.world.CreateGameObject("surface");
        surface = surfaceObject.AddComponent<PointerRecorder>("surface", &log);
        ui.ui.events().SetFallbackSurface(&surfaceObject);
    }
    // Steps until the log grows, returns the frame count then.
    std::int64_t FrameOfNextEvent(int maxFrames = 600) {
        // One frame can add several entries, and the loop looks at the log only between frames, so
        // a whole frame's events are in the log on return. If the limit runs out (600 frames are
        // 10 s) the current count is still returned, and a missing event shows up as a wrong frame
        // number.
        const size_t before = log.size();
        for (int i = 0; i < maxFrames && log.size() == before; ++i) {
            ui.world.StepFrames(1);
        }
        return ui.world.time().frameCount();
    }

    UiFixture ui;
    // Bound to the world inside ui, so ui has to be declared first: members are initialised in
    // declaration order.
    InputSystem& input = InputSystem::Of(ui.world);
    std::vector<std::string> log;
    PointerRecorder* surface = nullptr;
};

TEST_F(InputScriptTest, EventsArriveOnTheFrameTheirTimeIsReached) {
    std::string error;
    ASSERT_TRUE(input.script().ParseText(
        R"([{"t": 0.5, "type": "tap", "x": 10, "y": 20},
            {"t": 1.0, "type": "down", "x": 100, "y": 100},
            {"t": 1.0, "type": "move", "x": 130, "y": 100},
            {"t": 1.5, "type": "up", "x": 130, "y": 100}])",
        "test", error))
        << error;
    EXPECT_EQ(FrameOfNextEvent(), 30);  // 30 frames of 1/60 s
    // A tap without a duration presses and lifts within the same frame, so three entries appear at
    // once.
    EXPECT_EQ(log, (std::vector<std::string>{"surface.down", "surface.up", "surface.click"}));
    EXPECT_EQ(surface->events[0].position, Vec2(10, 20));
    // This empties the strings but not surface->events, so from here on the indexes of the two
    // lists no longer match.
    log.clear();
    EXPECT_EQ(FrameOfNextEvent(), 60);
    // The down and the move share t 1.0 and both arrive on frame 60 in script order. The 30 unit
    // move is enough to start a drag, which gives beginDrag and the first drag together.
    EXPECT_EQ(log, (std::vector<std::string>{"surface.down", "surface.beginDrag", "surface.drag"}));
    EXPECT_EQ(FrameOfNextEvent(), 90);
    EXPECT_TRUE(input.script().finished());
}

TEST_F(InputScriptTest, ScriptTimesIgnoreTheTimeScale) {
    // With a scale of zero, scaled time stands still, so the tap can arrive only if the script
    // runs on unscaled time: 0.25 s * 60 = frame 15.
    ui.world.time().SetTimeScale(0.0f);
    input.script().ScheduleTap(0.25, {5, 5});
    EXPECT_EQ(FrameOfNextEvent(), 15);
}

TEST_F(InputScriptTest, SwipeMovesStepByStepAndEndsWhereTold) {
    input.Swipe({100, 100}, {400, 100}, 0.5, 5);
    ui.world.RunFor(1.0);
    int drags = 0;
    Vec2 travelled(0.0f);
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i] == "surface.drag") {
            ++drags;
            // Indexing events with a log position works because the recorder adds to both lists
            // together and the log has not been cleared in this test.
            travelled += surface->events[i].delta;
        }
    }
    EXPECT_EQ(drags, 5);
    // The five drags cover 300 units between them, so the deltas add up to the full path with no
    // step lost or counted twice.
    EXPECT_EQ(travelled, Vec2(300, 0));
    EXPECT_EQ(log.back(), "surface.endDrag");
    EXPECT_EQ(surface->events.back().position, Vec2(400, 100));
}

TEST_F(InputScriptTest, TapFromCodeArrivesNextFrameAndHeldTapsLiftLater) {
    input.Tap({1, 1});
    EXPECT_TRUE(log.empty());
    ui.world.StepFrames(1);
    EXPECT_EQ(log.size(), 3u);
    log.clear();
    input.Tap({1, 1}, 0.5);
    ui.world.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"surface.down"}));
    // The hold is counted from the Tap call, made on frame 1, and not from the down seen on frame
    // 2: 1 + 0.5 * 60 = 31.
    EXPECT_EQ(FrameOfNextEvent(), 31);
}

// One malformed script and a piece of text that its error message has to contain.
struct BadScript {
    const char* json;
    const char* expected;
};

TEST(ScriptedInputErrorsTest, BadScriptsNameTheEntryAndTheFault) {
    // Entries are numbered from 0 in the messages. The second case puts a valid tap before the bad
    // entry, so it also shows that entries read before the fault are not kept.
    const BadScript cases[] = {
        {R"({"t": 0})", "a JSON array"},
        {R"([{"t": 0, "type": "tap", "x": 1, "y": 1}, 5])", "entry 1: must be an object"},
        {R"([{"t": 0, "type": "poke", "x": 1, "y": 1}])", "entry 0: unknown type \"poke\""},
        {R"([{"t": 0, "x": 1, "y": 1}])", "entry 0: \"type\" must be one of"},
        {R"([{"t": 0, "type": "down", "y": 1}])", "entry 0 (down): \"x\" is missing"},
        {R"([{"t": 0, "type": "down", "x": "1", "y": 1}])",
         "entry 0 (down): \"x\" must be a number"},
        {R"([{"t": -1, "type": "up", "x": 1, "y": 1}])", "\"t\" must not be negative"},
        {R"([{"t": 2, "type": "down", "x": 1, "y": 1}, {"t": 1, "type": "up", "x": 1, "y": 1}])",
         "entry 1 (up): \"t\" 1 comes before the previous entry's 2"},
        {R"([{"t": 0, "type": "tap", "x": 1, "y": 1, "duration": -2}])",
         "\"duration\" must not be negative"},
        {R"([{"t": 0, "type": "swipe", "x": 1, "y": 1, "y2": 3}])",
         "entry 0 (swipe): \"x2\" is missing"},
        {R"([{"t": 0, "type": "swipe", "x": 1, "y": 1, "x2": 1, "y2": 3, "steps": 0}])",
         "\"steps\" must be a whole number"},
        {R"([{"t": 0, "type": "swipe", "x": 1, "y": 1, "x2": 1, "y2": 3, "duration": 0}])",
         "\"duration\" must be above 0"},
        {R"([{"t": 0, "type": "down", "x": 1, "y": 1, "X": 2}])",
         "entry 0 (down): unknown field \"X\""},
        {R"([{"t": 0, "type": "down", "x": 1, "y": 1})", "not valid JSON"},
        {R"([{"t": 1e999, "type": "down", "x": 1, "y": 1}])", "number overflow"},
    };
    for (const BadScript& c : cases) {
        ScriptedInput script;
        // Gives the timeline something to lose: a tap counts as two pending events, the down and
        // the up.
        script.ScheduleTap(0.0, {1, 1});
        std::string error;
        EXPECT_FALSE(script.ParseText(c.json, "taps.json", error)) << c.json;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the source name.
        EXPECT_EQ(error.rfind("taps.json", 0), 0u) << error;
        EXPECT_EQ(script.pending(), 2u) << "a failed parse keeps the old timeline";
    }
}

TEST(ScriptedInputErrorsTest, FilesAreCheckedBeforeReading) {
    std::string error;
    ScriptedInput script;
    EXPECT_FALSE(script.LoadFile("/nonexistent/script.json", error));
    EXPECT_NE(error.find("no such script file"), std::string::npos);
    // The path exists but is a directory, so an existence check alone would not be enough to
    // refuse it.
    EXPECT_FALSE(script.LoadFile(std::filesystem::temp_directory_path(), error));

    const auto path = std::filesystem::temp_directory_path() / "ui_script_test.json";
    // The stream is a temporary, destroyed at the end of this statement, which flushes and closes
    // the file before LoadFile opens it.
    std::ofstream(path) << R"([{"t": 0.1, "type": "swipe", "x": 0, "y": 0, "x2": 10, "y2": 0}])";
    ASSERT_TRUE(script.LoadFile(path, error)) << error;
    EXPECT_EQ(script.pending(), 2u + 15u);  // down, one move per 1/60 s of 0.25 s, up
    // Start 0.1 plus the default swipe duration 0.25. The sum is not exact in binary, hence the
    // tolerance.
    EXPECT_NEAR(script.endTime(), 0.35, 1e-9);
    std::filesystem::remove(path);
}

}  // namespace
