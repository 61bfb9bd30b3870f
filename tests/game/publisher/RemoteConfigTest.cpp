/*
 * Checks how JSON integer switches are laid over an OrvelGameConfig. The first tests call
 * ApplyRemoteConfigJson directly, where an empty returned string means success and a non-empty one
 * describes what went wrong. The fixture tests go through CreateLocalKit, which reads files from a
 * temporary folder and reports by a null or non-null kit, an error string and the log. Together
 * they pin down the layering of defaults and two files, and which bad file stops the kit from
 * being built.
 */
#include <gtest/gtest.h>

#include <string>

#include "KitTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "game/publisher/LocalOrvelKit.hpp"
#include "game/publisher/RemoteConfig.hpp"

using namespace splice;

namespace {

TEST(RemoteConfigTest, SwitchesNamedAreSetAndTheOthersKeepTheirValues) {
    OrvelGameConfig config;
    EXPECT_EQ(ApplyRemoteConfigJson(R"({"autoInject": 0, "nickNames": 2, "levelsContainer": -3})",
                                    config),
              "");
    EXPECT_EQ(config.autoInject, 0);
    EXPECT_EQ(config.nickNames, 2);
    EXPECT_EQ(config.levelsContainer, -3);
    OrvelGameConfig expected;
    expected.autoInject = 0;
    expected.nickNames = 2;
    expected.levelsContainer = -3;
    EXPECT_EQ(config, expected);
    // An empty object is valid input and leaves the earlier changes in place; it does not bring
    // the defaults back.
    EXPECT_EQ(ApplyRemoteConfigJson("{}", config), "");
    EXPECT_EQ(config, expected);
}

TEST(RemoteConfigTest, ErrorsNameWhatIsWrongAndChangeNothing) {
    // Each message is matched as a substring, so wording around it may change. The two large
    // numbers lie outside the 32-bit range: 4294967296 is 2^32 and would turn into 0 if cut to 32
    // bits, and -2147483649 is one below the minimum.
    const struct {
        const char* json;
        const char* mentions;
    } cases[] = {
        {R"({"autoInjekt": 0})", "unknown switch 'autoInjekt'"},
        {R"({"autoInject": "0"})", "switch 'autoInject' must be a 32-bit integer, found \"0\""},
        {R"({"autoInject": 1.5})", "'autoInject' must be a 32-bit integer, found 1.5"},
        {R"({"autoInject": true})", "'autoInject' must be a 32-bit integer, found true"},
        {R"({"autoInject": null})", "'autoInject' must be a 32-bit integer"},
        {R"({"autoInject": 4294967296})", "'autoInject' must be a 32-bit integer"},
        {R"({"autoInject": -2147483649})", "'autoInject' must be a 32-bit integer"},
        {R"([1, 2])", "expected a JSON object of switch -> integer, found array"},
        {R"(7)", "found number"},
        {R"({"autoInject": 0)", "not valid JSON"},
        {"", "not valid JSON"},
        {R"({"autoInject": 1e999})", "number overflow"},
    };
    for (const auto& c : cases) {
        OrvelGameConfig config;
        // Set before the call so that an error path which reset the config would show up below.
        config.interPathSplit = 1;
        const std::string error = ApplyRemoteConfigJson(c.json, config);
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << " -> " << error;
        EXPECT_EQ(config.interPathSplit, 1) << c.json;
        // This is the default; a 0 here would mean that a rejected value had still been written.
        EXPECT_EQ(config.autoInject, 1) << c.json;
    }
}

TEST(RemoteConfigTest, EveryProblemOfAFileIsNamedAndAGoodSwitchBesideThemIsNotApplied) {
    OrvelGameConfig config;
    const std::string error = ApplyRemoteConfigJson(
        R"({"crownEnabled": 0, "foo": 1, "adsEnabled": "off", "bar": 2})", config);
    // Three separate problems must end up in one string, so parsing cannot stop at the first one.
    EXPECT_NE(error.find("'foo'"), std::string::npos) << error;
    EXPECT_NE(error.find("'adsEnabled'"), std::string::npos) << error;
    EXPECT_NE(error.find("'bar'"), std::string::npos) << error;
    // The 0 given for this switch is valid, yet it is dropped with the rest: a document applies as
    // a whole or not at all.
    EXPECT_EQ(config.crownEnabled, 1);
    // Both ends of the 32-bit range are accepted.
    EXPECT_EQ(
        ApplyRemoteConfigJson(R"({"adsEnabled": 2147483647, "crownEnabled": -2147483648})", config),
        "");
    EXPECT_EQ(config.adsEnabled, 2147483647);
}

class LocalKitRemoteConfigTest : public ::testing::Test {
protected:
    kittest::TempFolder folder;
};

TEST_F(LocalKitRemoteConfigTest, DefaultsThenTheDataFoldersFileThenTheConfigFile) {
    folder.Write("remote_config.json", R"({"interPathSplit": 1, "nickNames": 2})");
    // nickNames stands in both files, so its final 0 shows that the explicit file is applied after
    // remote_config.json, which says 2. levelsContainer stands in neither and keeps its default of
    // 6.
    const auto overrides = folder.Write("overrides.json", R"({"nickNames": 0, "autoInject": 0})");
    std::string error;
    auto kit = CreateLocalKit({.dataFolder = folder.path(), .configFile = overrides}, error);
    ASSERT_NE(kit, nullptr) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(kit->gameConfig().interPathSplit, 1);
    EXPECT_EQ(kit->gameConfig().nickNames, 0);
    EXPECT_EQ(kit->gameConfig().autoInject, 0);
    EXPECT_EQ(kit->gameConfig().levelsContainer, 6);

    // Without configFile the overrides.json in the same folder has no effect, so nickNames is back
    // to 2.
    auto plain = CreateLocalKit({.dataFolder = folder.path()}, error);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->gameConfig().nickNames, 2);

    auto none = CreateLocalKit({}, error);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->gameConfig(), OrvelGameConfig{});
}

TEST_F(LocalKitRemoteConfigTest, ABadConfigFileIsAnErrorNamingTheFileAndTheProblem) {
    const auto bad = folder.Write("bad.json", R"({"autoInject": "yes"})");
    std::string error;
    // A file passed as configFile must load, or there is no kit; a bad remote_config.json is
    // merely logged.
    EXPECT_EQ(CreateLocalKit({.configFile = bad}, error), nullptr);
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find("'autoInject'"), std::string::npos) << error;

    EXPECT_EQ(CreateLocalKit({.configFile = folder.path() / "missing.json"}, error), nullptr);
    EXPECT_NE(error.find("missing.json: no such file"), std::string::npos) << error;

    // A path that exists but is a directory gets the same message as a missing one.
    OrvelGameConfig config;
    EXPECT_NE(LoadRemoteConfig(folder.path(), config).find("no such file"), std::string::npos)
        << "a folder is no file";
}

TEST_F(LocalKitRemoteConfigTest, ABadRemoteFileIsAWarningAndTheGameStartsOnDefaults) {
    // interPathSplit is spelled correctly, but the unknown switch beside it makes the whole file
    // be ignored.
    folder.Write("remote_config.json", R"({"interPathSplit": 1, "tapBoostng": 1})");
    // Must exist before CreateLocalKit, because the warning is logged during that call.
    engine::LogCapture log;
    std::string error;
    auto kit = CreateLocalKit({.dataFolder = folder.path()}, error);
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unknown switch 'tapBoostng'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "remote_config.json"));
    EXPECT_EQ(kit->gameConfig(), OrvelGameConfig{});
}

}  // namespace
