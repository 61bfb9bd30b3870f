/*
 * Plays picks on flasks of different types and follows them through ads, the ride to the injector,
 * the analytics calls and the liquid level. Ingredient::isPicked is a static lock shared by the
 * flasks: a pick that goes ahead sets it, and giving the liquid, going home without an injector or
 * spawning a new flask clears it. Calls() returns recorded calls by name, so its size shows how
 * many picks went through. Rides, ads and liquid take time, so tests run the world between an
 * action and its result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/pool/ObjectPools.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/progression/FortuneWheelWidget.hpp"
#include "game/publisher/AdsMediator.hpp"
#include "tests/game/laboratory/FlaskTestRig.hpp"

using namespace splice;
using splice::testing::FlaskTestRig;

namespace {

// Compared as whole strings, so the order of the keys and the chunk number are part of the check.
constexpr const char* kFirstPricking =
    R"({"call":"trackChunkStarted","name":"pricking_started","number":1})";
constexpr const char* kSecondPricking =
    R"({"call":"trackChunkStarted","name":"pricking_started","number":2})";

class FlaskPickTest : public FlaskTestRig {};

TEST_F(FlaskPickTest, AClosedFlaskWigglesItsCorkForAThirdOfASecondAndStaysClosed) {
    Ingredient& flask = MakeFlask("Shark", IngredientType::Closed);
    ASSERT_TRUE(flask.closeObject->activeSelf());
    engine::Transform& cork = flask.closeObjectCork->transform();
    const glm::vec3 rest = cork.localPosition();

    flask.Pick();
    // At 0.15 s the cork is more than 0.06 above its rest and at most 0.12; after 0.35 s in total,
    // just over a third of a second, it is back.
    RunFor(0.15f);
    EXPECT_GT(cork.localPosition().y, rest.y + 0.06f) << "popped up";
    EXPECT_LE(cork.localPosition().y, rest.y + 0.12f + 1e-4f);
    RunFor(0.2f);
    EXPECT_NEAR(cork.localPosition().y, rest.y, 1e-4f);
    EXPECT_EQ(flask.ingredientType(), IngredientType::Closed);
    EXPECT_FALSE(Ingredient::isPicked);
    EXPECT_TRUE(Calls("pricking_started").empty());
}

TEST_F(FlaskPickTest, AnOpenFlaskGoesToTheInjectorWithOnePrickingChunkPerFlaskTaken) {
    Ingredient& first = MakeFlask("Frog", IngredientType::Open);
    Ingredient& second = MakeFlask("Cheetah", IngredientType::Open);
    std::vector<Ingredient*> taken;
    Ingredient::OnPickAvailableIngredient.Subscribe(
        [&](Ingredient& flask) { taken.push_back(&flask); });

    first.Pick();
    EXPECT_TRUE(Ingredient::isPicked);
    second.Pick();  // ignored: the first is on its way
    second.Hide();  // ignored as well
    // Long enough for the ride. The position is compared exactly, so the move must land on its end
    // point and not merely near it.
    RunFor(0.35f);
    EXPECT_EQ(first.transform()->localPosition(), glm::vec3(0.0f, 0.0f, 0.2f));
    EXPECT_EQ(Ingredient::countOfUsedIngredients, 1) << "the injector took it";
    EXPECT_TRUE(Injector::isActive);
    injector->StopTakeLiquid();  // the test plays the draw
    EXPECT_EQ(taken, std::vector<Ingredient*>{&first});

    // Giving the liquid releases the lock, so the second flask can be taken now.
    first.GiveLiquid();
    EXPECT_FALSE(Ingredient::isPicked);
    TakeWithoutDraw(second);
    EXPECT_EQ(taken, (std::vector<Ingredient*>{&first, &second}));
    // The ignored pick of the second flask must not have started a chunk, or its real one would
    // carry number 3.
    EXPECT_EQ(Calls("pricking_started"),
              (std::vector<std::string>{kFirstPricking, kSecondPricking}));
    EXPECT_EQ(runtime->chunkNumber, 2);
}

TEST_F(FlaskPickTest, AnEmptyFlaskOrAnInactiveInjectorTakesNothing) {
    Ingredient& flask = MakeFlask("Frog", IngredientType::Open);
    TakeWithoutDraw(flask);
    flask.GiveLiquid();
    // The flask counts as empty only when the level has run down, not at the call to GiveLiquid,
    // so time has to pass before the check.
    RunFor(0.6f);
    ASSERT_TRUE(flask.IsEmpty());
    flask.Pick();
    EXPECT_FALSE(Ingredient::isPicked) << "an empty flask does nothing";
    // The one call is from the first take; picking the empty flask adds none.
    EXPECT_EQ(Calls("pricking_started").size(), 1u);

    // No injector to hand the flask to: it goes home instead of blocking every later pick.
    Ingredient& other = MakeFlask("Cheetah", IngredientType::Open);
    injector->gameObject()->SetActive(false);
    other.Pick();
    // Time for the way out and back: the lock must be open and the flask exactly at its start
    // position by then.
    RunFor(0.7f);
    EXPECT_FALSE(Ingredient::isPicked);
    EXPECT_EQ(other.transform()->localPosition(), other.startLocalPosition);
    EXPECT_EQ(Ingredient::countOfUsedIngredients, 0) << "spawning restarted it; nothing was taken";
}

TEST_F(FlaskPickTest, ANewSpawnClearsAPickLeftOnItsWayByThePreviousLaboratory) {
    Ingredient& old = MakeFlask("Frog", IngredientType::Open);
    old.Pick();  // the race starts before the injector draws: nothing gives the liquid
    ASSERT_TRUE(Ingredient::isPicked);
    Ingredient& next = MakeFlask("Cheetah", IngredientType::Open);
    EXPECT_FALSE(Ingredient::isPicked);
    next.Pick();
    // Both picks are counted with no time run after them, so an open flask starts its chunk in the
    // pick itself.
    EXPECT_EQ(Calls("pricking_started").size(), 2u);
}

TEST_F(FlaskPickTest, AnInterstitialFlaskShowsTheAdThenOpensAndFreesTheBox) {
    IngredientsBox& box = MakeBox();
    Ingredient& flask = MakeFlask("Frog", IngredientType::Inter);
    flask.Pick();
    EXPECT_TRUE(Ingredient::adsShowed);
    EXPECT_EQ(Calls("showInterstitial").size(), 1u);
    // Searches for the key inside the recorded call, so the other fields of the record don't
    // matter.
    EXPECT_NE(Calls("showInterstitial").front().find("ad_interstitial_ingredient"),
              std::string::npos);
    EXPECT_TRUE(Calls("pricking_started").empty()) << "opens only when the ad closes";
    // The ad closes within this time, and its end both opens the flask and carries on with the
    // pick, without a second tap.
    RunFor(0.1f);
    EXPECT_EQ(Calls("pricking_started").size(), 1u);
    EXPECT_TRUE(Ingredient::isPicked);
    EXPECT_TRUE(box.OpenedAll()) << "afterWatchingAdsAllIngredientsAreFree is 1 by default";
}

TEST_F(FlaskPickTest, ARewardFlaskOpensOnlyWhenTheAdIsWatched) {
    IngredientsBox& box = MakeBox();
    Ingredient& flask = MakeFlask("Frog", IngredientType::Reward);
    EXPECT_TRUE(flask.rewardObject->activeSelf());
    flask.Pick();
    EXPECT_TRUE(Ingredient::adsShowed);

    // Results are handed straight to the flask here, without playing an ad. A refused or aborted
    // ad leaves it a reward flask, so the same flask can still be opened by a later result.
    for (ResultMediator result : {ResultMediator::NoThanks, ResultMediator::AdsAbort}) {
        flask.OnAdsMediatorResult(result);
        EXPECT_EQ(flask.ingredientType(), IngredientType::Reward);
    }
    EXPECT_TRUE(Calls("pricking_started").empty());
    // A finished ad does it all within the call: the type becomes Open, the reward mark goes, the
    // pick starts and the box is opened.
    flask.OnAdsMediatorResult(ResultMediator::AdsDone);
    EXPECT_EQ(flask.ingredientType(), IngredientType::Open);
    EXPECT_FALSE(flask.rewardObject->activeSelf());
    EXPECT_EQ(Calls("pricking_started").size(), 1u);
    EXPECT_TRUE(box.OpenedAll());
}

TEST_F(FlaskPickTest, ARewardFlaskTakesItsOfferThroughTheMediatorAndOpensWhenTheAdIsDone) {
    Ingredient& flask = MakeFlask("Frog", IngredientType::Reward);
    AdsMediator* mediator = flask.GetComponent<AdsMediator>();
    ASSERT_NE(mediator, nullptr);
    // The key is a fixed prefix plus the ingredient's own key from its data.
    EXPECT_EQ(mediator->Key(), "ad_rewarded_" + Data("Frog").adsRwardKey);
    RunFor(1.0f);  // the offer's ad loads
    flask.Pick();
    RunFor(0.2f);
    EXPECT_EQ(flask.ingredientType(), IngredientType::Open);
    EXPECT_EQ(Calls("pricking_started").size(), 1u);
    EXPECT_EQ(Calls("showRewarded").size(), 1u);

    IngredientData& cheetah = Data("Cheetah");
    const bool wasUnknown = cheetah.isUnknown;
    // The flag is needed only while the flask is made. It is put back before the key is read, and
    // the key still says unknown, so the choice is made at setup.
    cheetah.isUnknown = true;
    Ingredient& mystery = MakeFlask("Cheetah", IngredientType::Reward);
    cheetah.isUnknown = wasUnknown;
    EXPECT_EQ(mystery.GetComponent<AdsMediator>()->Key(), "ad_rewarded_ingredient_unknown");
}

TEST_F(FlaskPickTest, PaidPicksGrantFreeUsesAndRestartTheCountWhenTheSwitchesSaySo) {
    Ingredient& reward = MakeFlask("Frog", IngredientType::Reward);
    Ingredient& inter = MakeFlask("Cheetah", IngredientType::Inter);
    // Set after both flasks exist, because spawning a flask restarts this count and an earlier
    // value would be lost.
    Ingredient::countOfUsedIngredients = 3;
    reward.Pick();
    EXPECT_EQ(Ingredient::adsCounter, 0) << "resetButtonReward is 0 by default";
    EXPECT_EQ(Ingredient::countOfUsedIngredients, 3);

    // With both switches on, one paid pick brings the counter from 0 to 2 and the used count from
    // 3 back to 0; the pick before left both alone.
    kit->gameConfig().resetButtonReward = 1;
    kit->gameConfig().resetIngredientCounter = 1;
    inter.Pick();
    EXPECT_EQ(Ingredient::adsCounter, 2);
    EXPECT_EQ(Ingredient::countOfUsedIngredients, 0);
}

TEST_F(FlaskPickTest, ARewardFlaskInALaboratoryWithoutAdsShowsAsOpen) {
    // Turned off before the flask is made, so a flask asked for as Reward comes out Open and
    // without its reward mark.
    laboratory->showAds = false;
    Ingredient& flask = MakeFlask("Frog", IngredientType::Reward);
    EXPECT_EQ(flask.ingredientType(), IngredientType::Open);
    EXPECT_FALSE(flask.rewardObject->activeSelf());
}

TEST_F(FlaskPickTest, AFortuneFlaskOpensTheWheelAndTakesThePrizeOnOk) {
    engine::GameObject& ui = world.CreateGameObject("UI");
    // The UI stays inactive until the wheel and UIScreens are both in place, then is switched on
    // as a whole. After that the wheel itself is off until a flask opens it.
    ui.SetActive(false);
    auto* wheel =
        world.CreateGameObject("FortuneWheel", &ui.transform()).AddComponent<FortuneWheelWidget>();
    ui.AddComponent<UIScreens>();
    ui.SetActive(true);
    ASSERT_FALSE(wheel->gameObject()->activeSelf());

    Ingredient& flask = MakeFlask("Fortune", IngredientType::Fortune, "FlaskFortune");
    flask.SetAsReward();  // a fortune flask keeps its state
    EXPECT_EQ(flask.ingredientType(), IngredientType::Fortune);
    flask.Pick();
    EXPECT_TRUE(wheel->gameObject()->activeSelf());
    // Opening the wheel adds one handler for OK. It has to go once the prize is taken, or a later
    // spin would reach this flask again.
    EXPECT_EQ(wheel->OnOkButtonClick.count(), 1u);

    // The spin's end only swaps the flask's data for the prize; the pick and its chunk wait for
    // the OK event.
    wheel->OnFortuneWheelComplete.Invoke(&Data("Shark"));
    EXPECT_EQ(flask.IngredientData(), &Data("Shark"));
    wheel->OnOkButtonClick.Invoke(&Data("Shark"));
    EXPECT_EQ(Calls("pricking_started").size(), 1u);
    EXPECT_TRUE(wheel->OnOkButtonClick.empty());
    EXPECT_TRUE(wheel->OnFortuneWheelComplete.empty());
    // The prize data is temporary: the reset brings back the flask's own Fortune data.
    flask.ResetIngredientData();
    EXPECT_EQ(flask.IngredientData(), &Data("Fortune"));

    // Emptied, the flask no longer offers a spin.
    RunFor(0.35f);
    injector->StopTakeLiquid();  // the test plays the draw
    flask.GiveLiquid();
    RunFor(0.6f);
    // Hidden first, so that an active wheel after the pick could only mean that the pick opened
    // it.
    wheel->Hide(true);
    flask.Pick();
    EXPECT_FALSE(wheel->gameObject()->activeSelf());
    EXPECT_TRUE(wheel->OnOkButtonClick.empty());
}

TEST_F(FlaskPickTest, LeavingTheWheelWithoutAPrizeKeepsTheFlaskFull) {
    engine::GameObject& ui = world.CreateGameObject("UI");
    auto* wheel =
        world.CreateGameObject("FortuneWheel", &ui.transform()).AddComponent<FortuneWheelWidget>();
    ui.AddComponent<UIScreens>();
    Ingredient& flask = MakeFlask("Fortune", IngredientType::Fortune, "FlaskFortune");
    flask.Pick();
    // A null prize means the wheel was left without a win: the handler is removed, but no chunk
    // starts and the lock stays open.
    wheel->OnOkButtonClick.Invoke(nullptr);
    EXPECT_TRUE(Calls("pricking_started").empty());
    EXPECT_FALSE(Ingredient::isPicked);
    EXPECT_TRUE(wheel->OnOkButtonClick.empty());
}

TEST_F(FlaskPickTest, TheLabelShowsTheIconAndMasksItOnALockedFlask) {
    struct Case {
        IngredientType type;
        int maskSwitch;
        float mask;
    };
    // The mask is 0 only when the flask is closed and the switch is 1; turning the switch off or
    // using another type gives 1.
    const Case cases[] = {{IngredientType::Open, 1, 1.0f},
                          {IngredientType::Closed, 1, 0.0f},
                          {IngredientType::Closed, 0, 1.0f},
                          {IngredientType::Inter, 1, 1.0f},
                          {IngredientType::Reward, 1, 1.0f}};
    for (const Case& c : cases) {
        // Set before the flask is made, so that its label is set up under this switch.
        kit->gameConfig().ingredientMaskIcon = c.maskSwitch;
        Ingredient& flask = MakeFlask("Frog", c.type);
        const engine::MaterialPropertyBlock& label = flask.iconMeshRenderer->propertyBlock();
        EXPECT_EQ(label.GetFloat("_IconMask"), c.mask) << static_cast<int>(c.type);
        EXPECT_EQ(label.GetTexture("_Icon"), Data("Frog").sprite.Get());
        // The tint and the top effect depend on the type alone: a closed flask with the mask
        // switch off still has the closed colour and no effect.
        const glm::vec4 tint = flask.LiquidMaterial()->GetColor("_Tint");
        EXPECT_EQ(tint, c.type == IngredientType::Closed ? Data("Frog").closedLiquidColor
                                                         : Data("Frog").liquidColor);
        EXPECT_EQ(flask.topFx->activeSelf(), c.type != IngredientType::Closed);
    }
}

TEST_F(FlaskPickTest, GivingAndTakingLiquidMoveTheLevelBetweenEmptyAndFull) {
    Ingredient& flask = MakeFlask("Frog", IngredientType::Open);
    LiquidSimulation& liquid = *flask.Liquid();
    engine::Material& material = *flask.LiquidMaterial();
    EXPECT_FLOAT_EQ(material.GetFloat("_FillAmount"), liquid.fullFillAmount);

    engine::ObjectPools& pools = engine::ObjectPools::Of(world);
    flask.GiveLiquid();
    ASSERT_EQ(pools.ActiveCount("TakeLiquidPool"), 1) << "the take-liquid effect";
    // The search returns the particle systems of the flask too, so those that didn't come from a
    // pool are dropped, leaving the splash.
    std::vector<engine::ParticleSystem*> splash = world.FindObjectsOfType<engine::ParticleSystem>();
    std::erase_if(splash, [&](engine::ParticleSystem* system) {
        return !pools.IsPooled(*system->gameObject());
    });
    ASSERT_EQ(splash.size(), 1u);
    EXPECT_EQ(splash[0]->transform()->position(), flask.ConnectWithInjectorPoint()->position());
    EXPECT_EQ(splash[0]->startColor, Data("Frog").liquidColor);
    RunFor(0.25f);
    // The fill amount runs the other way round from the liquid: the empty value is the larger one,
    // so a half-drained flask lies above full and below empty.
    const float halfWay = material.GetFloat("_FillAmount");
    EXPECT_GT(halfWay, liquid.fullFillAmount);
    EXPECT_LT(halfWay, liquid.emptyFillAmount);
    EXPECT_FALSE(flask.IsEmpty());
    // 0.55 s in total: the level has reached its end value, and only now does the flask count as
    // empty and lose its top effect.
    RunFor(0.3f);
    EXPECT_TRUE(flask.IsEmpty());
    EXPECT_FLOAT_EQ(material.GetFloat("_FillAmount"), liquid.emptyFillAmount);
    EXPECT_FALSE(flask.topFx->activeSelf());

    RunFor(1.0f);
    EXPECT_EQ(pools.ActiveCount("TakeLiquidPool"), 0) << "the effect frees its copy when done";

    flask.TakeLiquid();
    // Refilling is done within 0.35 s and also clears the empty state, so the flask could be used
    // again.
    RunFor(0.35f);
    EXPECT_FALSE(flask.IsEmpty());
    EXPECT_FLOAT_EQ(material.GetFloat("_FillAmount"), liquid.fullFillAmount);
}

}  // namespace
