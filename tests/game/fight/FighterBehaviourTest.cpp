/*
 * Tests the two drivers of a fighter: the player's, which turns taps and button presses into
 * attacks, and the bot's, which attacks on a timer and may draw a super hit. The fixture places a
 * pair within striking range, and each test adds the behaviour it needs to the left or right
 * fighter. A behaviour is initialized first and acts only after Launch(). Results are read from
 * the fighters' states and health after stepping frames, using the rig's stats: 30 health, 10
 * strength and 0.5 s per plain hit.
 */
#include <gtest/gtest.h>

#include "game/fight/BotFighterBehaviour.hpp"
#include "game/fight/HitButton.hpp"
#include "game/fight/PlayerFighterBehaviour.hpp"
#include "tests/game/fight/FightRig.hpp"

namespace splice::fighttest {
namespace {

using State = Fighter::FighterState;

class FighterBehaviourTest : public FightRig {
protected:
    // The buttons' parent is set here because the tests later call InitializeSuperHitsType, which
    // creates the buttons.
    void SetUp() override {
        FightRig::SetUp();
        MakePair();
        combo->SetButtonsParent(screen->SuperHitButtons()->transform());
        screen->Show(true);
    }
    // Leaves the behaviour initialized but not launched, so a test can also check what happens
    // before the launch.
    PlayerFighterBehaviour* Player() {
        auto* behaviour = left->gameObject()->AddComponent<PlayerFighterBehaviour>();
        behaviour->Initialize();
        return behaviour;
    }
    BotFighterBehaviour* Bot(int chance) {
        auto* behaviour = right->gameObject()->AddComponent<BotFighterBehaviour>();
        behaviour->Initialize();
        behaviour->SetSuperHitСhance(chance);
        return behaviour;
    }
    // Raises the click event directly instead of going through the raycaster, so no interface
    // element can catch the tap and its screen position plays no part.
    static void Tap() {
        engine::PointerEventData data;
        InputHandler::OnClickEvent.Invoke(data);
    }
    // Sets the tutorial screens up, then picks the hint by its type rather than by its place in
    // the list. Returns null if there is none.
    TapToHitTutorialScreen* Hint() {
        tutorials->InitializeTutorialScreens();
        for (const auto& screenRef : tutorials->tutorialScreens) {
            if (auto* hint = dynamic_cast<TapToHitTutorialScreen*>(screenRef.Get())) {
                return hint;
            }
        }
        return nullptr;
    }
    // Ends a running attack of the fighter at once, as if it never started.
    static void Calm(Fighter& fighter) {
        // Stopping the routines also stops the one that would have cleared isFatality and returned
        // the fighter to Waiting, so both are done by hand here.
        fighter.StopAllRoutines();
        fighter.isFatality = false;
        fighter.ChangeState(State::Waiting);
    }
};

TEST_F(FighterBehaviourTest, ATapAttacksOnlyAWaitingOpponentAndChargesTheButtons) {
    PlayerFighterBehaviour* player = Player();
    ASSERT_EQ(player->comboMaker.Get(), combo) << "found among the fighter's parents";
    // One ability makes one button, which is why buttons.front() below is the one to watch.
    auto abilities = std::vector<PropertyLinkModifier>{Modifier(Ability("SpinSuperHit"))};
    combo->InitializeSuperHitsType(abilities, player);
    HitButton& button = *combo->buttons.front();

    Tap();
    RunFor(kFrame);
    EXPECT_EQ(left->State(), State::Waiting) << "taps do nothing before the launch";
    EXPECT_FLOAT_EQ(button.Delay(), 0.0f);

    player->Launch();
    struct Case {
        State self;
        State opponent;
        bool attacks;
    };
    // An attack needs the opponent to be Waiting and the fighter itself to be Waiting or
    // TakingDamage. The charge therefore grows in the first two cases, to 0.25 and then 0.5, and
    // stays at 0.5 for the rest.
    const Case cases[] = {
        {State::Waiting, State::Waiting, true},         {State::TakingDamage, State::Waiting, true},
        {State::Waiting, State::TakingDamage, false},   {State::Waiting, State::DoingCombo, false},
        {State::Waiting, State::WalkToOpponent, false}, {State::DoingCombo, State::Waiting, false},
        {State::Dead, State::Waiting, false},
    };
    float charge = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.self) * 10 + static_cast<int>(c.opponent));
        // Clears what the previous case started, so that its attack cannot change the states set
        // next.
        Calm(*left);
        Calm(*right);
        left->ChangeState(c.self);
        right->ChangeState(c.opponent);
        // A value other than zero, so that the reset by the tap can be seen.
        player->timer = 5.0f;
        Tap();
        EXPECT_FLOAT_EQ(player->timer, 0.0f) << "every tap restarts the idle timer";
        if (c.attacks) {
            charge += 0.25f;
        }
        EXPECT_FLOAT_EQ(button.Delay(), charge);
        // A fighter that is TakingDamage accepts the tap but does not strike until it is free, so
        // the start of the combo is checked for Waiting alone.
        if (c.attacks && c.self == State::Waiting) {
            RunFor(3 * kFrame);
            EXPECT_EQ(left->State(), State::DoingCombo);
        }
    }
}

