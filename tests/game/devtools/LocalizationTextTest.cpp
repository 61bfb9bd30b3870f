/*
 * Checks that a LocalizationText puts the text of its key into the Text component on the same
 * object. The text is fetched when the label is enabled, when SetKey or SetContext is called, and
 * when LocalizationWraper::UpdateAllTexts notifies its listeners. The fixture writes two language
 * files, builds a LocalOrvelKit on their folder and installs it globally, so that has to be
 * finished before a label is enabled. Labels live in a world that is torn down while the kit is
 * still installed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/devtools/Localization/LocalizationText.hpp"
#include "game/devtools/Localization/LocalizationWraper.hpp"
#include "game/publisher/LocalOrvelKit.hpp"
#include "game/publisher/Orvel.hpp"
#include "tests/game/publisher/KitTestSupport.hpp"

using namespace splice;

namespace {

// A local kit with a small English and German text table, installed for the test.
class LocalizationTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // In this raw string the file receives two backslashes and an n, which JSON decodes to a
        // backslash followed by n, not to a line break. The label is expected to show that pair as
        // <br>.
        folder.Write("en.lang", R"({"title": "Settings", "score": "{0} of {1}",
                                    "two_lines": "Tap\\nto play", "hi": "Hello"})");
        folder.Write("de.lang", R"({"title": "Einstellungen", "score": "{0} von {1}",
                                    "two_lines": "Tippen\\nzum Spielen", "hi": "Hallo"})");
        kit.emplace(LocalKitSettings{.localizationFolder = folder.path()});
        kit->changeLanguage(OrvelLanguage::English);
        // Orvel receives a pointer to the kit held by this fixture, so TearDown has to uninstall
        // it before the member is destroyed.
        Orvel::Install(&*kit);
    }
    void TearDown() override {
        // The world goes first, so labels are disabled and destroyed while a kit is still
        // installed.
        world.reset();
        Orvel::Install(nullptr);
    }

    // A label with an authored text and a LocalizationText with `key`, enabled when `active`.
    LocalizationText& Label(const std::string& key, const std::string& authored = "authored",
                            bool active = true) {
        engine::GameObject& object = world->CreateGameObject(key.empty() ? "label" : key);
        // The object stays inactive until its text and key are set, so the first enable already
        // sees the key and not an empty one.
        object.SetActive(false);
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::Text>()->text = authored;
        auto* localized = object.AddComponent<LocalizationText>();
        localized->key = key;
        object.SetActive(active);
        return *localized;
    }
    static const std::string& Shown(LocalizationText& label) {
        return label.GetComponent<engine::Text>()->text;
    }

    // Members are destroyed in reverse order, so the folder outlives the kit that was built on it.
    kittest::TempFolder folder;
    std::optional<LocalOrvelKit> kit;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
};

TEST_F(LocalizationTextTest, ALabelShowsItsKeysTextOrNothingWhenTheKitLacksTheKey) {
    const struct {
        const char* key;
        std::vector<std::string> values;
        const char* shown;
    } cases[] = {
        {"title", {}, "Settings"},
        {"score", {"3", "5"}, "3 of 5"},
        {"score", {}, "{0} of {1}"},  // no values: the text as written
        {"two_lines", {}, "Tap<br>to play"},
        {"no_such_key", {}, ""},  // emptied, not left with the authored text
        {"", {}, "authored"},     // no key: the label is left alone
    };
    for (const auto& c : cases) {
        engine::GameObject& object = world->CreateGameObject("label");
        object.SetActive(false);
        object.AddComponent<engine::Text>()->text = "authored";
        auto* localized = object.AddComponent<LocalizationText>();
        localized->key = c.key;
        // Values are set before the enable, so the first text shown is already formatted: "{0} of
        // {1}" with 3 and 5 gives "3 of 5".
        localized->values = c.values;
        object.SetActive(true);
        EXPECT_EQ(Shown(*localized), c.shown) << c.key;
        EXPECT_EQ(localized->Label(), object.GetComponent<engine::Text>());
    }
}

TEST_F(LocalizationTextTest, SetContextReformatsAndSetKeySwitchesTheText) {
    LocalizationText& label = Label("score");
    label.SetContext({"1", "9"});
    EXPECT_EQ(Shown(label), "1 of 9");
    EXPECT_EQ(label.text, "{0} of {1}");  // the raw text stays as fetched
    // Formatting starts again from the raw text. Had it started from the shown "1 of 9", no
    // placeholder would be left to take the 2.
    label.SetContext({"2", "9"});
    EXPECT_EQ(Shown(label), "2 of 9");

    label.SetKey("hi");
    EXPECT_EQ(Shown(label), "Hello");  // values name no placeholder of this text
    label.SetKey("gone");
    EXPECT_EQ(Shown(label), "");
}

TEST_F(LocalizationTextTest, ALanguageChangeRefreshesEnabledTextsAndAReenabledOneOnEnable) {
    LocalizationText& shown = Label("title");
    LocalizationText& hidden = Label("hi");
    hidden.gameObject()->SetActive(false);
    LocalizationText& neverShown = Label("two_lines", "authored", /*active=*/false);

    // The kit switches language first, then UpdateAllTexts tells the enabled labels to fetch
    // again.
    kit->changeLanguage(OrvelLanguage::German);
    LocalizationWraper::UpdateAllTexts();
    EXPECT_EQ(Shown(shown), "Einstellungen");
    EXPECT_EQ(Shown(hidden), "Hello");  // disabled: not refreshed
    EXPECT_EQ(Shown(neverShown), "authored");

    hidden.gameObject()->SetActive(true);
    neverShown.gameObject()->SetActive(true);
    EXPECT_EQ(Shown(hidden), "Hallo");
    EXPECT_EQ(Shown(neverShown), "Tippen<br>zum Spielen");

    // Destroyed labels leave no listener behind.
    const size_t listeners = LocalizationWraper::OnChangeLanguage.count();
    // Three labels are enabled here, so destroying one must lower the count by exactly one.
    world->DestroyImmediate(*shown.gameObject());
    EXPECT_EQ(LocalizationWraper::OnChangeLanguage.count(), listeners - 1);
    world.reset();
    EXPECT_EQ(LocalizationWraper::OnChangeLanguage.count(), 0u);
    // With no listeners left this must do nothing; a stale one would be called on a destroyed
    // label.
    LocalizationWraper::UpdateAllTexts();
}

TEST_F(LocalizationTextTest, ASecondAuthoredLabelReceivesTheSameText) {
    LocalizationText& label = Label("", "authored", /*active=*/false);
    engine::GameObject& other = world->CreateGameObject("plain");
    auto* plain = other.AddComponent<engine::Text>();
    plain->text = "old";
    // labelUGUI names a second Text on another object, which is written along with the label's
    // own, including when a missing key empties it.
    label.labelUGUI = plain;
    label.key = "hi";
    label.gameObject()->SetActive(true);
    EXPECT_EQ(Shown(label), "Hello");
    EXPECT_EQ(plain->text, "Hello");
    label.SetKey("missing");
    EXPECT_EQ(plain->text, "");
}

}  // namespace
