/*
 * Checks how a dummy collects property modifiers from the morphs it wears, and how the records
 * behind them are sorted and drawn for bots. The dummy tests use the small authored set of
 * MorphTestRig, so expected values can be read from its JSON: adding, replacing or removing a
 * morph changes dummy.properties, and LastMatch then shows which modifier counts. The modifier
 * defaults and cloning are tested without a world.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/dummy/BotMorphDraw.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/MoveModifier.hpp"
#include "game/dummy/PropertyData.hpp"
#include "game/dummy/PropertyLinkModifier.hpp"
#include "tests/game/dummy/MorphTestRig.hpp"

using namespace engine;
using namespace splice;

namespace {

using NameList = std::vector<std::string>;

class DummyPropertyTest : public splice::testing::MorphTestRig {
protected:
    // The last non-fighting modifier linking `ability`, as the runner picks it on a segment.
    static const PropertyLinkModifier* LastMatch(const Dummy& dummy, const PropertyData& ability) {
        // Overwrites the match on each hit, so the latest entry wins, and stays null when nothing
        // fits. With RoboLegs worn, the Fighting entry of 5 comes last but is skipped, which
        // leaves 3.
        const PropertyLinkModifier* match = nullptr;
        for (const PropertyLinkModifier* modifier : dummy.properties) {
            if (modifier->linkProperty == &ability &&
                modifier->propertyType != PropertyType::Fighting) {
                match = modifier;
            }
        }
        return match;
    }
};

TEST_F(DummyPropertyTest, ModifiersAreGatheredInAppliedOrderAndRemovedById) {
    Dummy& dummy = *system->CreateDummy();
    EXPECT_TRUE(dummy.properties.empty()) << "the default body carries no modifiers";
    const PropertyData& swim = *assets.Find<PropertyData>("SwimSpeed");
    MorphData& frogRecord = Record("FrogLegs");
    MorphData& roboRecord = Record("RoboLegs");

    // AddMorph replaces nothing, unlike AddOrReplaceMorph, so both leg morphs are worn over
    // HumanLegs. FrogLegs brings one modifier and RoboLegs two, hence three entries.
    dummy.AddMorph(frogRecord);
    MorphObject* robo = dummy.AddMorph(roboRecord);
    ASSERT_EQ(dummy.properties.size(), 3u);
    // The list points into the record's own properties and holds no copies, so those elements must
    // stay in place while a dummy wears the morph.
    EXPECT_EQ(dummy.properties[0], &frogRecord.properties[0]) << "the record's own object";
    EXPECT_EQ(dummy.properties[0]->Id(), frogRecord.GetInstanceID());
    EXPECT_EQ(dummy.properties[1]->Id(), roboRecord.GetInstanceID());
    EXPECT_EQ(dummy.properties[2]->PropertyType(), PropertyType::Fighting);
    EXPECT_FLOAT_EQ(LastMatch(dummy, swim)->Value(), 3.0f) << "the morph applied later wins";

    dummy.RemoveMorph(*robo);
    ASSERT_EQ(dummy.properties.size(), 1u);
    EXPECT_FLOAT_EQ(LastMatch(dummy, swim)->Value(), 2.0f) << "the earlier one counts again";
    EXPECT_EQ(Names(dummy.MorphDatas()),
              (NameList{"HumanBody", "HumanHead", "HumanLegs", "FrogLegs"}));
}

TEST_F(DummyPropertyTest, ReplacingAMorphDropsEveryEntryOfItsRecord) {
    Dummy& dummy = *system->CreateDummy();
    system->AddOrReplaceMorph(dummy, Record("FrogLegs"), 0.0f);
    // Applying the same record again replaces the first application; if its entries were only
    // added, there would be two modifiers here.
    system->AddOrReplaceMorph(dummy, Record("FrogLegs"), 0.0f);
    EXPECT_EQ(Names(dummy.MorphDatas()), (NameList{"HumanBody", "HumanHead", "FrogLegs"}))
        << "the record is held once";
    EXPECT_EQ(dummy.properties.size(), 1u);
    system->AddOrReplaceMorph(dummy, Record("RoboLegs"), 0.0f);
    EXPECT_EQ(dummy.properties.size(), 2u);
    EXPECT_EQ(dummy.properties[0]->Id(), Record("RoboLegs").GetInstanceID());
}

TEST(PropertyModifierTest, DefaultsAndCloneCopyEveryField) {
    PropertyLinkModifier link;
    EXPECT_FLOAT_EQ(link.Value(), 1.0f);
    EXPECT_EQ(link.ModifactorType(), PropertyModifierType::Mul);
    PropertyData ability;
    link.id = 42;
    link.propertyType = PropertyType::Damage;
    link.value = 0.5f;
    link.modifactorType = PropertyModifierType::Default;
    link.linkProperty = &ability;
    const PropertyLinkModifier copy = link.Clone();
    EXPECT_EQ(copy.Id(), 42);
    EXPECT_EQ(copy.PropertyType(), PropertyType::Damage);
    EXPECT_FLOAT_EQ(copy.Value(), 0.5f);
    EXPECT_EQ(copy.ModifactorType(), PropertyModifierType::Default);
    EXPECT_EQ(copy.linkProperty.Get(), &ability);
    // The cast selects the base class's Clone, which returns a plain PropertyModifier without the
    // link.
    const PropertyModifier plain = static_cast<const PropertyModifier&>(link).Clone();
    EXPECT_EQ(plain.Id(), 42);
    MoveModifier move;
    EXPECT_FALSE(move.isActive);
}

TEST_F(DummyPropertyTest, DefaultAndCustomMorphsSplitOnTheCaseSensitiveHumanPrefix) {
    EXPECT_EQ(Names(morphs->DefaultMorphs()), (NameList{"HumanBody", "HumanHead", "HumanLegs"}));
    // "humanoidArms" starts with a lower-case h and so counts as custom. FrogLegs stands at
    // positions 3 and 8 of datas but is returned once.
    EXPECT_EQ(Names(morphs->CustomMorphs()),
              (NameList{"FrogLegs", "RoboLegs", "SharkHead", "Hat", "humanoidArms", "Broken"}));
    EXPECT_EQ(Record("FrogLegs").GetInstanceID(), morphs->datas[8]->GetInstanceID())
        << "one record, one id, wherever it is referenced";
    EXPECT_TRUE(Record("HumanLegs").GetCompatibleMorphsIDs().empty());
    EXPECT_EQ(Record("Hat").GetCompatibleMorphsIDs(),
              (std::vector<int>{Record("HumanHead").GetInstanceID(),
                                Record("SharkHead").GetInstanceID()}));
    EXPECT_FALSE(Record("FrogLegs").upgradesDatas.empty());
}

TEST_F(DummyPropertyTest, BotMorphDrawsHoldTwoToFourRecords) {
    const std::vector<Ref<MorphData>> customs = morphs->CustomMorphs();
    // The fixed seed makes the 400 draws repeatable, and that many draws give each of the three
    // sizes ample chance to appear.
    Random random(99);
    std::set<size_t> sizes;
    for (int draw = 0; draw < 400; ++draw) {
        const std::vector<Ref<MorphData>> drawn = DrawBotMorphDatas(customs, random);
        ASSERT_GE(drawn.size(), 2u);
        ASSERT_LE(drawn.size(), 4u);
        sizes.insert(drawn.size());
    }
    EXPECT_EQ(sizes, (std::set<size_t>{2, 3, 4}));

    // With one record the second draw of a pass is always the same record: two entries.
    const std::vector<Ref<MorphData>> single = {&Record("FrogLegs")};
    EXPECT_EQ(Names(DrawBotMorphDatas(single, random)), (NameList{"FrogLegs", "FrogLegs"}));
    // Records of one region never pair up within a pass.
    const std::vector<Ref<MorphData>> legs = {&Record("FrogLegs"), &Record("RoboLegs")};
    for (int draw = 0; draw < 50; ++draw) {
        EXPECT_EQ(DrawBotMorphDatas(legs, random).size(), 2u);
    }
    // An empty pool must give an empty result, with no attempt to pick a record.
    EXPECT_TRUE(DrawBotMorphDatas({}, random).empty());

    // Two generators are needed, because drawing from one advances it and a second draw would
    // start from another state.
    Random a(5);
    Random b(5);
    EXPECT_EQ(Names(DrawBotMorphDatas(customs, a)), Names(DrawBotMorphDatas(customs, b)))
        << "the same seed draws the same body";
}

}  // namespace
