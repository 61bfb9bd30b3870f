/*
 * Checks the record of integer switches by walking it with a field visitor, and checks that
 * Orvel::gameConfig() hands out the shared record itself. SwitchLister stores each int field in
 * the order VisitFields reports it and only counts fields of other kinds. The test then compares
 * count, names, positions and defaults, so adding, moving or retyping a switch shows up here.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/assets/FieldVisitor.hpp"
#include "game/publisher/LocalOrvelKit.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/publisher/OrvelGameConfig.hpp"

using namespace splice;

namespace {

// Lists the integer switches a record declares.
struct SwitchLister : engine::FieldVisitor {
    std::vector<std::pair<std::string, int>> switches;
    // Fields that are not plain ints, records and lists included; the test expects 0.
    int others = 0;
    // The name is copied into a string because a string_view does not own its text.
    void Visit(std::string_view name, int& value) override {
        switches.emplace_back(std::string(name), value);
    }
    void Visit(std::string_view, bool&) override { ++others; }
    void Visit(std::string_view, float&) override { ++others; }
    void Visit(std::string_view, std::string&) override { ++others; }
    void Visit(std::string_view, glm::vec2&) override { ++others; }
    void Visit(std::string_view, glm::vec3&) override { ++others; }
    void Visit(std::string_view, glm::vec4&) override { ++others; }
    void Visit(std::string_view, glm::quat&) override { ++others; }
    void Visit(std::string_view, engine::AnimationCurve&) override { ++others; }
    void VisitReference(std::string_view, const engine::ReferenceSlot&) override { ++others; }
    // The comma operator counts the record first and then returns false; BeginList does the same
    // with -1.
    bool BeginRecord(std::string_view) override { return ++others, false; }
    void EndRecord() override {}
    long BeginList(std::string_view, size_t) override { return ++others, -1; }
    void BeginElement(size_t) override {}
    void EndElement() override {}
    void EndList() override {}
};

TEST(OrvelGameConfigTest, FortySwitchesWithTheirDefaultsInOrder) {
    OrvelGameConfig config;
    SwitchLister lister;
    config.VisitFields(lister);
    // ASSERT, because the index 24 and back() below need a filled list.
    ASSERT_EQ(lister.switches.size(), static_cast<size_t>(OrvelGameConfig::kSwitchCount));
    EXPECT_EQ(lister.others, 0);
    // A map keeps one entry per name, so 40 entries prove that no name is used twice.
    const std::map<std::string, int> switches(lister.switches.begin(), lister.switches.end());
    EXPECT_EQ(switches.size(), 40u) << "every name once";
    EXPECT_EQ(lister.switches.front().first, "someProperty");
    // Index 24 is the 25th field visited; a switch inserted before it would move it and fail the
    // check.
    EXPECT_EQ(lister.switches[24], (std::pair<std::string, int>{"levelsContainer", 6}));
    EXPECT_EQ(lister.switches.back(), (std::pair<std::string, int>{"adsEnabled", 1}));

    int onByDefault = 0;
    for (const auto& [name, value] : lister.switches) {
        // Counts switches and does not add up their values: levelsContainer is 6 but counts as
        // one. With 21 counted, 19 are zero, and eleven of those are named below.
        onByDefault += value != 0 ? 1 : 0;
    }
    // The switches that are non-zero in a fresh record (levelsContainer and the counts too).
    EXPECT_EQ(onByDefault, 21);
    const char* off[] = {"enabledDNA",
                         "enabledTrousers",
                         "newIngredintImage",
                         "interStartLevel",
                         "interBeforeLevelComplited",
                         "interAfterLevelComplited",
                         "interIngredients",
                         "interPathSplit",
                         "roadElementsWidgetEnabled",
                         "speedBalanceSystem",
                         "finalPedestals"};
    for (const char* name : off) {
        // at() throws for a name that is not in the map, so a misspelt or renamed switch cannot
        // pass as 0.
        EXPECT_EQ(switches.at(name), 0) << name;
    }
    EXPECT_EQ(switches.at("amountOfFreeIngredients"), 2);
}

TEST(OrvelGameConfigTest, WritesIntoTheCurrentRecordReachLaterReads) {
    // Written through the returned reference; if gameConfig() returned a copy, the next read would
    // still give 1.
    Orvel::gameConfig().nickNames = 2;
    EXPECT_EQ(Orvel::gameConfig().nickNames, 2);
    // Puts the defaults back, since the record outlives this test and the 2 would reach later
    // ones.
    Orvel::gameConfig() = OrvelGameConfig{};
    EXPECT_EQ(Orvel::gameConfig().nickNames, 1);
}

}  // namespace