TEST_F(FighterBehaviourTest, AHitTapWaitsForTheFighterToBeFreeThenHits) {
    PlayerFighterBehaviour* player = Player();
    player->Launch();
    left->ChangeState(State::TakingDamage);
    Tap();
    // Longer than the 0.5 s a hit takes, so a blow that had not been held back would have landed
    // by now.
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(right->CurrentHealth(), 30.0f) << "held while the fighter is hit";
    left->ChangeState(State::Waiting);
    RunFor(3 * kFrame);
    EXPECT_EQ(left->State(), State::DoingCombo);
    // Together with the three frames above this passes the 0.5 s duration, counted from when the
    // fighter became free: 30 - 10 = 20.
    RunFor(0.55f);
    EXPECT_FLOAT_EQ(right->CurrentHealth(), 20.0f);
}

TEST_F(FighterBehaviourTest, AfterTenSecondsWithoutATapTheHintShowsAndTheNextTapHidesIt) {
    PlayerFighterBehaviour* player = Player();
    TapToHitTutorialScreen* hint = Hint();
    ASSERT_NE(hint, nullptr);
    player->Launch();
    // The two runs bracket the 10 s limit: no hint at 9.9 s, a hint at 10.1 s.
    RunFor(9.9f);
    EXPECT_FALSE(hint->IsShowing());
    RunFor(0.2f);
    EXPECT_TRUE(hint->IsShowing());

    right->ChangeState(State::DoingCombo);  // the tap is no hit, yet it counts
    Tap();
    EXPECT_FALSE(hint->IsShowing());
    RunFor(9.9f);
    EXPECT_FALSE(hint->IsShowing());
    RunFor(0.2f);
    EXPECT_TRUE(hint->IsShowing()) << "the timer restarted with the tap";

    player->Stop();
    EXPECT_FALSE(hint->IsShowing()) << "the hint goes with the fight";
    // Longer than the idle limit, to show that a stopped behaviour no longer counts.
    RunFor(11.0f);
    EXPECT_FALSE(hint->IsShowing());
}

TEST_F(FighterBehaviourTest, ASuperHitNeedsAFreeFighterAndALivingOpponentAndEmptiesTheButton) {
    PlayerFighterBehaviour* player = Player();
    auto abilities = std::vector<PropertyLinkModifier>{Modifier(Ability("SpinSuperHit"))};
    combo->InitializeSuperHitsType(abilities, player);
    HitButton& button = *combo->buttons.front();
    player->Launch();
    // Charges the button without any attacks: four steps of 0.25 reach 1.
    for (int i = 0; i < 4; ++i) {
        combo->UpdateButtonsState();
    }
    RunFor(0.5f);
    ASSERT_TRUE(button.IsCharged());

    // Only the state changes; health stays at 30, so setting Waiting again below is enough to
    // bring the opponent back.
    right->ChangeState(State::Dead);
    button.OnKlick();
    RunFor(kFrame);
    EXPECT_FALSE(left->isFatality);
    EXPECT_TRUE(button.IsCharged()) << "kept for later";

    right->ChangeState(State::Waiting);
    button.OnKlick();
    RunFor(3 * kFrame);
    EXPECT_TRUE(left->isFatality);
    EXPECT_FALSE(button.IsCharged());
    // Passes the super hit's duration of 0.8 s, after which the strike takes all 30 health.
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(right->CurrentHealth(), 0.0f) << "10 x 3";
}

