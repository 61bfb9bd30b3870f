/*
 * Checks a typed value kept as JSON text under one key of an in-memory store. Each test seeds the
 * store, builds StoredData objects on it, then compares the value they give, the text left in the
 * store and the messages caught in the log. Between them the tests cover an older format converted
 * by a resolver, missing and unreadable texts, a caller's check, escaping and very long input. A
 * text that cannot be read gives the fallback value and a warning, and stays in the store as it
 * was.
 */
#include "game/data/StoredData.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/data/IDataResolver.hpp"

namespace splice {
namespace {

using engine::KeyValueStore;
using engine::LogCapture;
using engine::LogLevel;

// Wraps a value in the stored envelope with the current version, so Stored("7") ends in
// "m_Value":7}. The argument goes in as raw JSON: a string must arrive already quoted and escaped.
std::string Stored(const std::string& valueJson) {
    return std::string(R"({"m_Version":")") + SPLICE_VERSION + R"(","m_Value":)" + valueJson + "}";
}

// Reads the old format, a bare number, and records what it was given.
class BareNumberResolver : public IDataResolver {
public:
    bool Resolve(const std::string& data, std::string& resolvedData) override {
        given.push_back(data);
        // The empty test has to come first, because front() on an empty string is undefined. A
        // leading '{' marks text already in the envelope, which is refused so that it is read
        // unchanged.
        if (data.empty() || data.front() == '{') {
            return false;
        }
        resolvedData = R"({"m_Version":"0.0.1","m_Value":)" + data + "}";
        return true;
    }
    std::vector<std::string> given;
};

class StoredDataTest : public ::testing::Test {
protected:
    KeyValueStore store_ = KeyValueStore::InMemory();
    // The fixture is built anew for each test, so the entry counts below cover one test alone.
    LogCapture log_;
};

TEST_F(StoredDataTest, AResolverMayReplaceTheStoredTextBeforeItIsRead) {
    store_.SetString("old", "42");
    store_.SetString("new", Stored("7"));
    auto resolver = std::make_shared<BareNumberResolver>();

    StoredData<int> old(store_, "old", resolver);
    StoredData<int> current(store_, "new", resolver);
    StoredData<int> missing(store_, "missing", resolver);

    EXPECT_EQ(old.Value(), 42);
    EXPECT_EQ(current.Value(), 7);
    EXPECT_EQ(missing.Value(), 0);
    // The resolver is asked once per object, even for the missing key, where it receives an empty
    // text.
    EXPECT_EQ(resolver->given, (std::vector<std::string>{"42", Stored("7"), ""}));
    // The two refusals log nothing; the one entry comes from the conversion of "42".
    ASSERT_EQ(log_.Entries().size(), 1u);
    EXPECT_EQ(log_.Entries()[0].message,
              R"(Resolved from: 42 to: {"m_Version":"0.0.1","m_Value":42})");
    // Reading never writes: the old text stays until the value is saved.
    EXPECT_EQ(store_.GetString("old", ""), "42");
    // Saving replaces the bare 42 with an envelope that carries the current version, not the
    // resolver's "0.0.1".
    old.Save();
    EXPECT_EQ(store_.GetString("old", ""), Stored("42"));
}

TEST_F(StoredDataTest, WithoutADefaultTheValueIsValueInitialised) {
    // The envelope parses, but "x" is a string where an int is wanted.
    store_.SetString("broken", R"({"m_Value":"x"})");
    StoredData<int> number(store_, "number", nullptr);
    StoredData<std::vector<int>> list(store_, "list", nullptr);
    StoredData<int> broken(store_, "broken", nullptr);

    EXPECT_EQ(number.Value(), 0);
    EXPECT_TRUE(list.Value().empty());
    EXPECT_EQ(broken.Value(), 0);
    // The one warning belongs to "broken"; the two absent keys fall back silently.
    EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "\"broken\""));
}

TEST_F(StoredDataTest, ConvertsImplicitlyToItsValue) {
    StoredData<int> level(store_, "level", 9);
    StoredData<std::vector<int>> list(store_, "list", std::vector<int>{1, 2});

    const int plusOne = level + 1;
    const std::vector<int>& numbers = list;
    EXPECT_EQ(plusOne, 10);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
}

TEST_F(StoredDataTest, ACheckRejectsAReadValueLikeBadText) {
    store_.SetString("count", Stored("-3"));
    // The check returns the reason for refusing a value, and an empty string accepts it. Here -3
    // gives "negative", which the warning quotes, and the default 5 takes its place.
    StoredData<int> count(store_, "count", 5, [](const int& value) {
        return value < 0 ? std::string("negative") : std::string();
    });

    EXPECT_EQ(count.Value(), 5);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "\"count\" cannot be read (negative)"));
    EXPECT_EQ(store_.GetString("count", ""), Stored("-3"));
}

TEST_F(StoredDataTest, TextsAreEscapedAndReadBack) {
    // Mixes characters that JSON must escape with a two-byte and a four-byte UTF-8 character,
    // whose bytes are expected in the store unescaped.
    const std::string text = "say \"hi\"\\\n\t\xC3\xA4\xF0\x9F\x8D\x93";
    {
        // The inner scope ends this object before the key is read again, so the second one can get
        // the text from the store alone.
        StoredData<std::string> name(store_, "name", std::string());
        name.SetValue(text);
    }
    EXPECT_EQ(store_.GetString("name", ""),
              Stored("\"say \\\"hi\\\"\\\\\\n\\t\xC3\xA4\xF0\x9F\x8D\x93\""));
    StoredData<std::string> reread(store_, "name", std::string());
    EXPECT_EQ(reread.Value(), text);
}

TEST_F(StoredDataTest, ALongBrokenTextIsShortenedInTheWarning) {
    // 5000 opening brackets that are never closed: deeply nested as well as invalid. The warning
    // must stay under 500 characters, so it cannot quote the whole text.
    const std::string text(5000, '[');
    store_.SetString("deep", text);
    StoredData<int> deep(store_, "deep", 1);

    EXPECT_EQ(deep.Value(), 1);
    ASSERT_EQ(log_.Entries().size(), 1u);
    EXPECT_LT(log_.Entries()[0].message.size(), 500u);
    EXPECT_EQ(store_.GetString("deep", ""), text);
}

}  // namespace
}  // namespace splice
