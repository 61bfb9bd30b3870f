/*
 * Tests a single fighter's own rules: setup, health and death, the timing of hits and super hits,
 * the approach, and the effects tied to its states. An attack runs over several frames: it starts,
 * strikes on an animation event or after its duration, then frees both sides a little later. The
 * timed tests therefore check just before and just after each expected moment. Behaviours are left
 * out; the tests call DoHit, DoFatality, Launch and ChangeState on the fighters themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternions.hpp"
#include "game/dummy/DummyAnimator.hpp"
#include "game/dummy/MorphSocket.hpp"
#include "game/fight/HitAnimationEventData.hpp"
#include "tests/game/fight/FightRig.hpp"

namespace splice::fighttest {
namespace {

using State = Fighter::FighterState;

// Adds nothing to the rig, yet as a type of its own it gives these tests their own suite name and
// content load.
class FighterTest : public FightRig {};

TEST_F(FighterTest, InitializeTakesTheDummyTheAnimationsAndThisSidesBar) {
    Fighter* fighter = MakeFighter("Player", {0, 0, -2}, true);
    Dummy* dummy = fighter->GetDummy();
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->transform()->parent(), fighter->transform());
    EXPECT_EQ(dummy->transform()->localPosition(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(fighter->CurrentHealth(), 30.0f);
    ASSERT_NE(fighter->animator.Get(), nullptr);
    EXPECT_EQ(fighter->animator->runtimeAnimatorController(), controller);
    EXPECT_EQ(fighter->fighterHpBar.Get(), screen->PlayerHpBar());
    ASSERT_NE(fighter->stunFx.Get(), nullptr);
    EXPECT_FALSE(fighter->stunFx->activeSelf());

    // The rig creates the bar at zero scale, so reaching 1 shows that Initialize started the
    // growth.
    RunFor(0.45f);
    EXPECT_NEAR(screen->PlayerHpBar()->transform()->localScale().x, 1.0f, 1e-4f)
        << "the bar grows in over 0.4 s";
    EXPECT_EQ(screen->PlayerHpBar()->hpText->text, "30");

    // The isPlayer flag decides which of the two bars a fighter takes.
    Fighter* bot = MakeFighter("Bot", {0, 0, 2}, false);
    EXPECT_EQ(bot->fighterHpBar.Get(), screen->BotHpBar());
}

TEST_F(FighterTest, HealthBelowOneIsDeathAndHealthStaysWithinItsRange) {
    struct Case {
        float damage;
        float health;
        bool dead;
    };
    // Health becomes the old value less the damage, held between 0 and the maximum of 30; below 1
    // the fighter dies.
    const Case cases[] = {
        {29.5f, 0.5f, true},    // 0.5 left kills: the threshold is 1
        {29.0f, 1.0f, false},   // exactly 1 left lives
        {45.0f, 0.0f, true},    // overkill stops at 0
        {-5.0f, 30.0f, false},  // a negative hit heals no further than the maximum
        {0.0f, 30.0f, false},
    };
    MakePair();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        // Restores health and state by hand, since a case may have left the fighter dead.
        right->currentHealth = right->fighterStats.maxHealth;
        right->ChangeState(State::Waiting);
        right->TakeDamage(c.damage);
        EXPECT_FLOAT_EQ(right->CurrentHealth(), c.health);
        EXPECT_EQ(right->State() == State::Dead, c.dead);
        if (!c.dead) {
            // Surviving a blow leads to TakingDamage even when the damage is zero or negative.
            EXPECT_EQ(right->State(), State::TakingDamage);
        }
    }
}

TEST_F(FighterTest, AHitLandsOnItsImpactFrameOrAfterItsDurationWhicheverComesFirst) {
    MakePair();
    const ComboMaker::Hit hit{1, "TestJab", 1.5f, 0.5f};

    // No impact event: the damage comes after `duration`.
    left->DoHit(hit);
    EXPECT_EQ(left->State(), State::DoingCombo);
    // Ends at 0.46 s, just before the 0.5 s duration; the next run ends at 0.52 s, just after it.
    // The damage is 10 x 1.5 = 15.
    RunFor(0.46f);
    EXPECT_FLOAT_EQ(right->CurrentHealth(), 30.0f);
    RunFor(0.06f);
    EXPECT_FLOAT_EQ(right->CurrentHealth(), 15.0f) << "attackStrength x damageMultiplier";
    EXPECT_EQ(right->State(), State::TakingDamage);
    // The total is now 0.84 s, past the release due at 0.5 + 0.3 = 0.8 s.
    RunFor(0.32f);
    EXPECT_EQ(left->State(), State::Waiting) << "0.3 s after the damage";
    EXPECT_EQ(right->State(), State::Waiting) << "the attacker releases the opponent";

    // The impact event from the hit animation lands it at once.
    HitAnimationEventData impact;
    left->DoHit(hit);
    // Well short of the 0.5 s duration, so damage seen after the event can only come from the
    // event.
    RunFor(0.1f);
    // Hands the event to the dummy's animator, the way a playing animation would, and so tests the
    // link from there to the fighter.
    left->GetDummy()->DummyAnimator()->OnAnimationEvent(&impact);
    EXPECT_TRUE(left->isHitAnimated);
    RunFor(kFrame);
    // The second blow takes the remaining 15.
    EXPECT_FLOAT_EQ(right->CurrentHealth(), 0.0f);
    EXPECT_EQ(right->State(), State::Dead);
    RunFor(0.4f);
    EXPECT_EQ(left->State(), State::Waiting);
    EXPECT_EQ(right->State(), State::Dead) << "a dead opponent is not released";
}

TEST_F(FighterTest, TheAuthoredPunchLandsOnTheImpactFrameOfItsAnimation) {
    auto* fighting = database->Find<engine::AnimatorController>("FightingAnimatorController");
    ASSERT_NE(fighting, nullptr);
    // Has to be swapped before MakePair(), because fighters receive the controller when they are
    // made.
    controller = fighting;
    MakePair();
    RunFor(0.2f);
    left->DoHit(ComboMaker::Hit{0, "PunchLeft", 1.0f, 3.0f});
    const double start = Now();
    // The limit of 3.5 s exceeds the 3 s duration on purpose: if the impact event failed, the late
    // hit would still end the wait, and the time check below would report it.
    ASSERT_TRUE(world->RunUntil([&] { return right->CurrentHealth() < 30.0f; }, 3.5));
    EXPECT_LT(Now() - start, 1.0) << "the impact event, long before the 3 s duration";
    EXPECT_EQ(right->State(), State::TakingDamage);
}

TEST_F(FighterTest, ASuperHitShrugsOffOrdinaryHitsAndStrikesWithItsMultiplier) {
    MakePair();
    ComboMaker::SuperHit super;
    super.propertyData = Ability("SpinSuperHit");
    super.animationName = "TestSuperSpin";
    super.damageMultiplier = 2.5f;
    super.duration = 0.8f;

    left->DoFatality(super);
    EXPECT_TRUE(left->isFatality);
    // Its 0.1 s duration would have passed long before the next check, so full health proves that
    // it was refused.
    left->DoHit(ComboMaker::Hit{1, "TestJab", 1.0f, 0.1f});
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(right->CurrentHealth(), 30.0f) << "the ordinary hit was ignored";
    // Total 0.82 s, just past the 0.8 s duration: 30 - 10 x 2.5 = 5.
    RunFor(0.32f);
    EXPECT_FLOAT_EQ(right->CurrentHealth(), 5.0f);
    EXPECT_TRUE(left->isFatality);
    // Total 1.54 s, past the end due at 0.8 + 0.7 = 1.5 s.
    RunFor(0.72f);
    EXPECT_FALSE(left->isFatality) << "0.7 s after the strike";
    EXPECT_EQ(left->State(), State::Waiting);
    EXPECT_EQ(right->State(), State::Waiting);

    // A flying super hit first flaps the wings: its strike comes 0.55 s later. (An animation
    // without an impact frame, so that the strike waits for the whole duration.)
    super.propertyData = Ability("FlySpeed");
    super.animationName = "FlyingStrike";
    // With the 5 health left over, the second strike would kill and its exact damage could not be
    // read.
    right->currentHealth = 30.0f;
    left->DoFatality(super);
    // An ordinary super hit would have struck by now. The flying one is due at 0.55 + 0.8 = 1.35
    // s, and the next run ends at 1.38 s.
    RunFor(0.82f);
    EXPECT_FLOAT_EQ(right->CurrentHealth(), 30.0f);
    RunFor(0.56f);
    EXPECT_FLOAT_EQ(right->CurrentHealth(), 5.0f);
}

TEST_F(FighterTest, AFighterKilledWhileItsOwnHitRunsStaysDead) {
    MakePair();
    // Less than one blow of 10, so the opponent's hit kills this fighter.
    left->currentHealth = 5.0f;
    left->DoHit(ComboMaker::Hit{1, "TestJab", 1.0f, 0.5f});
    // Lands at 0.2 s, while the left fighter's own hit is still running until 0.5 s. That hit
    // would normally end by setting Waiting, which must not revive a dead fighter.
    right->DoHit(ComboMaker::Hit{2, "TestHook", 1.0f, 0.2f});
    RunFor(1.0f);
    EXPECT_EQ(left->State(), State::Dead);
    EXPECT_FLOAT_EQ(right->CurrentHealth(), 20.0f) << "its blow still landed";
}

TEST_F(FighterTest, TheApproachHalvesTheGapInAboutAThirdOfASecondWhateverItsSize) {
    for (const float gap : {10.0f, 3.0f}) {
        SCOPED_TRACE(gap);
        FighterStats stats = Stats();
        // Almost zero, so the walk does not end early by coming into range.
        stats.attackRange = 0.01f;
        Fighter* walker = MakeFighter("Walker", {0, 0, 0}, true, stats);
        Fighter* target = MakeFighter("Target", {0, 0, gap}, false);
        walker->SetOpponent(target);
        walker->Launch();
        // ln 2 / 2 = 0.347 s at (1 - 2 dt) per frame.
        RunFor(0.34f);
        EXPECT_NEAR(Gap(*walker, *target) / gap, 0.5f, 0.03f);
        EXPECT_EQ(walker->State(), State::WalkToOpponent);
        walker->Stop();
        RunFor(0.2f);
        EXPECT_NEAR(Gap(*walker, *target) / gap, 0.5f, 0.03f) << "a stopped fighter stays";
        // Both fighters are removed, and a frame passes, before the next pair is made in the same
        // place.
        world->Destroy(*walker->gameObject());
        world->Destroy(*target->gameObject());
        RunFor(kFrame);
    }
}

TEST_F(FighterTest, TheApproachEndsWaitingWithinRangeFacingTheOpponent) {
    // The pair starts sqrt(6² + 8²) = 10 apart and off the z axis, so facing the opponent takes a
    // real turn.
    Fighter* player = MakeFighter("Player", {3, 0, -4}, true);
    Fighter* bot = MakeFighter("Bot", {-3, 0, 4}, false);
    player->SetOpponent(bot);
    bot->SetOpponent(player);
    player->Launch();
    bot->Launch();
    // Ample time: even one walker alone, closing at the rate of 2 per second, would go from 10 to
    // 1.5 in ln(10 / 1.5) / 2 = 0.95 s.
    RunFor(3.0f);
    EXPECT_EQ(player->State(), State::Waiting);
    EXPECT_EQ(bot->State(), State::Waiting);
    EXPECT_LT(Gap(*player, *bot), Stats().attackRange);
    const glm::vec3 toBot =
        glm::normalize(bot->transform()->position() - player->transform()->position());
    // A dot product above 0.99 means within about 8 degrees.
    EXPECT_GT(glm::dot(player->transform()->forward(), toBot), 0.99f);
}

TEST_F(FighterTest, TheStunEffectShowsOnlyWhileStunnedAtTheHead) {
    Fighter* fighter = MakeFighter("Player", {0, 0, 0}, true);
    // Set directly instead of through Launch(), since this fighter has no opponent to walk to.
    fighter->isLaunched = true;
    fighter->ChangeState(State::Stuned);
    ASSERT_TRUE(fighter->stunFx->activeSelf());
    EXPECT_TRUE(fighter->animator->GetBool(Fighter::idIsStuned));
    // Gives the effect some frames to follow the head, whose position comes from the animated
    // dummy.
    RunFor(0.1f);
    ASSERT_NE(fighter->headTransform.Get(), nullptr);
    EXPECT_LT(
        glm::length(fighter->stunFx->transform().position() - fighter->headTransform->position()),
        1e-4f);
    fighter->ChangeState(State::Waiting);
    EXPECT_FALSE(fighter->stunFx->activeSelf());
    EXPECT_FALSE(fighter->animator->GetBool(Fighter::idIsStuned));
}

TEST_F(FighterTest, ADancerTurnsToTheCameraAndTheDeadAndDancingLetTheAnimationMoveThem) {
    Fighter* fighter = MakeFighter("Player", {0, 0, 0}, true);
    // Starts along the z axis, a quarter turn away from the camera, so the result cannot be there
    // from the start.
    fighter->transform()->SetRotation(engine::Quaternions::Identity());
    EXPECT_FALSE(fighter->animator->applyRootMotion());
    fighter->ChangeState(State::Dancing);
    EXPECT_TRUE(fighter->animator->applyRootMotion());
    RunFor(0.55f);
    // The camera stands at +x.
    EXPECT_GT(glm::dot(fighter->transform()->forward(), glm::vec3(1, 0, 0)), 0.99f);

    Fighter* other = MakeFighter("Bot", {0, 0, 3}, false);
    other->ChangeState(State::Dead);
    EXPECT_TRUE(other->animator->applyRootMotion());
    // Root motion was on because of the Dead state, which the fighter still has; it is
    // deactivation that must switch it off.
    other->gameObject()->SetActive(false);
    EXPECT_FALSE(other->animator->applyRootMotion()) << "switched off with the fighter";
}

}  // namespace
}  // namespace splice::fighttest
