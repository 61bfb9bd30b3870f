#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameApp.hpp"
#include "app/RaceSession.hpp"
#include "engine/core/Log.hpp"

using racetest::RaceFolder;

// The default level list puts the first fight 4th: four levels of self-play from a fresh start
// play three races and that fight, through taps at a person's pace, glowing super-hit buttons and
// a finish button. Tapping three times a second wins the first fight.
TEST(FightAutoplayScenarioTest, TheFirstFightIsWonThroughTheScreenAndCountedWithItsHintSeen) {
    RaceFolder folder;
    splice::app::Options options;
    options.headless = true;
    options.dataDir = (folder.path() / "data").string();
    options.configFile = (folder.path() / "config.json").string();
    options.contentDir = std::string(SPLICE_SOURCE_DIR) + "/content";
    options.autoplayLevels = 4;
    options.seed = 3;
    const engine::LogCapture log;
    ASSERT_EQ(splice::app::RunGame(options, nullptr), splice::app::kExitDone);

    EXPECT_EQ(folder.StoredValue("level"), 5);
    const auto fighting = folder.StoredValue("FightingData");
    ASSERT_FALSE(fighting.is_null());
    EXPECT_EQ(fighting["fightsCount"], 1);
    EXPECT_EQ(fighting["botWinsCount"], 0);
    const auto tutorials = folder.StoredValue("tutorials");
    ASSERT_FALSE(tutorials.is_null());
    EXPECT_EQ(tutorials["fightingTutorialShowed"], true);

    // The fight level runs the same flow as a race: started, launched, won, completed, next.
    const auto calls = folder.AnalyticsCalls();
    size_t at = 0;
    auto next = [&](const std::function<bool(const nlohmann::json&)>& match) {
        while (at < calls.size() && !match(calls[at])) {
            ++at;
        }
        return at++ < calls.size();
    };
    auto call = [](const nlohmann::json& c, const char* name) { return c["call"] == name; };
    EXPECT_TRUE(
        next([&](const auto& c) { return call(c, "trackLevelStarted") && c["level"] == 4; }));
    EXPECT_TRUE(next([&](const auto& c) {
        return call(c, "trackChunkStarted") && c["name"] == "runer_started";
    }));
    EXPECT_TRUE(next([&](const auto& c) { return call(c, "trackChunkCompleted"); }));
    EXPECT_TRUE(next([&](const auto& c) {
        return call(c, "trackChunkStarted") && c["name"] == "win_ui_0_started";
    }));
    EXPECT_TRUE(next([&](const auto& c) {
        return call(c, "trackLevelCompleted") && c["level"] == 4 && c["score"] == 100;
    }));
    EXPECT_TRUE(
        next([&](const auto& c) { return call(c, "trackLevelStarted") && c["level"] == 5; }));

    // What the self-play did in the fight, as it logs its gestures.
    using engine::LogLevel;
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Autoplay: tap to hit"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Autoplay: spare the rival"));
}

// A player at the first fight's laboratory who owns super-hit morphs takes two of them into the
// fight: the buttons charge from the taps, glow, and the self-play presses them.
TEST(FightAutoplayScenarioTest, SuperHitButtonsChargeFromTapsAndArePressedWhenTheyGlow) {
    RaceFolder folder(R"({
      "items": "{\"m_Version\":\"0.1.0\",\"m_Value\":[{\"name\":\"Frog\",\"isNew\":false},{\"name\":\"Cheetah\",\"isNew\":false},{\"name\":\"Duck\",\"isNew\":false},{\"name\":\"Gecko\",\"isNew\":true},{\"name\":\"Bird\",\"isNew\":true},{\"name\":\"Shark\",\"isNew\":true},{\"name\":\"Gorilla\",\"isNew\":true},{\"name\":\"Crab\",\"isNew\":true}]}",
      "level": "{\"m_Version\":\"0.1.0\",\"m_Value\":4}",
      "tutorials": "{\"m_Version\":\"0.1.0\",\"m_Value\":{\"swipeIngredientsShowed\":true,\"tapIngredientShowed\":true,\"moveInjectorShowed\":false,\"tapScreenSideRoadmapShowed\":false,\"tapToPlayButtonShowed\":true,\"fightingTutorialShowed\":false}}"
    })");
    splice::app::Options options;
    options.headless = true;
    options.dataDir = (folder.path() / "data").string();
    options.configFile = (folder.path() / "config.json").string();
    options.contentDir = std::string(SPLICE_SOURCE_DIR) + "/content";
    options.autoplayLevels = 1;
    options.seed = 3;
    const engine::LogCapture log;
    ASSERT_EQ(splice::app::RunGame(options, nullptr), splice::app::kExitDone);

    EXPECT_EQ(folder.StoredValue("level"), 5);
    EXPECT_EQ(folder.StoredValue("FightingData")["botWinsCount"], 0);
    int presses = 0;
    for (const auto& entry : log.Entries()) {
        presses +=
            entry.message.find("Autoplay: press the glowing super-hit button") != std::string::npos;
    }
    EXPECT_GE(presses, 2);
}
