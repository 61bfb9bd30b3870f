#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameApp.hpp"
#include "app/RaceSession.hpp"

using racetest::RaceFolder;

namespace {

int RunAutoplay(const RaceFolder& folder, int levels, std::uint64_t seed) {
    splice::app::Options options;
    options.headless = true;
    options.dataDir = (folder.path() / "data").string();
    options.configFile = (folder.path() / "config.json").string();
    options.contentDir = std::string(SPLICE_SOURCE_DIR) + "/content";
    options.autoplayLevels = levels;
    options.seed = seed;
    return splice::app::RunGame(options, nullptr);
}

}  // namespace

// Five whole levels played through the screen by the self-play, from a fresh data folder: the
// laboratory, the race with its forks, the win widgets and the next laboratory.
TEST(AutoplayScenarioTest, FiveLevelsPlayedFromAFreshStartStoreLevelSixAndReportEachLevelInOrder) {
    RaceFolder folder;
    ASSERT_EQ(RunAutoplay(folder, 5, 1), splice::app::kExitDone);
    EXPECT_EQ(folder.StoredValue("level"), 6);
    EXPECT_EQ(folder.StoredValue("levelCompleted"), 0);

    // Per level: started, its race chunk, its first win widget's chunk, completed; then the next
    // level starts.
    const auto calls = folder.AnalyticsCalls();
    size_t at = 0;
    auto next = [&](const std::function<bool(const nlohmann::json&)>& match) {
        while (at < calls.size() && !match(calls[at])) {
            ++at;
        }
        return at++ < calls.size();
    };
    for (int level : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        auto call = [](const nlohmann::json& c, const char* name) { return c["call"] == name; };
        EXPECT_TRUE(next(
            [&](const auto& c) { return call(c, "trackLevelStarted") && c["level"] == level; }));
        EXPECT_TRUE(next([&](const auto& c) {
            return call(c, "trackChunkStarted") && c["name"] == "runer_started";
        }));
        EXPECT_TRUE(next([&](const auto& c) {
            return call(c, "trackChunkStarted") && c["name"] == "win_ui_0_started";
        }));
        EXPECT_TRUE(next([&](const auto& c) {
            return call(c, "trackLevelCompleted") && c["level"] == level && c["score"] == 100;
        }));
    }
    EXPECT_TRUE(
        next([](const auto& c) { return c["call"] == "trackLevelStarted" && c["level"] == 6; }));
}

// A player at level 3 with new flasks who never saw the laboratory's hints (their flags lost),
// with the new flask moved to the middle: the hints still point at a flask that can be taken.
TEST(AutoplayScenarioTest, ANewFlaskInTheMiddleLeavesTheFirstStartHintsPlayable) {
    const auto stored = [](const nlohmann::json& value) {
        return nlohmann::json{{"m_Version", "0.1.0"}, {"m_Value", value}}.dump();
    };
    nlohmann::json items = nlohmann::json::array();
    for (const char* name : {"Frog", "Cheetah", "Duck"}) {
        items.push_back({{"name", name}, {"isNew", false}});
    }
    for (const char* name : {"Gecko", "Bird", "Shark"}) {
        items.push_back({{"name", name}, {"isNew", true}});
    }
    const nlohmann::json prefs = {{"level", stored(3)}, {"items", stored(items)}};
    RaceFolder folder(prefs.dump(), R"({"newIngredientInCenter": 1})");
    ASSERT_EQ(RunAutoplay(folder, 1, 1), splice::app::kExitDone);
    EXPECT_EQ(folder.StoredValue("level"), 4);
    EXPECT_EQ(folder.StoredValue("tutorials")["tapIngredientShowed"], true);
}

TEST(AutoplayScenarioTest, TheSameSeedPlaysTheSameGame) {
    RaceFolder first;
    ASSERT_EQ(RunAutoplay(first, 2, 7), splice::app::kExitDone);
    const std::string log = first.Analytics();
    std::filesystem::remove_all(first.path() / "data");
    std::filesystem::create_directories(first.path() / "data");
    std::ofstream(first.path() / "data" / "prefs.json") << "{}";
    ASSERT_EQ(RunAutoplay(first, 2, 7), splice::app::kExitDone);
    EXPECT_NE(log.find("trackLevelCompleted"), std::string::npos);
    EXPECT_EQ(first.Analytics(), log);
}

// From a fresh start through the first fight (the fourth level) and the three road splits that
// follow it: the third turn completes a roadmap walk, whose epic ingredient the eighth level's
// win hands over in a lootbox, shown between the roadmap and the ingredient progress.
TEST(AutoplayScenarioTest, AFightAndAFullRoadmapWalkEndInALootboxWithEverythingStored) {
    RaceFolder folder;
    ASSERT_EQ(RunAutoplay(folder, 8, 1), splice::app::kExitDone);
    auto value = [&](const char* key) { return folder.StoredValue(key); };
    EXPECT_EQ(value("level"), 9);
    // The self-play turns left first, then alternates: left, right, left ends on the second
    // end circle, Dragon's.
    EXPECT_EQ(value("roadDirections"), nlohmann::json::parse("[0, 1, 0]"));
    EXPECT_EQ(value("FightingData")["fightsCount"], 1);
    EXPECT_TRUE(value("tutorials")["fightingTutorialShowed"].get<bool>());
    EXPECT_TRUE(value("tutorials")["tapScreenSideRoadmapShowed"].get<bool>());
    int dragons = 0;
    for (const auto& item : value("items")) {
        dragons += item["name"] == "Dragon" ? 1 : 0;
    }
    EXPECT_EQ(dragons, 1);

    // The last level's win: the roadmap, the lootbox with its offer, then the progress widget.
    const auto calls = folder.AnalyticsCalls();
    size_t at = 0;
    auto next = [&](const std::function<bool(const nlohmann::json&)>& match) {
        while (at < calls.size() && !match(calls[at])) {
            ++at;
        }
        return at++ < calls.size();
    };
    auto chunk = [](const char* name) {
        return [name](const nlohmann::json& c) {
            return c["call"] == "trackChunkStarted" && c["name"] == name;
        };
    };
    ASSERT_TRUE(
        next([](const auto& c) { return c["call"] == "trackLevelStarted" && c["level"] == 8; }));
    EXPECT_TRUE(next(chunk("win_ui_0_started")));
    EXPECT_TRUE(next(chunk("win_ui_1_started")));
    EXPECT_TRUE(next([](const auto& c) {
        return c["call"] == "trackRewardedOffer" && c["place"] == "ad_rewarded_lootbox";
    }));
    EXPECT_TRUE(next(chunk("win_ui_2_started")));
    EXPECT_TRUE(
        next([](const auto& c) { return c["call"] == "trackLevelCompleted" && c["level"] == 8; }));
}

// A player whose hint flags were lost (an unreadable "tutorials" text) meets the first-start
// hints again at level 5, where the fortune flask stands first: the hint points at it, its wheel
// injects the prize, and the laboratory must go on to the race as usual.
TEST(AutoplayScenarioTest, LostHintFlagsOnALaterLevelStillLeadFromTheFortuneFlaskToTheRace) {
    RaceFolder folder("{" + RaceFolder::Stored("level", 5) + ",\"tutorials\":\"not json\"}");
    ASSERT_EQ(RunAutoplay(folder, 1, 1), splice::app::kExitDone);
    EXPECT_EQ(folder.StoredValue("level"), 6);
    EXPECT_TRUE(folder.StoredValue("tutorials")["tapIngredientShowed"].get<bool>());
}
