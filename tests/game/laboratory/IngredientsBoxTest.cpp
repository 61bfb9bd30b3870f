/*
 * Spawns flasks from level entries and compares the result with expected names and types, in
 * order. The outcome depends on state that is set beforehand: the player's level and stashed
 * items, the switches in the game config and the static ads counter. Spawning also writes to the
 * stash, so a second spawn in the same test sees what the first one left. Spawned and Stash take
 * copies, which lets the tests compare whole lists at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/flow/LevelIngredient.hpp"
#include "tests/game/laboratory/FlaskTestRig.hpp"

using namespace splice;
using splice::testing::FlaskTestRig;

namespace {

// A plain copy of what a test needs from a spawned flask. The defaulted equality lets two vectors
// be compared whole, so a wrong order fails as well as a wrong type.
struct Flask {
    std::string name;
    IngredientType type;
    bool operator==(const Flask&) const = default;
};

// Lets gtest print a readable name and type number when a comparison fails. It has to sit in the
// same namespace as Flask to be found.
std::ostream& operator<<(std::ostream& out, const Flask& flask) {
    return out << flask.name << ":" << static_cast<int>(flask.type);
}

class IngredientsBoxTest : public FlaskTestRig {
protected:
    void SetUp() override {
        FlaskTestRig::SetUp();
        box = &MakeBox();
    }

    void SetLevel(int level) { playerData.data().level.SetValue(level); }

    // The entry only points at the rig's data for that name, so tests can compare the data by
    // address later.
    LevelIngredient Entry(const std::string& name, IngredientType type = IngredientType::Open) {
        LevelIngredient entry;
        entry.ingredientData = &Data(name);
        entry.ingredientType = type;
        return entry;
    }

    std::vector<Flask> Spawned() const {
        std::vector<Flask> out;
        for (const auto& flask : box->SpawnedIngredients()) {
            out.push_back({flask->IngredientData()->name(), flask->ingredientType()});
        }
        return out;
    }

    std::vector<PlayerData::NewItem> Stash() { return playerData.data().items.Value(); }

    // The flask takes its liquid to the injector and gives it.
    void UseUp(Ingredient& flask) {
        // The order matters: the liquid is taken before it is given, and the run afterwards gives
        // the use time to finish before the caller looks at the flasks.
        TakeWithoutDraw(flask);
        flask.GiveLiquid();
        RunFor(0.55f);
    }

    IngredientsBox* box = nullptr;
};

constexpr IngredientType kOpen = IngredientType::Open;
constexpr IngredientType kClosed = IngredientType::Closed;

TEST_F(IngredientsBoxTest, LevelOneOpensTheListedIngredientsStashesThemUnmarkedAndClosesTheRest) {
    box->SpawnIngredients(
        {Entry("Frog"), Entry("Rocket", IngredientType::Reward), Entry("Cheetah"), Entry("Shark")});
    // Opened flasks come first in the order of the level's list, then the closed ones. Rocket is
    // listed as a Reward, so it ends up closed at the back like Gorilla, which isn't listed at
    // all.
    EXPECT_EQ(Spawned(), (std::vector<Flask>{{"Frog", kOpen},
                                             {"Cheetah", kOpen},
                                             {"Shark", kOpen},
                                             {"Gorilla", kClosed},
                                             {"Rocket", kClosed}}))
        << "no fortune flask in level 1; an entry not offered open neither opens nor stashes";
    // Entries are stashed with the new mark off in level 1; the level 5 test expects the same mark
    // to be on.
    EXPECT_EQ(Stash(), (std::vector<PlayerData::NewItem>{
                           {"Frog", false}, {"Cheetah", false}, {"Shark", false}}));
    EXPECT_EQ(box->SpawnedIngredients()[3]->gameObject()->name(), "FlaskEpic");
    EXPECT_EQ(Data("Gorilla").SwiperType, IngredientSwiperType::Epic);
    EXPECT_EQ(Data("Frog").SwiperType, IngredientSwiperType::Common);
    EXPECT_EQ(box->SpawnedIngredients()[0]->transform()->parent(), box->inactiveStash.Get());
}

TEST_F(IngredientsBoxTest, AnEmptyLevelListOpensTheWholeWorkingListBehindTheFortuneFlask) {
    SetLevel(5);
    box->SpawnIngredients({});
    // Five flasks come but only four names are stashed below, as the fortune flask is no
    // ingredient to keep.
    EXPECT_EQ(Spawned(), (std::vector<Flask>{{"Fortune", IngredientType::Fortune},
                                             {"Frog", kOpen},
                                             {"Cheetah", kOpen},
                                             {"Gorilla", kOpen},
                                             {"Rocket", kOpen}}))
        << "the wheel's prizes are not in the box's own list";
    EXPECT_EQ(box->SpawnedIngredients()[0]->gameObject()->name(), "FlaskFortune");
    EXPECT_EQ(Stash(),
              (std::vector<PlayerData::NewItem>{
                  {"Frog", true}, {"Cheetah", true}, {"Gorilla", true}, {"Rocket", true}}));

    std::vector<std::string> all;
    for (IngredientData* data : box->AllIngredientDatas()) {
        all.push_back(data->name());
    }
    // Here the three prizes follow the box's own four ingredients, although none of them got a
    // flask above.
    EXPECT_EQ(all, (std::vector<std::string>{"Frog", "Cheetah", "Gorilla", "Rocket", "Shark",
                                             "Bird", "Gecko"}));
}

TEST_F(IngredientsBoxTest, WithTheFortuneSwitchOffThePrizesAreOrdinaryFlasksAndNoWheelFlaskComes) {
    kit->gameConfig().fortuneIngredient = 0;
    // A second box is made after the switch is turned off, because the one from SetUp was built
    // with the switch as it stood then.
    IngredientsBox& plain = MakeBox();
    SetLevel(3);
    plain.SpawnIngredients({Entry("Frog")});
    std::vector<std::string> names;
    for (const auto& flask : plain.SpawnedIngredients()) {
        names.push_back(flask->IngredientData()->name());
    }
    // The prizes get flasks now, which makes seven. Gorilla and Rocket come last, behind the
    // prizes, unlike their place in the full data list.
    EXPECT_EQ(names, (std::vector<std::string>{"Frog", "Cheetah", "Shark", "Bird", "Gecko",
                                               "Gorilla", "Rocket"}));
}

TEST_F(IngredientsBoxTest, AStashedIngredientStaysOpenInLaterLevels) {
    // Gorilla opens because of this entry alone, since the level lists only Frog. Unknown matches
    // no data and must produce no flask.
    playerData.data().items.SetValue({{"Gorilla", false}, {"Unknown", true}});
    SetLevel(3);
    box->SpawnIngredients({Entry("Frog")});
    EXPECT_EQ(Spawned(), (std::vector<Flask>{{"Fortune", IngredientType::Fortune},
                                             {"Frog", kOpen},
                                             {"Gorilla", kOpen},
                                             {"Cheetah", kClosed},
                                             {"Rocket", kClosed}}));
    EXPECT_EQ(Stash().back(), (PlayerData::NewItem{"Frog", true}))
        << "a stash entry of no known ingredient is kept";
}

TEST_F(IngredientsBoxTest, SpawningAgainDestroysThePreviousFlasks) {
    box->SpawnIngredients({Entry("Frog")});
    // The reference turns false once the flask is destroyed, so it can be tested after the object
    // is gone. One frame is stepped first to let the destruction take effect.
    const engine::Ref<Ingredient> first = box->SpawnedIngredients().front();
    box->SpawnIngredients({Entry("Cheetah")});
    world.StepFrames(1);
    EXPECT_FALSE(first);
    // Four flasks: Cheetah from the new list, Frog from the stash the first spawn filled, and
    // Gorilla and Rocket closed. The listed one stands ahead of the stashed one.
    EXPECT_EQ(box->SpawnedIngredients().size(), 4u);
    EXPECT_EQ(box->SpawnedIngredients().front()->IngredientData(), &Data("Cheetah"));
}

TEST_F(IngredientsBoxTest, UsingUpTheFreeAllowanceTurnsTheUsableFlasksPaidOnlyFromLevelTwo) {
    // Each case names the switches and credit to start with, and the type expected of the third,
    // unused flask after two others are emptied.
    struct Case {
        int level;
        int adsCounter;
        int rewardSwitch;
        int interSwitch;
        IngredientType third;
    };
    const Case cases[] = {
        {1, 0, 1, 0, kOpen},                   // never in level 1
        {2, 0, 1, 0, IngredientType::Reward},  // the default switches
        {2, 2, 1, 0, kOpen},                   // two uses credited by an ad
        {2, 0, 0, 1, IngredientType::Inter},
        {3, 0, 0, 0, kOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " adsCounter " << c.adsCounter);
        SetLevel(c.level);
        // The stash, the box's own count of uses and the static counter all survive from one case
        // to the next, so each is set again here.
        playerData.data().items.SetValue({});
        kit->gameConfig().rewardIngredients = c.rewardSwitch;
        kit->gameConfig().interIngredients = c.interSwitch;
        box->ResetState();
        box->SpawnIngredients({Entry("Frog"), Entry("Cheetah"), Entry("Gorilla")});
        Ingredient::adsCounter = c.adsCounter;
        const auto& flasks = box->SpawnedIngredients();
        // In level 2 the list is Fortune, Frog, Cheetah, Gorilla, Rocket, so the third usable
        // flask has index 1 + 2 = 3. In level 1 there is no fortune flask and it has index 2.
        const size_t first = c.level > 1 ? 1 : 0;  // after the fortune flask
        UseUp(*flasks[first]);
        EXPECT_EQ(flasks[first + 2]->ingredientType(), kOpen) << "one use is within the allowance";
        UseUp(*flasks[first + 1]);
        EXPECT_EQ(flasks[first + 2]->ingredientType(), c.third);
        EXPECT_EQ(flasks[first]->ingredientType(), kOpen) << "an empty flask is left alone";
        EXPECT_EQ(flasks.back()->ingredientType(), kClosed);
        if (c.level > 1) {
            EXPECT_EQ(flasks[0]->ingredientType(), IngredientType::Fortune);
        }
        // Two credits are spent by the two uses, and a counter that starts at 0 must not go below
        // it.
        EXPECT_EQ(Ingredient::adsCounter, 0);
    }
}

TEST_F(IngredientsBoxTest, AFreedBoxIgnoresTheAllowanceUntilItIsReset) {
    SetLevel(2);
    box->SpawnIngredients({Entry("Frog"), Entry("Cheetah")});
    // This call frees the box, so the next one leaves the flasks open. After ResetState the very
    // same call turns them into Reward flasks.
    box->SetOpenedIngredients();
    box->SetOpenedIngredientsAsRewardOrInter();
    EXPECT_EQ(box->SpawnedIngredients()[1]->ingredientType(), kOpen);
    box->ResetState();
    box->SetOpenedIngredientsAsRewardOrInter();
    EXPECT_EQ(box->SpawnedIngredients()[1]->ingredientType(), IngredientType::Reward);
    // The call also works backwards: with ads off, a flask that is already Reward becomes Open
    // again.
    laboratory->showAds = false;
    box->SetOpenedIngredientsAsRewardOrInter();
    EXPECT_EQ(box->SpawnedIngredients()[1]->ingredientType(), kOpen) << "no ads, no paid flasks";
    box->OpenAllInradients();
    EXPECT_EQ(box->SpawnedIngredients().back()->ingredientType(), kOpen);
}

TEST_F(IngredientsBoxTest, ANewIngredientShowsItsBadgeUntilOpenedAndNeverInLevelOne) {
    kit->gameConfig().newIngredintImage = 1;
    // This spawn also stashes Frog without the new mark, which is why Frog has no badge in level 2
    // while Cheetah, stashed there for the first time, has one.
    box->SpawnIngredients({Entry("Frog")});
    EXPECT_FALSE(box->SpawnedIngredients()[0]->newObject->activeSelf()) << "level 1";

    SetLevel(2);
    box->SpawnIngredients({Entry("Frog"), Entry("Cheetah")});
    Ingredient& cheetah = *box->SpawnedIngredients()[2];
    ASSERT_EQ(cheetah.IngredientData(), &Data("Cheetah"));
    EXPECT_TRUE(cheetah.newObject->activeSelf());
    EXPECT_FALSE(box->SpawnedIngredients()[1]->newObject->activeSelf()) << "Frog was stashed";
    // Picking clears the mark in three places: the badge object, the stash entry and the saved
    // text.
    cheetah.Pick();
    EXPECT_FALSE(cheetah.newObject->activeSelf());
    EXPECT_EQ(Stash(), (std::vector<PlayerData::NewItem>{{"Frog", false}, {"Cheetah", false}}));
    EXPECT_NE(playerData.store().GetString("items", "").find(R"({"name":"Cheetah","isNew":false})"),
              std::string::npos)
        << "saved";
}

TEST_F(IngredientsBoxTest, ALevelEntryWithoutAnIngredientIsSkipped) {
    // The default entry has no ingredient data and comes first, so the check also shows that the
    // entries after it are still handled.
    LevelIngredient broken;
    box->SpawnIngredients({broken, Entry("Frog")});
    EXPECT_EQ(Spawned().front(), (Flask{"Frog", kOpen}));
    EXPECT_EQ(Stash().size(), 1u);
}

TEST_F(IngredientsBoxTest, AMissingTemplateIsNamedAndTheOtherFlasksStillCome) {
    box->epicIngredientTemplate = nullptr;
    engine::LogCapture log;
    box->SpawnIngredients({Entry("Frog")});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "epicIngredientTemplate is not set, so 'Gorilla' gets no flask"));
    // Rocket is absent as well as Gorilla, so just the two common flasks remain.
    EXPECT_EQ(Spawned(), (std::vector<Flask>{{"Frog", kOpen}, {"Cheetah", kClosed}}));
}

}  // namespace
