/*
 * Plays whole fights on the rig's stage and checks the order and timing of their phases. Begin
 * makes the fighters, who approach for 2 s; a 4 s count-in follows, and then the probe's run
 * counter rises. A heavy blow decides the fight, finish buttons appear half a second later if the
 * player won, and the level is completed 5 s after that. Most tests change one condition before or
 * during this course and check that the level is still won. Player data and reported wins add up
 * across repeated fights within a test.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/ParticleSystem.hpp"
#include "game/fight/BotFighterBehaviour.hpp"
#include "game/fight/HitButton.hpp"
#include "game/fight/PlayerFighterBehaviour.hpp"
#include "tests/game/fight/FightRig.hpp"

namespace splice::fighttest {
namespace {

using State = Fighter::FighterState;

// Extends the rig with what the stage needs for a full fight: a start view, a fight view and a
// finish particle system.
class FightingStageTest : public FightRig {
protected:
    void SetUp() override {
        FightRig::SetUp();
        auto viewCamera = [&](const char* name, glm::vec3 position) {
            engine::GameObject& object = world->CreateGameObject(name, stage->transform());
            object.transform().SetPosition(position);
            return object.AddComponent<engine::Camera>();
        };
        stage->startCameraPosition = viewCamera("StartView", {8.0f, 4.0f, 0.0f});
        stage->fightCameraPosition = viewCamera("FightView", {5.0f, 2.0f, 0.0f});
        // The two cameras serve as poses for the rig's eye camera to take, so they stay disabled
        // themselves.
        stage->startCameraPosition->SetEnabled(false);
        stage->fightCameraPosition->SetEnabled(false);
        engine::GameObject& finish = world->CreateGameObject("FinishPS", stage->transform());
        stage->finishPS = finish.AddComponent<engine::ParticleSystem>();
    }

    // Both fighters are read from the stage at each call, because a test that calls Begin again
    // gets new ones.
    Fighter* Player() const { return stage->PlayerFighter(); }
    Fighter* Bot() const { return stage->BotFighter(); }
    PlayerData& Data() { return playerData.data(); }
    // The tutorial screens are initialized before the search, which goes by dynamic type; the
    // result is null if the list holds no such screen.
    TapToHitTutorialScreen* Hint() {
        tutorials->InitializeTutorialScreens();
        for (const auto& screenRef : tutorials->tutorialScreens) {
            if (auto* hint = dynamic_cast<TapToHitTutorialScreen*>(screenRef.Get())) {
                return hint;
            }
        }
        return nullptr;
    }
    // Begins the fight and runs it to the moment the fighters may attack.
    void BeginAndRunToTheFight() {
        Begin();
        // 2 s of approach plus 4 s of count-in, and one frame of margin. The check below needs the
        // run counter to be 0 beforehand, so a test that fights twice must reset it.
        RunFor(6.0f + kFrame);
        ASSERT_EQ(probe.runs, 1);
    }
    // Runs until the level is complete, or fails after `seconds`.
    void RunToTheEnd(float seconds = 10.0f) {
        // Returns as soon as the completion counter is above 0, so a count left over from an
        // earlier fight would end the wait at once.
        ASSERT_TRUE(world->RunUntil([this] { return probe.completes > 0; }, seconds));
    }
};

TEST_F(FightingStageTest, TheBattleApproachesCountsInFightsAndWinsTheLevelOnce) {
    Begin();
    ASSERT_TRUE(Player() && Bot());
    EXPECT_EQ(Player()->gameObject()->name(), "PlayerFighter");
    EXPECT_EQ(Bot()->gameObject()->name(), "BotFighter");
    EXPECT_EQ(Player()->transform()->parent(), stage->transform());
    EXPECT_EQ(Player()->transform()->localPosition(), glm::vec3(0, 0, -2));
    EXPECT_EQ(Bot()->transform()->localPosition(), glm::vec3(0, 0, 2));
    EXPECT_EQ(Player()->Opponent(), Bot());
    EXPECT_EQ(Bot()->Opponent(), Player());
    EXPECT_NE(dynamic_cast<PlayerFighterBehaviour*>(stage->fighterSlots[0].fighterBehaviour.Get()),
              nullptr);
    EXPECT_NE(dynamic_cast<BotFighterBehaviour*>(stage->fighterSlots[1].fighterBehaviour.Get()),
              nullptr);
    EXPECT_EQ(Player()->fighterHpBar.Get(), screen->PlayerHpBar());
    EXPECT_EQ(eye->transform()->position(), glm::vec3(8, 4, 0)) << "the start pose at once";
    EXPECT_EQ(screens->CurrentScreen(), TypeScreen::FIGHTING_SCREEN);

    // The checks up to the start of the fight fall at 1.0, 2.1, 5.95 and 6.05 s after Begin, on
    // either side of the 2 s approach and of the 6 s mark.
    RunFor(1.0f);
    EXPECT_TRUE(Player()->isLaunched);
    EXPECT_FALSE(counter->IsCounting());
    RunFor(1.1f);
    EXPECT_LT(glm::length(eye->transform()->position() - glm::vec3(5, 2, 0)), 1e-3f);
    EXPECT_TRUE(counter->IsCounting()) << "the count-in after the 2 s approach";
    EXPECT_EQ(Player()->State(), State::Waiting);
    EXPECT_EQ(probe.runs, 0);
    RunFor(3.85f);
    EXPECT_EQ(probe.runs, 0);
    EXPECT_TRUE(counter->finalWords[1].text->gameObject()->activeSelf()) << "\"Fight\"";
    RunFor(0.1f);
    EXPECT_EQ(probe.runs, 1) << "4 s after the count starts";
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_TRUE(Hint()->IsShowing()) << "the first fight shows the hint";
    EXPECT_EQ(combo->buttons.size(), combo->datasPlayer.size());

    // One blow large enough to decide the fight; the two frames after it give the stage time to
    // react.
    Bot()->TakeDamage(1000.0f);
    RunFor(kFrame * 2);
    EXPECT_TRUE(combo->buttons.empty()) << "the buttons go when the fight is decided";
    EXPECT_FALSE(screen->SuperHitButtons()->gameObject()->activeSelf());
    EXPECT_EQ(Data().fightingData.Value().fightsCount, 1);
    EXPECT_TRUE(Data().tutorials.Value().fightingTutorialShowed);
    EXPECT_FALSE(screen->FinishButtonsShown());
    RunFor(0.5f);
    EXPECT_TRUE(screen->FinishButtonsShown());
    EXPECT_EQ(Player()->State(), State::Dancing);
    EXPECT_EQ(Data().fightingData.Value().botWinsCount, 0);
    // Taken when the finish buttons have just appeared, as the 5 s to completion count from there
    // and not from the blow.
    const double finishAt = Now();

    RunToTheEnd();
    EXPECT_NEAR(probe.completeAt - finishAt, 5.0, 2 * kFrame);
    EXPECT_EQ(WinsReported(), 1);
    EXPECT_FALSE(Player()->isLaunched) << "level completion stops the fighters";
    RunFor(1.1f);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    // A long extra run, so that a second completion or a second reported win would show up in the
    // counts.
    RunFor(5.0f);
    EXPECT_EQ(probe.completes, 1);
    EXPECT_EQ(WinsReported(), 1);
    EXPECT_FALSE(stage->IsBattleRunning());
}

TEST_F(FightingStageTest, LosingTheFightStillWinsTheLevelAfterTheBotsWinIsCounted) {
    BeginAndRunToTheFight();
    Player()->TakeDamage(1000.0f);
    // Just past the half second at which a player's win would bring up the finish buttons. The bot
    // is still waiting here and dances only when a full second has passed since the loss.
    RunFor(0.5f + 2 * kFrame);
    EXPECT_FALSE(screen->FinishButtonsShown());
    EXPECT_EQ(Data().fightingData.Value().botWinsCount, 1);
    EXPECT_EQ(Bot()->State(), State::Waiting);
    RunFor(1.0f);
    EXPECT_EQ(Bot()->State(), State::Dancing) << "1 s after the loss";
    EXPECT_EQ(Player()->State(), State::Dead);
    RunToTheEnd();
    EXPECT_EQ(WinsReported(), 1);
    EXPECT_EQ(Data().fightingData.Value().fightsCount, 1);
}

TEST_F(FightingStageTest, TheHintShowsOnTheFirstFightOnly) {
    // Must be set before the fight begins, since the hint is decided when the fight starts.
    Data().tutorials.Modify([](PlayerData::Tutorial& t) { t.fightingTutorialShowed = true; });
    BeginAndRunToTheFight();
    EXPECT_FALSE(Hint()->IsShowing());
}

TEST_F(FightingStageTest, SaveMakesBothFightersDanceAndKillOnlyHidesTheButtons) {
    // Both rounds share one world. The probe is cleared for each round because the helpers expect
    // fresh counters, while wins and fights keep adding up to 2.
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "save" : "kill");
        probe.completes = 0;
        probe.runs = 0;
        BeginAndRunToTheFight();
        Bot()->TakeDamage(1000.0f);
        RunFor(0.6f);
        ASSERT_TRUE(screen->FinishButtonsShown());
        // Read 0.6 s after the blow, so the buttons have been up for about 0.1 s and roughly 4.9 s
        // remain until completion, whichever button is pressed.
        const double shownAt = Now();
        (save ? screen->saveButton : screen->killButton)->onClick.Invoke();
        EXPECT_FALSE(screen->FinishButtonsShown());
        EXPECT_EQ(Player()->State(), State::Dancing);
        // Saving brings the beaten bot back to dance; killing leaves it in the dead state it
        // already had.
        EXPECT_EQ(Bot()->State(), save ? State::Dancing : State::Dead);
        RunToTheEnd();
        EXPECT_NEAR(probe.completeAt - shownAt, 5.0 - 0.1, 0.1) << "the end does not wait";
        RunFor(kFrame);
    }
    EXPECT_EQ(WinsReported(), 2);
    EXPECT_EQ(Data().fightingData.Value().fightsCount, 2);
}

TEST_F(FightingStageTest, TheBotsChanceGrowsWithItsFightingAbilities) {
    // Each seed dresses the bot differently; the chance follows its count of Fighting
    // modifiers (duplicates included): 0 or 1 keeps the slot's 10, 2 gives 25, 3 or more 65.
    std::set<int> counts;
    for (std::uint64_t s = 1; s <= 12; ++s) {
        // Seeded before Begin, because the bot's outfit is drawn while the level loads.
        world->random().Seed(s);
        Begin();
        ASSERT_TRUE(Bot());
        int fighting = 0;
        for (const PropertyLinkModifier* modifier : Bot()->GetDummy()->properties) {
            fighting += modifier->PropertyType() == PropertyType::Fighting ? 1 : 0;
        }
        // Capped at 3 so that all the larger counts form one case. 0 and 1 stay separate entries,
        // although both expect a chance of 10.
        counts.insert(std::min(fighting, 3));
        const int expected = fighting >= 3 ? 65 : fighting == 2 ? 25 : 10;
        auto* bot =
            dynamic_cast<BotFighterBehaviour*>(stage->fighterSlots[1].fighterBehaviour.Get());
        ASSERT_NE(bot, nullptr);
        EXPECT_EQ(bot->superHitСhance, expected) << fighting;
        // The chance is written into the slot as well, and the slot outlives the bot: without the
        // reset below, a 65 would carry over to a later bot that should have 10.
        EXPECT_EQ(stage->fighterSlots[1].superHitСhance, expected);
        EXPECT_FALSE(bot->superHitComplite);
        stage->fighterSlots[1].superHitСhance = 10;  // as authored, for the next load
        RunFor(kFrame);
    }
    EXPECT_GE(counts.size(), 2u) << "the seeds cover more than one case";
}

TEST_F(FightingStageTest, AFightWithoutADummyStillEndsAndWinsTheLevel) {
    // Without a body template no dummy can be made: nobody fights, the level is still won.
    morphSystem->dummyTemplate = nullptr;
    // Has to exist before Begin, as the error is logged while the fighters are being made.
    engine::LogCapture log;
    Begin();
    EXPECT_EQ(Player(), nullptr);
    EXPECT_EQ(Bot(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not be made"));
    // This wait starts at Begin and not at the fight, so the default 10 s would be too short: 6 s
    // of approach and count-in plus 5 s of finish already make 11.
    RunToTheEnd(16.0f);
    EXPECT_EQ(WinsReported(), 1);
    EXPECT_EQ(Data().fightingData.Value().fightsCount, 1);
}

TEST_F(FightingStageTest, ASideMissingFromTheStageLosesAtOnce) {
    stage->fighterSlots.pop_back();  // no bot
    BeginAndRunToTheFight();
    // No blow is struck in this test; the empty side counts as beaten, and 0.6 s covers the
    // half-second delay of the buttons.
    RunFor(0.6f);
    EXPECT_EQ(Player()->State(), State::Dancing);
    EXPECT_TRUE(screen->FinishButtonsShown());
    RunToTheEnd();
    EXPECT_EQ(WinsReported(), 1);
    EXPECT_EQ(Data().fightingData.Value().botWinsCount, 0);
}

TEST_F(FightingStageTest, AFightCutShortTakesItsButtonsAndHintAlong) {
    // Set before the fight begins, because the player's body decides which super hit buttons are
    // made.
    level->SetPlayerMorphData({database->Find<MorphData>("MuscleBody")});
    BeginAndRunToTheFight();
    ASSERT_EQ(combo->buttons.size(), 1u) << "the slam of the muscle body";
    EXPECT_EQ(combo->buttons[0]->Property()->name(), "SlamSuperHit");
    ASSERT_TRUE(Hint()->IsShowing());

    // Removes the level in mid-fight, with no winner. The children of the button holder are
    // counted afterwards, so button objects left behind in the scene would be noticed.
    world->Destroy(*level->gameObject());
    RunFor(0.4f);
    EXPECT_EQ(screen->SuperHitButtons()->transform()->childCount(), 0u);
    EXPECT_FALSE(Hint()->IsShowing());
}

}  // namespace
}  // namespace splice::fighttest