TEST_F(FighterBehaviourTest, TheBotAttacksEveryDelayAndHoldsWhileTheOpponentAttacks) {
    // With a chance of 0 the bot uses plain hits, which keeps every loss at 10.
    BotFighterBehaviour* bot = Bot(0);
    // Enough health for the player to outlive the whole test.
    left->fighterStats.maxHealth = left->currentHealth = 1000.0f;
    bot->Launch();
    // The attackDelay is 1 s: still Waiting at 0.96 s, attacking at 1.02 s. The hit lands about
    // 0.5 s later, within the next 0.9 s.
    RunFor(0.96f);
    EXPECT_EQ(right->State(), State::Waiting);
    RunFor(0.06f);
    EXPECT_EQ(right->State(), State::DoingCombo) << "the first attack after one delay";
    RunFor(0.9f);
    EXPECT_FLOAT_EQ(left->CurrentHealth(), 990.0f);

    left->ChangeState(State::DoingCombo);
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(left->CurrentHealth(), 990.0f) << "held while the player attacks";
    left->ChangeState(State::Waiting);
    // The delay ran out during the hold, so the bot strikes as soon as it may. These 0.6 s cover
    // the 0.5 s hit but would be too short for another 1 s delay first.
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(left->CurrentHealth(), 980.0f);
    bot->Stop();
    RunFor(3.0f);
    EXPECT_FLOAT_EQ(left->CurrentHealth(), 980.0f);
}

TEST_F(FighterBehaviourTest, TheBotsSuperHitChanceIsInNinetyNineAndOncePerFight) {
    combo->InitializeSuperHitsEnemy({Modifier(Ability("KickSuperHit"))});
    BotFighterBehaviour* bot = Bot(10);
    constexpr int kDraws = 3000;
    // The expected shares are 10 / 99 = 0.101 and 65 / 99 = 0.657. With 3000 draws the standard
    // error is below 0.009, so a tolerance of 0.025 leaves room for chance yet would reveal a
    // clearly different rule.
    for (const int chance : {10, 65}) {
        int supers = 0;
        for (int i = 0; i < kDraws; ++i) {
            bot->SetSuperHitСhance(chance);  // a new fight each time
            bot->Attack();
            // Attack() raises isFatality at once, so no frame has to pass between draws.
            supers += right->isFatality ? 1 : 0;
            Calm(*right);
        }
        EXPECT_NEAR(static_cast<double>(supers) / kDraws, chance / 99.0, 0.025) << chance;
    }

    int supers = 0;
    // At 99 every draw succeeds, so only the once-per-fight rule can hold the count at 1. The
    // chance is set outside the loop because setting it starts a new fight.
    bot->SetSuperHitСhance(99);
    for (int i = 0; i < 50; ++i) {
        bot->Attack();
        supers += right->isFatality ? 1 : 0;
        Calm(*right);
    }
    EXPECT_EQ(supers, 1) << "one super hit per fight";
    EXPECT_TRUE(bot->superHitComplite);

    // Without a super hit of its own the bot only hits.
    combo->datasEnemy.clear();
    // Allows a super hit again, which leaves the empty list as the one reason for a plain hit.
    bot->SetSuperHitСhance(99);
    bot->Attack();
    EXPECT_FALSE(right->isFatality);
    EXPECT_EQ(right->State(), State::DoingCombo);
}

}  // namespace
}  // namespace splice::fighttest
