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

// Every remote switch set to a value outside its meaning, through the --config file as the kit
// would hand it over: the game still plays a whole level on its own (laboratory, race or fight,
// win widgets) and stores the next level.
//
// One run sets many switches at once. On these values (never 0 or 1) every reader, which tests
// its switch as = 1, != 0 or > 0, sees on or off, and none of them turns off the part of the
// game where another switch is read: ads stay on (they go off at 0 only), and turning off the
// automatic injection, the fortune flask or the reset button changes that feature alone. The
// switch that picks the level list is the exception (another list can make the level a fight,
// where the race's switches are never read), so it has a run of its own.
class OutOfRangeSwitchesTest : public ::testing::TestWithParam<int> {};

constexpr const char* kLevelListSwitch = "levelsContainer";

std::vector<std::string> SwitchNames() {
    splice::OrvelGameConfig config;
    std::vector<std::string> names;
    for (const splice::ConfigSwitch& entry : splice::ConfigSwitches(config)) {
        names.emplace_back(entry.name);
    }
    return names;
}

// The --config text that sets each of `names` to `value`.
std::string ConfigSetting(const std::vector<std::string>& names, int value) {
    std::string text = "{";
    for (const std::string& name : names) {
        text += fmt::format("{0}\"{1}\": {2}", text.size() > 1 ? ", " : "", name, value);
    }
    return text + "}";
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
    std::vector<std::string> together;
    for (const std::string& name : names) {
        if (name != kLevelListSwitch) {
            together.push_back(name);
        }
    }
    ASSERT_EQ(together.size() + 1, names.size()) << "no switch named " << kLevelListSwitch;
    const std::vector<std::vector<std::string>> runs = {together, {kLevelListSwitch}};

    // From level 2: the paid flasks, the reset button and the interstitials are in play. The
    // player has seen the laboratory's hints, as anyone at level 2 has.
    const std::string prefs =
        "{" + RaceFolder::Stored("level", 2) +
        ",\"tutorials\":\"{\\\"m_Version\\\":\\\"\\\",\\\"m_Value\\\":{"
        "\\\"swipeIngredientsShowed\\\":true,\\\"tapIngredientShowed\\\":true,"
        "\\\"moveInjectorShowed\\\":true,\\\"tapScreenSideRoadmapShowed\\\":false,"
        "\\\"tapToPlayButtonShowed\\\":false,\\\"fightingTutorialShowed\\\":false}}\"}";
    for (const std::vector<std::string>& run : runs) {
        const std::string config = ConfigSetting(run, value);
        SCOPED_TRACE("--config " + config);
        RaceFolder folder(prefs, config);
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
