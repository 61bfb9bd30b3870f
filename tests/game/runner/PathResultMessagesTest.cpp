/*
 * Checks the short praise or blame messages shown when the player leaves a segment, from the
 * choice of message to its animation and removal. The fixture sets up a player, a bot and two
 * morph records, and Run builds the system and announces the level, which must happen before a
 * segment is left. What is on screen is then read through the system's reference to its current
 * message object, which turns empty once that object is destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/dummy/MorphData.hpp"
#include "game/flow/EventSender.hpp"
#include "game/runner/PathResultMessages.hpp"
#include "game/runner/RaceDecorFixture.hpp"

namespace splice::decortest {
namespace {

class PathResultMessagesTest : public RaceDecorFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the racers, the database and the level used below
        // come from it. The player is added before the bot, which makes the bot racers[1].
        RaceDecorFixture::SetUp();
        Interface();
        player = AddRacer(true, {0.0f, 0.0f, 4.0f});
        AddRacer(false, {1.5f, 0.0f, 4.0f});
        swim = database->Find<PropertyData>("SwimSpeed");
        wall = database->Find<PropertyData>("WallSpeed");
        road = database->Find<PropertyData>("RoadSpeed");
        // A fatal failure here ends the set-up, and GoogleTest then skips the test body, so no
        // test runs with a null property.
        ASSERT_TRUE(swim && wall && road);
        // A frog-legs record: upgradeable, linked to swimming.
        frogLegs.upgradesDatas.emplace_back(database->Find<UpgradesData>("FrogSwimSpeedUpgrade"));
        frogLegs.properties.emplace_back();
        frogLegs.properties.back().linkProperty = swim;
        // Linked to climbing but without upgrade records: it does not count.
        plainHands.properties.emplace_back();
        plainHands.properties.back().linkProperty = wall;
        // The records are passed by address and are members of the fixture, so they outlive the
        // test body that uses them.
        level->SetPlayerMorphData({&frogLegs, &plainHands});
    }
    // Sets `messages`, which stays null until then; the helpers below may only be used after this
    // call.
    PathResultMessages* Run() {
        messages = BuildSystem<PathResultMessages>("PathResultMessages");
        EventSender::Global().Execute<ILevelRun>([&](ILevelRun& l) { l.OnRunLevel(*level); });
        return messages;
    }
    std::string OnScreen() const {
        return messages->objectMesage ? messages->objectMesage->name() : std::string();
    }
    // Needs a message on screen, as the reference is followed without a check.
    float Scale() const { return messages->objectMesage->transform().localScale().x; }

    FakeRacer* player = nullptr;
    PropertyData* swim = nullptr;
    PropertyData* wall = nullptr;
    PropertyData* road = nullptr;
    MorphData frogLegs;
    MorphData plainHands;
    PathResultMessages* messages = nullptr;
};

// Works on names because a shown message keeps the name of the template it was made from.
bool IsPositive(const std::string& name) {
    return name == "MessageGreat" || name == "MessageAwesome" || name == "MessageNiceMove";
}
bool IsNegative(const std::string& name) {
    return name == "MessageOops" || name == "MessageTooSlow" || name == "MessageTryAnother";
}

TEST_F(PathResultMessagesTest, LeavingASegmentSaysWhetherThePlayerWasPreparedForIt) {
    Run();
    ASSERT_EQ(messages->morphDatas.size(), 1u) << "only records with upgrades";
    // Swimming is linked by the one record that has upgrades, so the player counts as prepared.
    // Climbing is linked only by the record without upgrades, so leaving that segment brings a
    // negative message.
    Leave(*player, *AddSegment(swimming, swim));
    EXPECT_TRUE(IsPositive(OnScreen())) << OnScreen();
    Leave(*player, *AddSegment(swimming, wall));
    EXPECT_TRUE(IsNegative(OnScreen())) << OnScreen();
    // Longer than the 1.4 s a message lives.
    RunFor(1.5f);
    EXPECT_EQ(OnScreen(), "");

    Leave(*player, *AddSegment(running, road));  // listed, but not active
    Leave(*player, *AddSegment(running, nullptr));
    // No time passes between these three calls, so a message from any of them would still be up
    // when the screen is checked.
    Leave(*racers[1], *AddSegment(swimming, swim));  // a bot
    EXPECT_EQ(OnScreen(), "");
}

TEST_F(PathResultMessagesTest, ATwoEntryListAlwaysShowsTheFirstAndALongerOneNeverTheLast) {
    Run();
    messages->positiveMesages = {database->FindTemplate("MessageGreat"),
                                 database->FindTemplate("MessageAwesome")};
    // The pick is random but leaves out the last entry, so two entries leave only index 0.
    // Repeating it makes a wrong range show up.
    for (int i = 0; i < 30; ++i) {
        messages->ShowMessage(true);
        EXPECT_EQ(OnScreen(), "MessageGreat");
    }
    messages->negativeMesages = {database->FindTemplate("MessageOops"),
                                 database->FindTemplate("MessageTooSlow"),
                                 database->FindTemplate("MessageTryAnother")};
    bool sawFirst = false, sawSecond = false;
    // With three entries, indices 0 and 1 remain. If both are equally likely, sixty draws miss one
    // of them with a chance of only 2 in 2^60.
    for (int i = 0; i < 60; ++i) {
        messages->ShowMessage(false);
        EXPECT_NE(OnScreen(), "MessageTryAnother");
        sawFirst |= OnScreen() == "MessageOops";
        sawSecond |= OnScreen() == "MessageTooSlow";
    }
    EXPECT_TRUE(sawFirst && sawSecond);
    // A list of one is the exception: its only entry is also the last, and it is still shown.
    messages->negativeMesages = {database->FindTemplate("MessageOops")};
    messages->ShowMessage(false);
    EXPECT_EQ(OnScreen(), "MessageOops");
}

TEST_F(PathResultMessagesTest, AMessagePopsThroughItsScalesAndASecondOneReplacesItAtOnce) {
    Run();
    messages->OnShowMessage(*player, *swim);
    engine::Ref<engine::GameObject> first = messages->objectMesage;
    ASSERT_TRUE(first);
    const glm::vec2 at =
        first->GetComponent<engine::RectTransform>()->ComputeLayout().ToScreen({0.0f, 0.0f});
    EXPECT_NEAR(at.x, 270.0f, 0.5f);
    // The message sits 1 / heigtPosition of the height away from 960; a value of 4, for instance,
    // would give 720.
    EXPECT_NEAR(at.y, 960.0f - 960.0f / messages->heigtPosition, 0.5f);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    // Sampled at 0.3, 0.7 and 1.1 s after the start: up from 0 to full size, down to 0.7, and back
    // to full size.
    RunFor(0.3f);
    EXPECT_NEAR(Scale(), 1.0f, 0.02f);
    RunFor(0.4f);
    EXPECT_NEAR(Scale(), 0.7f, 0.02f);
    RunFor(0.4f);
    EXPECT_NEAR(Scale(), 1.0f, 0.02f);

    // The first message is 1.1 s old here and would have lasted another 0.3 s by itself.
    messages->OnShowMessage(*player, *wall);
    engine::Ref<engine::GameObject> second = messages->objectMesage;
    EXPECT_NE(second.Get(), first.Get());
    // The reference to the first object is checked only after a frame, which gives its destruction
    // time to take effect.
    world->StepFrames(1);
    EXPECT_FALSE(first) << "the first goes at once";
    RunFor(1.3f);
    EXPECT_TRUE(second) << "the second lives its own 1.4 s";
    RunFor(0.15f);
    EXPECT_FALSE(second);
    EXPECT_EQ(OnScreen(), "");
}

TEST_F(PathResultMessagesTest, AfterLevelCompletionThePlayerIsForgotten) {
    Run();
    EventSender::Global().Execute<ILevelComplete>(
        [&](ILevelComplete& l) { l.OnLevelComplete(*level); });
    EXPECT_FALSE(messages->controller);
    // The same exit that brings a positive message during the level is ignored once the controller
    // is cleared.
    Leave(*player, *AddSegment(swimming, swim));
    EXPECT_EQ(OnScreen(), "");

    // With the setting at 0 the system is still built, but its object is switched off.
    Config().pathResultMessages = 0;
    EXPECT_FALSE(BuildSystem<PathResultMessages>("PathResultMessages")->gameObject()->activeSelf());
}

}  // namespace
}  // namespace splice::decortest
