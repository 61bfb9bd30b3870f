#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <system_error>

#include <unistd.h>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/GameApp.hpp"
#include "app/RaceSession.hpp"
#include "game/devtools/ConfigSwitches.hpp"
#include "game/publisher/OrvelGameConfig.hpp"

using racetest::RaceFolder;

namespace {

// Every remote switch in turn set to a value outside its meaning, through the --config file
// as the kit would hand it over: the game still plays a whole level on its own (laboratory,
// race or fight, win widgets) and stores the next level.
class OutOfRangeSwitchesTest : public ::testing::TestWithParam<int> {};

std::vector<std::string> SwitchNames() {
    splice::OrvelGameConfig config;
    std::vector<std::string> names;
    for (const splice::ConfigSwitch& entry : splice::ConfigSwitches(config)) {
        names.emplace_back(entry.name);
    }
    return names;
}

int PlayOneLevel(const RaceFolder& folder) {
    splice::app::Options options;
    options.headless = true;
    options.dataDir = (folder.path() / "data").string();
    options.configFile = (folder.path() / "config.json").string();
    options.contentDir = std::string(SPLICE_SOURCE_DIR) + "/content";
    options.autoplayLevels = 1;
    options.seed = 3;
    return splice::app::RunGame(options, nullptr);
}

}  // namespace

TEST_P(OutOfRangeSwitchesTest, EverySwitchAtThisValueStillPlaysALevelToItsEnd) {
    const int value = GetParam();
    const std::vector<std::string> names = SwitchNames();
    ASSERT_EQ(names.size(), static_cast<size_t>(splice::OrvelGameConfig::kSwitchCount));
    // From level 2: the paid flasks, the reset button and the interstitials are in play. The
    // player has seen the laboratory's hints, as anyone at level 2 has.
    const std::string prefs =
        "{" + RaceFolder::Stored("level", 2) +
        ",\"tutorials\":\"{\\\"m_Version\\\":\\\"\\\",\\\"m_Value\\\":{"
        "\\\"swipeIngredientsShowed\\\":true,\\\"tapIngredientShowed\\\":true,"
        "\\\"moveInjectorShowed\\\":true,\\\"tapScreenSideRoadmapShowed\\\":false,"
        "\\\"tapToPlayButtonShowed\\\":false,\\\"fightingTutorialShowed\\\":false}}\"}";
    for (const std::string& name : names) {
        SCOPED_TRACE(fmt::format("{0} = {1}", name, value));
        RaceFolder folder(prefs, fmt::format("{{\"{0}\": {1}}}", name, value));
        ASSERT_EQ(PlayOneLevel(folder), splice::app::kExitDone);
        EXPECT_EQ(folder.StoredValue("level"), 3);
    }
    // The folders are named after the test, whose name holds a "/": drop the empty parent.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::error_code error;
    std::filesystem::remove(
        std::filesystem::temp_directory_path() /
            ("splice-race-" + std::to_string(::getpid()) + "-" + test.substr(0, test.find('/'))),
        error);
}

INSTANTIATE_TEST_SUITE_P(Values, OutOfRangeSwitchesTest,
                         ::testing::Values(-1, 2, 1000000, INT_MIN, INT_MAX),
                         [](const ::testing::TestParamInfo<int>& info) {
                             switch (info.param) {
                                 case -1:
                                     return std::string("MinusOne");
                                 case 2:
                                     return std::string("Two");
                                 case 1000000:
                                     return std::string("AMillion");
                                 case INT_MIN:
                                     return std::string("IntMin");
                                 default:
                                     return std::string("IntMax");
                             }
                         });
