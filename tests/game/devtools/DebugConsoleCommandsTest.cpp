/*
 * Drives the developer console's four command pages as a user would: run a command by name, then
 * click, type or select on the page it shows. The fixture puts the command components into a fresh
 * world with a local kit installed, and the tests check both the controls on a page and the game
 * state behind them. That state is largely static (the console, the kit's configuration, the
 * steering sensitivity), so set-up and teardown have to put it back between tests. Two plain tests
 * cover the number parsers with accepted and refused texts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/debug/DebugConsole.hpp"
#include "game/devtools/ConfigCommand.hpp"
#include "game/devtools/ConfigSwitches.hpp"
#include "game/devtools/LevelCommand.hpp"
#include "game/devtools/Localization/LocalizationWraper.hpp"
#include "game/devtools/LocalizationCommand.hpp"
#include "game/devtools/RunnerCommand.hpp"
#include "game/dummy/DummyTrousers.hpp"
#include "game/publisher/LocalOrvelKit.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/publisher/OrvelLanguage.hpp"
#include "game/runner/DummyController.hpp"

using namespace splice;

namespace {

// A world holding the four command pages on one object, a fresh kit and a fresh console.
class DebugConsoleCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The console is one object for the whole process. It is emptied before the components are
        // added, so the menu holds just this test's commands.
        engine::DebugConsole::Instance().Reset();
        Orvel::Install(&kit);
        // The sensitivity is static and a test changes it; the old value is kept for TearDown.
        sensitivity = DummyController::XInputSensitivity;
        commands = &world->CreateGameObject("DebugCommands");
        commands->AddComponent<ConfigCommand>();
        commands->AddComponent<LevelCommand>();
        commands->AddComponent<RunnerCommand>();
        commands->AddComponent<LocalizationCommand>();
    }
    void TearDown() override {
        // The world goes first, so its components are destroyed while the kit and the console are
        // still in place.
        world.reset();
        Orvel::Install(nullptr);
        DummyController::XInputSensitivity = sensitivity;
        // Static flags outlive the world, so they are set back by hand for whichever test runs
        // next.
        DummyTrousers::IsChangedByEditor = false;
        DummyTrousers::IsTrousersEnabled = false;
        OrvelAdManager::adsReady = true;
        engine::DebugConsole::Instance().Reset();
    }

    static engine::DebugConsole& Console() { return engine::DebugConsole::Instance(); }
    // Runs the command `name` as the console's menu does and returns the page it shows.
    engine::DebugPage* Open(const std::string& name) {
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot stand in a
        // function that returns a pointer. Callers therefore test the page for null where they go
        // on to use it.
        EXPECT_TRUE(Console().Execute(name)) << name;
        EXPECT_TRUE(Console().TakeKeepOpen()) << name << " must keep the console open";
        return Console().currentPage();
    }

    LocalOrvelKit kit;
    float sensitivity = 0.0f;
    // Declared after the kit, so the world is also destroyed before it if TearDown has not already
    // released it.
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    engine::GameObject* commands = nullptr;
};

// Names in the order the console lists them, which for this fixture is the order in which SetUp
// adds the components.
std::vector<std::string> MenuNames() {
    std::vector<std::string> names;
    for (const engine::DebugCommand& command : engine::DebugConsole::Instance().commands()) {
        names.push_back(command.name);
    }
    return names;
}

}  // namespace

TEST_F(DebugConsoleCommandsTest, EachCommandBuildsItsPageOnceAndLeavesTheMenuWithItsWorld) {
    EXPECT_EQ(MenuNames(),
              (std::vector<std::string>{"Config", "Morphs", "Controlls", "Localization"}));

    engine::DebugPage* config = Open("Config");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->category(), "Config");
    engine::DebugPage* morphs = Open("Morphs");
    ASSERT_NE(morphs, nullptr);
    EXPECT_EQ(morphs->category(), "Morphs");
    // Run again: the same page object comes back to the top, built once.
    EXPECT_EQ(Open("Config"), config);
    // Still one control per switch after two runs, so the second run added none.
    EXPECT_EQ(config->controls().size(), static_cast<size_t>(OrvelGameConfig::kSwitchCount));

    // Disabled: gone from the menu and from the page stack; enabled again: back in the menu.
    commands->SetActive(false);
    EXPECT_TRUE(MenuNames().empty());
    EXPECT_EQ(Console().currentPage(), nullptr);
    commands->SetActive(true);
    EXPECT_EQ(MenuNames().size(), 4u);

    // A later world does not see this one's commands.
    world.reset();
    // From here on the commands pointer dangles and must not be used. The reset in TearDown then
    // meets an empty pointer, which does nothing.
    EXPECT_TRUE(MenuNames().empty());
    EXPECT_FALSE(Console().Execute("Config"));
}

TEST_F(DebugConsoleCommandsTest, TheMorphsPageListsItsButtonsInOrderWithTheInWorldAdsLast) {
    engine::DebugPage* page = Open("Morphs");
    ASSERT_NE(page, nullptr);
    std::vector<std::string> labels;
    for (const auto& control : page->controls()) {
        EXPECT_EQ(control.kind, engine::DebugPage::ControlKind::Button) << control.label;
        labels.push_back(control.label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Unlock All Morphs", "Disable UI", "Enable UI",
                                                "Enable trousers", "Disable trousers",
                                                "Disable Labaratory", "Enable Labaratory",
                                                "Disable ADS", "Enable ADS", "Switch laboratory",
                                                "Disable in-world ADS", "Enable in-world ADS"}));
    // With nothing of the game in this world, every button is harmless.
    for (const std::string& label : labels) {
        EXPECT_TRUE(page->Click(label)) << label;
    }
    EXPECT_TRUE(OrvelAdManager::adsReady);  // "Enable ADS" came after "Disable ADS"
    // Both ADS pairs list the disabling button first, so clicking down the page must leave the ads
    // switched on.
    EXPECT_EQ(Orvel::gameConfig().adsEnabled, 1);
}

TEST_F(DebugConsoleCommandsTest, TheConfigPageShowsEverySwitchAndWritesTheOneOfItsIndex) {
    // Set before the page opens, so the text "3" further down proves that the page reads the live
    // record.
    Orvel::gameConfig().levelsContainer = 3;
    engine::DebugPage* page = Open("Config");
    ASSERT_NE(page, nullptr);
    // Each entry pairs a name with a pointer into the live record; its position is the identifier
    // that the page's controls carry.
    const std::vector<ConfigSwitch> switches = ConfigSwitches(Orvel::gameConfig());
    ASSERT_EQ(switches.size(), static_cast<size_t>(OrvelGameConfig::kSwitchCount));
    // Indexing the controls by i relies on the page holding one control per switch, in the same
    // order.
    for (size_t i = 0; i < switches.size(); ++i) {
        const auto& control = page->controls()[i];
        EXPECT_EQ(control.kind, engine::DebugPage::ControlKind::Input);
        EXPECT_EQ(control.label, switches[i].name);
        EXPECT_EQ(control.id, static_cast<int>(i));
        EXPECT_EQ(control.text, std::to_string(*switches[i].value)) << control.label;
    }
    EXPECT_EQ(page->controls().front().label, "someProperty");
    EXPECT_EQ(page->controls().back().label, "adsEnabled");
    EXPECT_EQ(page->Find("levelsContainer")->text, "3");

    // Index 24 is levelsContainer, the last one adsEnabled: only they change.
    const OrvelGameConfig before = Orvel::gameConfig();
    EXPECT_TRUE(page->SetInputText(24, "9"));
    EXPECT_TRUE(page->SetInputText(39, "-7"));
    // The whole record is compared with a copy that has just two fields changed, so a write to a
    // neighbouring field would show up too.
    OrvelGameConfig expected = before;
    expected.levelsContainer = 9;
    expected.adsEnabled = -7;
    EXPECT_EQ(Orvel::gameConfig(), expected);

    // Texts that are no integer change nothing.
    for (const char* text : {"", "1e3", "99999999999", "-0x1", "0x10", "12abc", "1.5", "+-3", "- 4",
                             "abc", "2147483648", "-2147483649"}) {
        // The return value is left unchecked here; what counts is that the record still holds 9
        // and -7. The last two texts of the list lie one step outside the range of int.
        page->SetInputText(24, text);
        EXPECT_EQ(Orvel::gameConfig(), expected) << '"' << text << '"';
    }
    // Reopened, the page shows the record as it is now.
    Orvel::gameConfig().crownEnabled = 5;
    page = Open("Config");
    // The 5 was written straight to the record and the 9 came through the page; reopening must
    // show both.
    EXPECT_EQ(page->Find("crownEnabled")->text, "5");
    EXPECT_EQ(page->Find("levelsContainer")->text, "9");
    // An identifier outside the record writes nothing.
    EXPECT_FALSE(ConfigCommand::SetSwitch(-1, "1"));
    EXPECT_FALSE(ConfigCommand::SetSwitch(OrvelGameConfig::kSwitchCount, "1"));
}

TEST(ConsoleIntegerTest, AcceptsDecimalIntegersWithBlanksAndASignOnly) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // The limits come in pairs: 2147483647 is read as INT_MAX while 2147483648 is refused rather
    // than wrapped or clamped. Blanks may surround a number but not split it, one sign is allowed,
    // and digits outside ASCII are refused, as the last row shows.
    const Case cases[] = {
        {"12", 12},
        {" 12", 12},
        {"12 ", 12},
        {"\t-3\n", -3},
        {"+5", 5},
        {"007", 7},
        {"-0", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1e3", std::nullopt},
        {"99999999999", std::nullopt},
        {"2147483648", std::nullopt},
        {"-0x1", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
        {"1.0", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"١٢", std::nullopt},
    };
    for (const Case& c : cases) {
        // Optionals are compared, so a refused text cannot pass for a zero: "-0" must give 0,
        // while "" must give no value.
        EXPECT_EQ(ParseConsoleInteger(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(ConsoleIntegerTest, DecimalNumbersMustBeFiniteAndPlain) {
    EXPECT_EQ(ParseConsoleFloat("4"), 4.0f);
    EXPECT_EQ(ParseConsoleFloat(" -2.5 "), -2.5f);
    EXPECT_EQ(ParseConsoleFloat("1e1"), 10.0f);
    // The C library's strtof takes "inf", "nan" and hexadecimal floats such as "0x1p3", so these
    // need refusing explicitly. "1e999" is beyond the range of float, and in "4x" and "1,5" a
    // valid start is followed by something else.
    for (const char* text : {"", "inf", "nan", "-infinity", "0x1p3", "1e999", "4x", "1,5"}) {
        EXPECT_FALSE(ParseConsoleFloat(text).has_value()) << '"' << text << '"';
    }
}

TEST_F(DebugConsoleCommandsTest, SpeedXFactorShowsAndSetsTheSteeringSensitivity) {
    DummyController::XInputSensitivity = 4.0f;
    engine::DebugPage* page = Open("Controlls");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->controls().size(), 1u);
    const auto& input = page->controls()[0];
    EXPECT_EQ(input.label, "Speed X Factor");
    // A whole number is shown without decimals: 4.0f appears as "4".
    EXPECT_EQ(input.text, "4");

    EXPECT_TRUE(page->SetInputText(input.id, "6.5"));
    EXPECT_FLOAT_EQ(DummyController::XInputSensitivity, 6.5f);
    // One text that is no number and one that names a non-finite value; both must leave the 6.5
    // alone.
    page->SetInputText(input.id, "fast");
    page->SetInputText(input.id, "nan");
    EXPECT_FLOAT_EQ(DummyController::XInputSensitivity, 6.5f);

    // Changed behind the page's back, so the "2" can appear only if opening the page again
    // refreshes its text.
    DummyController::XInputSensitivity = 2.0f;
    EXPECT_EQ(Open("Controlls")->controls()[0].text, "2");
}

TEST_F(DebugConsoleCommandsTest, TheLanguageListKeepsTheEnumerationsOrderAndASelectionRelabels) {
    engine::DebugPage* page = Open("Localization");
    ASSERT_NE(page, nullptr);
    const engine::DebugPage::Control* dropdown = page->Find("Language");
    ASSERT_NE(dropdown, nullptr);
    ASSERT_EQ(dropdown->kind, engine::DebugPage::ControlKind::Dropdown);
    EXPECT_EQ(dropdown->selected, 0);
    // Valid rows are 0 to 44, which makes 45 the first index past the end in the refused selection
    // below.
    ASSERT_EQ(dropdown->options.size(), 45u);
    EXPECT_EQ(dropdown->options[0], "Afrikaans");
    EXPECT_EQ(dropdown->options[10], "English");
    // The list holds both "Hugarian" in row 18 and "Hungarian" in row 43. The texts are compared
    // exactly, so correcting the spelling of either would fail here.
    EXPECT_EQ(dropdown->options[18], "Hugarian");
    EXPECT_EQ(dropdown->options[42], "Unknown");
    EXPECT_EQ(dropdown->options[43], "Hungarian");  // the alias where it stands
    EXPECT_EQ(dropdown->options[44], "Hindi");

    int refreshed = 0;
    // The handler captures a local by reference while the event is static. It must be unsubscribed
    // before the test returns, or a later language change would write to a dead variable. The
    // checks in between are EXPECTs, which do not return early and skip that step.
    const auto id = LocalizationWraper::OnChangeLanguage.Subscribe([&] { ++refreshed; });
    EXPECT_TRUE(page->Select("Language", 15));
    EXPECT_EQ(kit.currentLanguage(), OrvelLanguage::German);
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(page->Select("Language", 43));
    EXPECT_EQ(kit.currentLanguage(), OrvelLanguage::Hungarian);
    EXPECT_EQ(refreshed, 2);
    // A refused row must not raise the event either, so the count stays at 2.
    EXPECT_FALSE(page->Select("Language", 45));
    EXPECT_EQ(refreshed, 2);
    LocalizationWraper::OnChangeLanguage.Unsubscribe(id);
}
