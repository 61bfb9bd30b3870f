/*
 * Checks how the player's saved values load from, and are written back to, a key-value store. Each
 * member of PlayerData reads the text under its own key when the record is constructed, falls back
 * to a default if that text can't be used, and writes, logs and raises OnChange when saved. Most
 * tests fill a store, build a record on it, then compare values, stored text and captured log
 * lines. The last tests cover the one registered record behind Instance, which has to be shut down
 * before the store it writes to goes away.
 */
#include "game/data/PlayerData.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/storage/StorageTestSupport.hpp"
#include "game/data/ScopedPlayerData.hpp"

namespace splice {
namespace {

using engine::KeyValueStore;
using engine::LogCapture;
using engine::LogLevel;

// The stored text of a value, as the store must hold it after a save in this build.
std::string Stored(const std::string& valueJson) {
    // The value is inserted as raw JSON, so callers quote strings themselves: Stored("3") ends in
    // "m_Value":3}. Tests compare the whole text, which makes the field order and the lack of
    // spaces part of the expected format.
    return std::string(R"({"m_Version":")") + SPLICE_VERSION + R"(","m_Value":)" + valueJson + "}";
}

// Field order matters here, because the saved text is compared character by character and not
// parsed.
constexpr const char* kDefaultTutorials =
    R"({"swipeIngredientsShowed":false,"tapIngredientShowed":false,"moveInjectorShowed":false,)"
    R"("tapScreenSideRoadmapShowed":false,"tapToPlayButtonShowed":false,"fightingTutorialShowed":false})";
constexpr const char* kDefaultSettings =
    R"({"isSoundEnable":true,"isMusicEnable":true,"isVibrationEnable":true})";

// The member stored under `key`.
IStoredData& Member(PlayerData& data, const std::string& key) {
    if (key == "level") {
        return data.level;
    }
    if (key == "items") {
        return data.items;
    }
    if (key == "tutorials") {
        return data.tutorials;
    }
    if (key == "FightingData") {
        return data.fightingData;
    }
    if (key == "settings") {
        return data.settings;
    }
    // Whatever matched nothing above has to be "roadDirections". Another key, such as
    // "levelCompleted", fails this expectation but still gets a reference back, since an ASSERT
    // can't be used in a function that returns a value.
    EXPECT_EQ(key, "roadDirections");
    return data.roadDirections;
}

// What each key holds when its default is saved.
std::string StoredDefault(const std::string& key) {
    if (key == "level") {
        return Stored("1");
    }
    if (key == "levelCompleted") {
        return Stored("0");
    }
    if (key == "tutorials") {
        return Stored(kDefaultTutorials);
    }
    if (key == "FightingData") {
        return Stored(R"({"fightsCount":0,"botWinsCount":0})");
    }
    if (key == "settings") {
        return Stored(kDefaultSettings);
    }
    // Reached by the two list members, "items" and "roadDirections", whose default is an empty
    // list.
    return Stored("[]");
}

// The order is significant: it is the order in which SaveAll writes the members, and it differs
// from the order in which they are set up. MembersAreSetUpAndSavedInTheirOrders compares against
// it directly.
const std::vector<std::string> kKeys = {
    "items", "level", "tutorials", "FightingData", "settings", "roadDirections", "levelCompleted"};

class PlayerDataTest : public ::testing::Test {
protected:
    // The registered record is global and writes to the store it was given. Dropping it here,
    // before the fixture's members are destroyed, keeps it from outliving store_ and lets the next
    // test start uninitialized.
    void TearDown() override { PlayerData::Shutdown(); }

    std::string StoredText(const std::string& key) const { return store_.GetString(key, ""); }

    KeyValueStore store_ = KeyValueStore::InMemory();
    LogCapture log_;
};

TEST_F(PlayerDataTest, FirstStartHasTheDefaultsAndWritesNothing) {
    PlayerData data(store_);

    EXPECT_EQ(data.level.Value(), 1);
    EXPECT_TRUE(data.items.Value().empty());
    EXPECT_EQ(data.tutorials.Value(), PlayerData::Tutorial{});
    EXPECT_FALSE(data.tutorials.Value().swipeIngredientsShowed);
    EXPECT_FALSE(data.tutorials.Value().fightingTutorialShowed);
    EXPECT_EQ(data.fightingData.Value(), (PlayerData::FightingData{0, 0}));
    EXPECT_TRUE(data.settings.Value().isSoundEnable);
    EXPECT_TRUE(data.settings.Value().isMusicEnable);
    EXPECT_TRUE(data.settings.Value().isVibrationEnable);
    EXPECT_TRUE(data.roadDirections.Value().empty());
    // Falling back to defaults for absent keys must neither write them to the store nor log
    // anything.
    EXPECT_TRUE(store_.Entries().empty());
    EXPECT_TRUE(log_.Entries().empty());
}

// One row of the format test: the key to look at, how to change the record, and the exact text
// expected under that key afterwards.
struct FormatCase {
    std::string key;
    std::function<void(PlayerData&)> change;  // null: save the default
    std::string expected;
};

TEST_F(PlayerDataTest, EachKeyIsStoredInTheExactFormat) {
    using Item = PlayerData::NewItem;
    const std::vector<FormatCase> cases = {
        {"level", nullptr, Stored("1")},
        {"level", [](PlayerData& d) { d.level.SetValue(3); }, Stored("3")},
        {"items", nullptr, Stored("[]")},
        {"items",
         [](PlayerData& d) {
             d.items.SetValue({Item("IngredientBrain", false), Item("IngredientWings", true)});
         },
         Stored(
             R"([{"name":"IngredientBrain","isNew":false},{"name":"IngredientWings","isNew":true}])")},
        {"tutorials", nullptr, Stored(kDefaultTutorials)},
        {"tutorials",
         [](PlayerData& d) {
             // Modify edits the value in place and saves once the callback has run, so both flags
             // land in a single stored text.
             d.tutorials.Modify([](PlayerData::Tutorial& t) {
                 t.swipeIngredientsShowed = true;
                 t.tapIngredientShowed = true;
             });
         },
         Stored(R"({"swipeIngredientsShowed":true,"tapIngredientShowed":true,)"
                R"("moveInjectorShowed":false,"tapScreenSideRoadmapShowed":false,)"
                R"("tapToPlayButtonShowed":false,"fightingTutorialShowed":false})")},
        {"FightingData", nullptr, Stored(R"({"fightsCount":0,"botWinsCount":0})")},
        {"FightingData",
         [](PlayerData& d) {
             d.fightingData.SetValue({4, 1});
         },
         Stored(R"({"fightsCount":4,"botWinsCount":1})")},
        {"settings", nullptr, Stored(kDefaultSettings)},
        {"settings",
         [](PlayerData& d) { d.settings.Modify([](auto& s) { s.isMusicEnable = false; }); },
         Stored(R"({"isSoundEnable":true,"isMusicEnable":false,"isVibrationEnable":true})")},
        {"roadDirections", nullptr, Stored("[]")},
        {"roadDirections",
         [](PlayerData& d) {
             // Turns are stored as the enum's numbers: Left is 0 and Right is 1, so Left, Right,
             // Right becomes [0,1,1]. None is 2 and can be saved, although loading leaves it out
             // again.
             d.roadDirections.SetValue(
                 {RoadDirection::Left, RoadDirection::Right, RoadDirection::Right});
         },
         Stored("[0,1,1]")},
        {"roadDirections", [](PlayerData& d) { d.roadDirections.SetValue({RoadDirection::None}); },
         Stored("[2]")},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.key + " -> " + c.expected);
        // A fresh store per case is what gives the size check below its meaning: one entry shows
        // that saving a member writes its own key and no other.
        KeyValueStore store = KeyValueStore::InMemory();
        PlayerData data(store);
        if (c.change) {
            c.change(data);
        } else {
            // Saving an untouched member still writes its default, so Save doesn't depend on a
            // change having been made.
            Member(data, c.key).Save();
        }
        EXPECT_EQ(store.GetString(c.key, ""), c.expected);
        EXPECT_EQ(store.Entries().size(), 1u);
    }
}

TEST_F(PlayerDataTest, EverySaveLogsVersionKeyAndStoredText) {
    PlayerData data(store_);
    data.fightingData.SetValue({4, 1});

    // One SetValue gives exactly one log entry, and constructing the record gives none.
    ASSERT_EQ(log_.Entries().size(), 1u);
    EXPECT_EQ(log_.Entries()[0].level, LogLevel::Info);
    EXPECT_EQ(log_.Entries()[0].message,
              std::string("Save:  v. ") + SPLICE_VERSION +
                  " FightingData = " + Stored(R"({"fightsCount":4,"botWinsCount":1})"));
}

TEST_F(PlayerDataTest, ValuesSurviveIntoTheNextRecordOnTheSameStore) {
    // The second name mixes quotes, a backslash, a two-byte and a four-byte UTF-8 character, so
    // the round trip depends on correct JSON escaping and on the bytes being kept as they are.
    const std::vector<PlayerData::NewItem> items = {
        {"IngredientBrain", false}, {"Zutat \"\xC3\xA4\" \\ \xF0\x9F\x8D\x93", true}};
    {
        PlayerData first(store_);
        first.level.SetValue(12);
        first.items.SetValue(items);
        first.tutorials.Modify([](auto& t) { t.fightingTutorialShowed = true; });
        first.fightingData.SetValue({7, 3});
        first.settings.Modify([](auto& s) { s.isVibrationEnable = false; });
        first.roadDirections.SetValue({RoadDirection::Right, RoadDirection::Left});
    }
    // The saves above logged Info lines. Clearing them makes the last check of this test cover
    // only what loading the second record logs.
    log_.Clear();

    PlayerData second(store_);
    EXPECT_EQ(second.level.Value(), 12);
    EXPECT_EQ(second.items.Value(), items);
    PlayerData::Tutorial tutorial;
    tutorial.fightingTutorialShowed = true;
    EXPECT_EQ(second.tutorials.Value(), tutorial);
    EXPECT_EQ(second.fightingData.Value(), (PlayerData::FightingData{7, 3}));
    PlayerData::Settings settings;
    settings.isVibrationEnable = false;
    EXPECT_EQ(second.settings.Value(), settings);
    EXPECT_EQ(second.roadDirections.Value(),
              (std::vector<RoadDirection>{RoadDirection::Right, RoadDirection::Left}));
    EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(PlayerDataTest, ValuesSurviveReopeningTheStoreFolder) {
    engine::storage_test::TempFolder folder;
    {
        // The inner scope destroys the record and then the store before the folder is opened
        // again, so the values below can only come from what was written to disk.
        KeyValueStore store = KeyValueStore::Open(folder.path());
        PlayerData data(store);
        data.level.SetValue(5);
        data.items.Modify([](auto& list) { list.emplace_back("IngredientLegs", true); });
    }
    KeyValueStore reopened = KeyValueStore::Open(folder.path());
    PlayerData data(reopened);
    EXPECT_EQ(data.level.Value(), 5);
    EXPECT_EQ(data.items.Value(), (std::vector<PlayerData::NewItem>{{"IngredientLegs", true}}));
    EXPECT_EQ(reopened.GetString("level", ""), Stored("5"));
}

TEST_F(PlayerDataTest, OnChangeFiresOncePerSaveWithTheSavedValue) {
    PlayerData data(store_);
    std::vector<int> seen;
    // The subscription comes after construction, so seen holds only what later saves raise.
    data.level.OnChange.Subscribe([&](const int& level) { seen.push_back(level); });

    // The win sequence: +1 through the value (which saves), then one further save.
    data.level.SetValue(data.level + 1);
    // Nothing has changed since SetValue, yet this save raises OnChange again. The level went from
    // 1 to 2 once, so seen is {2, 2} and two Info lines are logged.
    data.level.Save();

    EXPECT_EQ(seen, (std::vector<int>{2, 2}));
    EXPECT_EQ(log_.Count(LogLevel::Info), 2);
    EXPECT_EQ(StoredText("level"), Stored("2"));

    std::vector<bool> music;
    data.settings.OnChange.Subscribe(
        [&](const PlayerData::Settings& s) { music.push_back(s.isMusicEnable); });
    data.settings.Modify([](auto& s) { s.isMusicEnable = !s.isMusicEnable; });
    EXPECT_EQ(music, (std::vector<bool>{false}));
    EXPECT_EQ(seen.size(), 2u);  // other members' saves do not raise it
}

TEST_F(PlayerDataTest, VersionIsEmptyUntilTheFirstSaveOfTheRun) {
    // The text carries another version number. The value 4 is read regardless, and the stored
    // version is not taken over: Version() stays empty until this member itself saves.
    store_.SetString("level", R"({"m_Version":"0.0.9","m_Value":4})");
    PlayerData data(store_);
    EXPECT_EQ(data.level.Value(), 4);
    EXPECT_EQ(data.level.Version(), "");

    data.level.Save();
    EXPECT_EQ(data.level.Version(), SPLICE_VERSION);
    // The version is kept per member, so saving level leaves that of items untouched.
    EXPECT_EQ(data.items.Version(), "");
}

struct BadText {
    std::string key;
    std::string text;
};

// Each stored text alone under its key; every other key holds a good non-default value.
TEST_F(PlayerDataTest, UnreadableStoredTextGivesTheDefaultWarnsAndStaysUntilSaved) {
    // The rows cover broken JSON, a missing or wrongly typed m_Value, and numbers that don't fit.
    // Level has to be at least 1, so 0 and -4 are refused, and 2147483648 is one more than a
    // 32-bit int can hold. FightingData needs both of its counts, as non-negative integers. A
    // single bad list entry in items, such as the trailing null, rejects the whole list.
    const std::vector<BadText> cases = {
        {"level", "not json"},
        {"level", R"({"m_Version":"1.0","m_Value":3)"},
        {"level", R"({"m_Version":"1.0"})"},
        {"level", "3"},
        {"level", R"([{"m_Value":3}])"},
        {"level", R"({"m_Value":"3"})"},
        {"level", R"({"m_Value":3.5})"},
        {"level", R"({"m_Value":true})"},
        {"level", R"({"m_Value":null})"},
        {"level", R"({"m_Value":0})"},
        {"level", R"({"m_Value":-4})"},
        {"level", R"({"m_Value":2147483648})"},
        {"items", R"({"m_Value":{"name":"IngredientBrain","isNew":true}})"},
        {"items", R"({"m_Value":[{"name":5,"isNew":false}]})"},
        {"items", R"({"m_Value":[{"name":"IngredientBrain","isNew":"yes"}]})"},
        {"items", R"({"m_Value":[{"name":"IngredientBrain","isNew":false},null]})"},
        {"tutorials", R"({"m_Value":[]})"},
        {"tutorials", R"({"m_Value":{"tapIngredientShowed":1}})"},
        {"FightingData", R"({"m_Value":{"fightsCount":"4","botWinsCount":1}})"},
        {"FightingData", R"({"m_Value":{"fightsCount":4,"botWinsCount":-9999999999}})"},
        {"FightingData", R"({"m_Value":[4,1]})"},
        {"FightingData", R"({"m_Value":"4,1"})"},
        {"FightingData", R"("fightsCount")"},
        {"FightingData", R"({"m_Value":{"fightsCount":4}})"},
        {"FightingData", R"({"m_Value":{"botWinsCount":1}})"},
        {"FightingData", R"({"m_Value":{}})"},
        {"FightingData", R"({"m_Value":{"fightsCount":4.5,"botWinsCount":1}})"},
        {"FightingData", R"({"m_Value":{"fightsCount":4,"botWinsCount":null}})"},
        {"FightingData", R"({"m_Value":{"fightsCount":-2,"botWinsCount":1}})"},
        {"settings", R"({"m_Value":{"isSoundEnable":0}})"},
        {"roadDirections", R"({"m_Value":"0,1"})"},
        {"roadDirections", R"({"m_Value":{"0":1}})"},
    };
    // These values differ from the defaults, so a member that wrongly fell back would show. The
    // texts for tutorials and settings name just one field, since fields left out of those two
    // keep their defaults.
    const std::vector<std::pair<std::string, std::string>> good = {
        {"level", Stored("3")},
        {"items", Stored(R"([{"name":"IngredientBrain","isNew":true}])")},
        {"tutorials", Stored(R"({"moveInjectorShowed":true})")},
        {"FightingData", Stored(R"({"fightsCount":4,"botWinsCount":1})")},
        {"settings", Stored(R"({"isSoundEnable":false})")},
        {"roadDirections", Stored("[1]")},
    };
    for (const BadText& c : cases) {
        SCOPED_TRACE(c.key + ": " + c.text);
        KeyValueStore store = KeyValueStore::InMemory();
        for (const auto& [key, text] : good) {
            if (key != c.key) {
                ASSERT_TRUE(store.SetString(key, text));
            }
        }
        ASSERT_TRUE(store.SetString(c.key, c.text));
        // Capturing starts per case, after the store has been filled and just before the record
        // loads, so the count below belongs to this one load.
        LogCapture log;

        PlayerData data(store);

        // Exactly one warning means the broken key is reported once and the good keys load
        // silently.
        ASSERT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"" + c.key + "\""));
        // Loading doesn't repair or erase the unreadable text; only the explicit save further down
        // replaces it with the default.
        EXPECT_EQ(store.GetString(c.key, ""), c.text);
        // The other members read their good values.
        EXPECT_EQ(data.level.Value(), c.key == "level" ? 1 : 3);
        // The good text stores false and the default is true, so the flag is true exactly when
        // settings is the broken key.
        EXPECT_EQ(data.settings.Value().isSoundEnable, c.key == "settings");
        EXPECT_EQ(data.roadDirections.Value().size(), c.key == "roadDirections" ? 0u : 1u);
        const PlayerData::FightingData fighting =
            c.key == "FightingData" ? PlayerData::FightingData{} : PlayerData::FightingData{4, 1};
        EXPECT_EQ(data.fightingData.Value(), fighting);

        Member(data, c.key).Save();
        EXPECT_EQ(store.GetString(c.key, ""), StoredDefault(c.key));
    }
}

// A list of turns keeps its Left and Right entries when others are mixed in (None, numbers out
// of range, texts): the turns already taken are not thrown away over one bad entry.
TEST_F(PlayerDataTest, StoredTurnsKeepTheirLeftAndRightEntriesAndLeaveTheRestOutWithAWarning) {
    // An entry is kept only if it is a JSON integer equal to 0 or 1. In [0,3] the 3 is dropped,
    // and in [0.0,1] the 0.0 is dropped although it equals zero. From [1,2,"Left",null,0] the 1
    // and the 0 remain, giving Right then Left in stored order.
    const std::vector<std::pair<std::string, std::vector<RoadDirection>>> cases = {
        {R"({"m_Value":[0,3]})", {RoadDirection::Left}},
        {R"({"m_Value":[-1]})", {}},
        {R"({"m_Value":[0.0,1]})", {RoadDirection::Right}},
        {R"({"m_Version":"1.0","m_Value":[1,2,"Left",null,0]})",
         {RoadDirection::Right, RoadDirection::Left}},
    };
    for (const auto& [text, kept] : cases) {
        SCOPED_TRACE(text);
        KeyValueStore store = KeyValueStore::InMemory();
        ASSERT_TRUE(store.SetString("roadDirections", text));
        LogCapture log;
        PlayerData data(store);
        // One warning covers the whole list, even in the last case with its three dropped entries.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"roadDirections\""));
        EXPECT_EQ(data.roadDirections.Value(), kept);
        data.roadDirections.Save();
        // A second record on the same store proves that the saved list holds just the kept turns
        // and reads back unchanged.
        PlayerData again(store);
        EXPECT_EQ(again.roadDirections.Value(), kept) << "saved readable";
    }
}

TEST_F(PlayerDataTest, UnknownFieldsAreIgnoredAndMissingFieldsKeepTheirDefaults) {
    store_.SetString("level", R"({"m_Value":6})");
    store_.SetString("settings",
                     R"({"m_Value":{"isMusicEnable":false,"isHapticsStrong":true},"extra":[1]})");
    // Extra spaces, swapped field order, an unknown "rarity" field and a foreign version number
    // are all accepted without a warning.
    store_.SetString("items",
                     R"( { "m_Value" : [ {"isNew":true,"name":"IngredientArms","rarity":2} ],)"
                     R"(  "m_Version" : "9.9" } )");
    store_.SetString("tutorials", R"({"m_Version":"1.0","m_Value":{}})");
    store_.SetString("FightingData",
                     R"({"m_Version":"1.0","m_Value":{"fightsCount":2,"botWinsCount":0,"x":1}})");
    store_.SetString("roadDirections", "");

    PlayerData data(store_);

    EXPECT_EQ(data.level.Value(), 6);
    PlayerData::Settings settings;
    settings.isMusicEnable = false;
    EXPECT_EQ(data.settings.Value(), settings);
    EXPECT_EQ(data.items.Value(), (std::vector<PlayerData::NewItem>{{"IngredientArms", true}}));
    EXPECT_EQ(data.tutorials.Value(), PlayerData::Tutorial{});
    EXPECT_EQ(data.fightingData.Value(), (PlayerData::FightingData{2, 0}));
    EXPECT_TRUE(data.roadDirections.Value().empty());
    EXPECT_TRUE(log_.Entries().empty());

    // The next save writes the record's own shape only.
    data.settings.Save();
    EXPECT_EQ(StoredText("settings"),
              Stored(R"({"isSoundEnable":true,"isMusicEnable":false,"isVibrationEnable":true})"));
}

TEST_F(PlayerDataTest, MembersAreSetUpAndSavedInTheirOrders) {
    // Breaking every key makes each member log a warning as it is set up, so the sequence of
    // warnings reveals the setup order.
    for (const std::string& key : kKeys) {
        store_.SetString(key, "broken");
    }
    PlayerData data(store_);
    std::vector<std::string> warned;
    for (const auto& entry : log_.Entries()) {
        for (const std::string& key : kKeys) {
            // The quotes are part of the search text. Without them, "level" would also match the
            // message about "levelCompleted" and be listed twice.
            if (entry.message.find("\"" + key + "\"") != std::string::npos) {
                warned.push_back(key);
            }
        }
    }
    EXPECT_EQ(warned, (std::vector<std::string>{"level", "tutorials", "items", "FightingData",
                                                "settings", "roadDirections", "levelCompleted"}));

    log_.Clear();
    data.SaveAll();
    std::vector<std::string> saved;
    for (const auto& entry : log_.Entries()) {
        const std::string prefix = std::string("Save:  v. ") + SPLICE_VERSION + " ";
        // rfind with position 0 can match only at the very start, which makes this a starts-with
        // test.
        ASSERT_EQ(entry.message.rfind(prefix, 0), 0u) << entry.message;
        // Cuts out the key between the prefix and " = ", so a message that continues with "level =
        // {...}" after the prefix yields "level".
        saved.push_back(
            entry.message.substr(prefix.size(), entry.message.find(" = ") - prefix.size()));
    }
    EXPECT_EQ(saved, kKeys);
    for (const std::string& key : kKeys) {
        EXPECT_EQ(StoredText(key), StoredDefault(key)) << key;
    }
}

TEST_F(PlayerDataTest, DisposeEmptiesTheKeyAndTheDefaultReturnsOnTheNextStart) {
    PlayerData data(store_);
    data.level.SetValue(8);
    data.settings.Modify([](auto& s) { s.isSoundEnable = false; });
    data.roadDirections.SetValue({RoadDirection::Left});

    data.level.Dispose();
    // Dispose leaves a plain zero in memory, not the default level of 1; that default comes back
    // only when a new record loads. The key itself stays in the store.
    EXPECT_EQ(data.level.Value(), 0);
    EXPECT_TRUE(store_.HasKey("level"));
    EXPECT_EQ(StoredText("level"), "");

    // Level has already been disposed of, so this also shows that clearing a member twice does no
    // harm.
    data.ClearAll();
    for (const std::string& key : kKeys) {
        EXPECT_TRUE(store_.HasKey(key)) << key;
        EXPECT_EQ(StoredText(key), "") << key;
    }
    EXPECT_TRUE(data.roadDirections.Value().empty());

    // Drops the lines logged by the saves above, so the final check shows that loading emptied
    // keys raises no warning.
    log_.Clear();
    PlayerData next(store_);
    EXPECT_EQ(next.level.Value(), 1);
    EXPECT_TRUE(next.settings.Value().isSoundEnable);
    EXPECT_TRUE(next.roadDirections.Value().empty());
    EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(PlayerDataTest, InitializeRegistersTheRecordThatInstanceReturns) {
    store_.SetString("level", Stored("4"));
    EXPECT_FALSE(PlayerData::IsInitialized());

    PlayerData& registered = PlayerData::Initialize(store_);
    EXPECT_TRUE(PlayerData::IsInitialized());
    // The same address shows that Instance hands out the registered record itself, so the write
    // through it below reaches store_.
    EXPECT_EQ(&PlayerData::Instance(), &registered);
    EXPECT_EQ(PlayerData::Instance().level.Value(), 4);

    PlayerData::Instance().level.SetValue(5);
    EXPECT_EQ(StoredText("level"), Stored("5"));

    // A second Initialize replaces the record with one that reads the store again.
    KeyValueStore other = KeyValueStore::InMemory();
    // The earlier record is gone from here on, so the reference `registered` must not be used any
    // more. The level is 1 again because the new store is empty.
    PlayerData::Initialize(other);
    EXPECT_EQ(PlayerData::Instance().level.Value(), 1);

    // `other` is a local, destroyed before TearDown runs, so the record that writes to it has to
    // be dropped here.
    PlayerData::Shutdown();
    EXPECT_FALSE(PlayerData::IsInitialized());
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0);
}

TEST_F(PlayerDataTest, InstanceWithoutInitializeWarnsAndKeepsValuesInMemory) {
    // With nothing registered, Instance warns and supplies a record holding the defaults. Later
    // calls return that same record, which is why the level set to 2 is still there and the
    // warning count stays at 1.
    PlayerData& data = PlayerData::Instance();
    EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "PlayerData::Initialize"));
    EXPECT_EQ(data.level.Value(), 1);

    data.level.SetValue(2);
    EXPECT_EQ(PlayerData::Instance().level.Value(), 2);
    EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(store_.Entries().empty());
}

TEST_F(PlayerDataTest, ScopedPlayerDataDropsTheRecordWithItsStore) {
    {
        // Without an argument the helper brings its own store and registers a record on it;
        // leaving the scope removes that registration.
        ScopedPlayerData scoped;
        EXPECT_EQ(&PlayerData::Instance(), &scoped.data());
        PlayerData::Instance().level.SetValue(3);
        EXPECT_EQ(scoped.store().GetString("level", ""), Stored("3"));
    }
    EXPECT_FALSE(PlayerData::IsInitialized());
    {
        ScopedPlayerData scoped(store_);
        EXPECT_EQ(&scoped.store(), &store_);
        // The level of 3 set above went into the first helper's own store, so store_ is still
        // empty and the default is read.
        EXPECT_EQ(PlayerData::Instance().level.Value(), 1);
    }
    EXPECT_FALSE(PlayerData::IsInitialized());
}

}  // namespace
}  // namespace splice
