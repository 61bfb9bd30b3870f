/*
 * Checks how a list of morphs is split into default and custom ones by a name prefix, and which
 * instance IDs a morph reports as compatible. The fixture owns the morphs; the database and the
 * compatibility lists only refer to them, and may contain empty slots.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/MorphsDatabase.hpp"

using namespace engine;
using namespace splice;

namespace {

std::vector<std::string> Names(const std::vector<Ref<MorphData>>& morphs) {
    std::vector<std::string> names;
    for (const auto& morph : morphs) {
        names.push_back(morph->name());
    }
    return names;
}

class MorphsDatabaseTest : public ::testing::Test {
protected:
    MorphData& Make(const std::string& name) {
        owned.push_back(std::make_unique<MorphData>());
        owned.back()->SetName(name);
        return *owned.back();
    }

    // Each morph has its own allocation, so references from Make stay valid when this vector
    // grows. It is declared before database and therefore destroyed after it.
    std::vector<std::unique_ptr<MorphData>> owned;
    MorphsDatabase database;
};

TEST_F(MorphsDatabaseTest, DefaultMorphsStartWithHumanCaseSensitively) {
    MorphData& body = Make("HumanBody");
    MorphData& frog = Make("FrogLegs");
    MorphData& lower = Make("humanoidHead");
    MorphData& head = Make("HumanHead");
    MorphData& shark = Make("SharkHead");
    database.datas = {&body, &frog, &lower, &head, nullptr, &frog, &shark};

    EXPECT_EQ(Names(database.DefaultMorphs()),
              (std::vector<std::string>{"HumanBody", "HumanHead"}));
    EXPECT_EQ(Names(database.CustomMorphs()),
              (std::vector<std::string>{"FrogLegs", "humanoidHead", "SharkHead"}))
        << "in list order, each once, empty slots skipped";
    EXPECT_EQ(database.Datas().size(), 7u) << "Datas is the authored list itself";
    EXPECT_TRUE(MorphsDatabase::IsDefaultMorph(Make("Human")));
    // One letter short of the prefix, while "Human" alone already counts as default.
    EXPECT_FALSE(MorphsDatabase::IsDefaultMorph(Make("Huma")));
}

TEST_F(MorphsDatabaseTest, CompatibleMorphIdsFollowTheList) {
    MorphData& legs = Make("FrogLegs");
    MorphData& tail = Make("SharkTail");
    EXPECT_TRUE(legs.GetCompatibleMorphsIDs().empty());
    legs.compatibleMorphs = {&tail, nullptr};
    // An empty slot becomes ID 0 instead of being dropped, so positions match the list.
    EXPECT_EQ(legs.GetCompatibleMorphsIDs(), (std::vector<int>{tail.GetInstanceID(), 0}));
}

}  // namespace
