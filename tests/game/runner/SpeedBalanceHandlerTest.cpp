/*
 * Checks the speed factors given to bots according to where they stand relative to the player.
 * Racers are placed idle on one road, the level's run creates one property per bot, PlayerRuns
 * gives the player a direction, and Update then recalculates the factors. That direction is
 * needed, because without movement the distance part of the factor stays at 1. Completing the
 * level removes the properties again.
 */
#include <gtest/gtest.h>

#include "game/runner/SpeedBalanceHandler.hpp"
#include "tests/game/runner/CourseTestWorld.hpp"

using namespace splice;

namespace {

// Every racer stands (idle) on one long road; the player is moved by hand so that it has a
// running direction.
class SpeedBalanceHandlerTest : public test::CourseTestWorld {
protected:
    void SetUp() override {
        CourseTestWorld::SetUp();
        // Set before the handler is added, since the component reads the switch on creation and
        // would otherwise deactivate its object.
        kit.config.speedBalanceSystem = 1;
        lane = &Road("Road", {0, 0, 0}, 40.0f);
        handler = world.CreateGameObject("Balance").AddComponent<SpeedBalanceHandler>();
    }

    // The idle behaviour keeps the racer at the given distance, so the gaps between racers stay as
    // the test wrote them.
    DummyController& Still(const std::string& name, float distance, float lateral, bool player) {
        DummyController& racer = Racer(name, *lane, distance, lateral, player);
        racer.AddBehaviour(idle);
        return racer;
    }

    // The player moves 0.1 along the road in one frame tick and ends at distance 10.
    void PlayerRuns(DummyController& player) {
        player.Movement()->SetDistance(9.9f);
        world.StepFrames(1);
        player.Movement()->SetDistance(10.0f);
        world.StepFrames(1);
    }

    PathSegment* lane = nullptr;
    SpeedBalanceHandler* handler = nullptr;
};

TEST_F(SpeedBalanceHandlerTest, BotsBehindRunFasterAndBotsAheadSlowerAlongThePlayersWay) {
    DummyController& player = Still("Player", 10.0f, 0.5f, true);
    struct Case {
        const char* name;
        float distance;
        float lateral;
        float factor;  // with the base 0.9
    };
    // Each factor is the distance part times the base 0.9: 3 behind gives 1 + 3 = 4, capped at 2,
    // hence 1.8; 3 ahead gives 1 / 4, raised to 1 / 2, hence 0.45.
    const Case cases[] = {
        {"3 behind", 7.0f, 0.5f, 1.8f},     // 1 + 3 capped at 2
        {"0.5 behind", 9.5f, 0.5f, 1.35f},  // 1 + 0.5
        {"3 ahead", 13.0f, 0.5f, 0.45f},    // 1 / 4 floored at 1 / 2
        {"beside", 10.0f, 0.95f, 0.9f},     // lateral offsets do not count
    };
    std::vector<DummyController*> bots;
    for (const Case& c : cases) {
        bots.push_back(&Still(c.name, c.distance, c.lateral, false));
    }
    level->Run();
    ASSERT_EQ(handler->BalanceProperties().size(), bots.size()) << "one property per bot";
    EXPECT_EQ(player.GetModifyValue(PropertyType::Speed), kRoadSpeed)
        << "the player's speed is never changed";

    PlayerRuns(player);
    // Recalculates from the final positions. The properties are in the order in which the bots
    // were added, so index i fits both lists.
    handler->Update();
    for (size_t i = 0; i < bots.size(); ++i) {
        EXPECT_NEAR(handler->BalanceProperties()[i]->Value(), cases[i].factor, 1e-3f)
            << cases[i].name;
        EXPECT_NEAR(bots[i]->GetModifyValue(PropertyType::Speed), kRoadSpeed * cases[i].factor,
                    1e-3f)
            << cases[i].name;
    }

    level->Complete();
    EXPECT_TRUE(handler->BalanceProperties().empty());
    EXPECT_EQ(bots[0]->GetModifyValue(PropertyType::Speed), kRoadSpeed)
        << "the property leaves the bot with the race";
}

TEST_F(SpeedBalanceHandlerTest, WithoutInfluenceEveryBotRunsAtTheBaseFactor) {
    handler->influence = 0.0f;
    DummyController& player = Still("Player", 10.0f, 0.5f, true);
    DummyController& behind = Still("Behind", 5.0f, 0.5f, false);
    DummyController& ahead = Still("Ahead", 15.0f, 0.5f, false);
    level->Run();
    PlayerRuns(player);
    // This multiplier leaves out the base factor: 5 behind with an influence of 0 gives 1, and the
    // property value below is 1 times 0.9.
    EXPECT_FLOAT_EQ(handler->GetCalculatedSpeedMultiplier(*behind.Movement()), 1.0f);
    EXPECT_FLOAT_EQ(handler->GetCalculatedSpeedMultiplier(*ahead.Movement()), 1.0f);
    handler->Update();
    EXPECT_FLOAT_EQ(handler->BalanceProperties()[0]->Value(), 0.9f);
}

TEST_F(SpeedBalanceHandlerTest, APlayerThatDidNotMoveGivesEveryBotFactorOne) {
    Still("Player", 10.0f, 0.5f, true);
    DummyController& behind = Still("Behind", 5.0f, 0.5f, false);
    level->Run();
    world.StepFrames(2);
    // The bot is 5 behind, which would reach the cap of 2 if the player had moved.
    EXPECT_FLOAT_EQ(handler->GetCalculatedSpeedMultiplier(*behind.Movement()), 1.0f);
}

TEST_F(SpeedBalanceHandlerTest, ALevelWithoutBotsCreatesNoProperties) {
    Still("Player", 10.0f, 0.5f, true);
    level->Run();
    EXPECT_TRUE(handler->BalanceProperties().empty());
}

TEST_F(SpeedBalanceHandlerTest, WithTheSwitchOffTheHandlerIsInactiveAndChangesNobody) {
    kit.config.speedBalanceSystem = 0;
    engine::GameObject& other = world.CreateGameObject("Off");
    auto* off = other.AddComponent<SpeedBalanceHandler>();
    EXPECT_FALSE(other.activeSelf());
    Still("Player", 10.0f, 0.5f, true);
    Still("Bot", 5.0f, 0.5f, false);
    level->Run();
    EXPECT_TRUE(off->BalanceProperties().empty());
}

}  // namespace
