/*
 * Checks two small developer helpers: a timer that logs how long a scope took, and a guard that
 * sets the gizmo drawing state and restores it. The timer tests capture the log and take its one
 * message apart. The gizmo test draws a point under a scaled matrix, then reads back the recorded
 * lines and the static matrix and colour. Those statics outlast the test, which sets them back at
 * its end.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Gizmos.hpp"
#include "game/devtools/DebugTime.hpp"
#include "game/devtools/GizmosScope.hpp"

using namespace splice;

TEST(DeveloperToolsTest, DebugTimeLogsItsMessageAndSecondsOnceAtTheLevelOfItsType) {
    struct Case {
        DebugTime::TypeMessage type;
        engine::LogLevel level;
    };
    for (const Case& c : {Case{DebugTime::TypeMessage::Message, engine::LogLevel::Info},
                          Case{DebugTime::TypeMessage::Error, engine::LogLevel::Error},
                          Case{DebugTime::TypeMessage::Waring, engine::LogLevel::Warning}}) {
        // A new capture for each case, so an entry from the previous level cannot be counted
        // again.
        engine::LogCapture log;
        {
            DebugTime timing("Level load", c.type);
            timing.Dispose();
            // Checked inside the scope, to show that Dispose itself writes the entry and not the
            // destructor.
            EXPECT_EQ(log.Entries().size(), 1u);
        }  // disposed already: the scope's end adds nothing
        ASSERT_EQ(log.Entries().size(), 1u);
        const engine::LogEntry& entry = log.Entries()[0];
        EXPECT_EQ(entry.level, c.level);
        const std::string& text = entry.message;
        ASSERT_EQ(text.rfind("Level load: ", 0), 0u) << text;
        // "Level load: " takes 12 characters and " s" takes 2. With fewer than 14, the unsigned
        // subtraction below would wrap round. For example, "Level load: 0.003 s" has 19
        // characters, which leaves the 5 of "0.003" from index 12.
        ASSERT_GE(text.size(), 14u);
        EXPECT_EQ(text.substr(text.size() - 2), " s") << text;
        const std::string number = text.substr(12, text.size() - 14);
        EXPECT_TRUE(std::regex_match(number, std::regex(R"(\d+\.\d{3})"))) << "to the millisecond";
        const double seconds = std::stod(number);
        EXPECT_GE(seconds, 0.0);
        EXPECT_LT(seconds, 60.0);
    }
    // Neither a type nor Dispose here: the entry has to come from the end of the scope, at the
    // default level Info.
    engine::LogCapture log;
    { DebugTime timing("Content"); }
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Info);
}

TEST(DeveloperToolsTest, DrawPointDrawsSixColouredAxesAtThePointAndRestoresTheState) {
    engine::World world;
    const glm::mat4 scaled = glm::scale(glm::mat4(1.0f), glm::vec3(2.0f));
    // Matrix and colour start away from the values set at the end of the test, so a restore to
    // fixed defaults would not pass for a restore to the earlier state.
    engine::Gizmos::matrix = scaled;
    engine::Gizmos::color = glm::vec4(0.5f);
    {
        GizmosScope scope(glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
        EXPECT_EQ(engine::Gizmos::color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
        GizmosScope::DrawPoint(glm::vec3(1.0f, 2.0f, 3.0f), 0.5f);
        // DrawPoint puts back the scope's state.
        EXPECT_EQ(engine::Gizmos::matrix, scaled);
        EXPECT_EQ(engine::Gizmos::color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    }
    // The scope's end puts back what was there before it.
    EXPECT_EQ(engine::Gizmos::matrix, scaled);
    EXPECT_EQ(engine::Gizmos::color, glm::vec4(0.5f));

    const engine::GizmoLines* lines = engine::GizmoLines::Find(world);
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->lines().size(), 6u);
    const glm::vec4 red(1, 0, 0, 1), yellow(1, 1, 0, 1), blue(0, 0, 1, 1);
    // In the scaled matrix: the point lands at (2, 4, 6) and each arm is 1 long.
    const glm::vec3 centre(2.0f, 4.0f, 6.0f);
    // The order counts as well: x, y, z, with the positive arm before the negative one.
    const struct {
        glm::vec3 arm;
        glm::vec4 color;
    } expected[] = {{{1, 0, 0}, red},     {{-1, 0, 0}, red}, {{0, 1, 0}, yellow},
                    {{0, -1, 0}, yellow}, {{0, 0, 1}, blue}, {{0, 0, -1}, blue}};
    for (size_t i = 0; i < 6; ++i) {
        // Exact comparison works because doubling these small whole numbers and 0.5 loses nothing
        // in a float.
        EXPECT_EQ(lines->lines()[i].from, centre) << i;
        EXPECT_EQ(lines->lines()[i].to, centre + expected[i].arm) << i;
        EXPECT_EQ(lines->lines()[i].color, expected[i].color) << i;
    }
    // Back to the identity and opaque white, so that later tests do not draw through this scale.
    engine::Gizmos::matrix = glm::mat4(1.0f);
    engine::Gizmos::color = glm::vec4(1.0f);
}
