/*
 * Checks how the ingredient progress widget works out its fill, plays it, and ends either with a
 * plain OK or with a rewarded offer. A rig builds the widget, its ad mediator and a small level
 * database in code, then starts the evaluation for a chosen level. The tests advance the world's
 * clock, click buttons through their events and close ads on the fake kit. What they look at is
 * the label, the fill, the visible buttons, the player's items and the number of completions. Two
 * further groups cover the period arithmetic and the outline component on their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.hpp"
#include "engine/ui/UiMaterial.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/audio/VibrationInitiator.hpp"
#include "game/data/Database.hpp"
#include "game/data/DatabaseCollection.hpp"
#include "game/data/IngredientData.hpp"
#include "game/data/LevelsDatabase.hpp"
#include "game/data/ScopedPlayerData.hpp"
#include "game/flow/LevelData.hpp"
#include "game/flow/LevelSystem.hpp"
#include "game/flow/Runtime.hpp"
#include "game/progression/IngredientProgressImage.hpp"
#include "game/progression/IngredientProgressWidget.hpp"
#include "game/publisher/AdsMediator.hpp"
#include "game/publisher/AdsWraper.hpp"
#include "game/publisher/FakeRewardedKit.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

using namespace splice;
using Period = IngredientProgressWidget::Period;

namespace {

// Eleven levels; levels 4 and 9 (0-based) introduce the ingredients "Frog" and "Shark". The
// widget is built in code with its mediator, on a 540x960 screen, over a kit whose ads the test
// closes.
class ProgressRig {
public:
    static constexpr int kLevels = 11;

    // Order matters here: the kit and the ad flags come first, then the level data, then the
    // database and level system that refer to it, and the widget last, once the parts it points to
    // exist.
    ProgressRig() {
        Orvel::Install(&kit);
        // These flags are static and outlive a test, so they are set afresh for each rig. With
        // simulated ads off, the offers reach the installed kit.
        AdsWraper::useSimulatedAds = false;
        AdsWraper::IsAdsProcess = false;
        frog = MakeIngredient("Frog", "frog");
        shark = MakeIngredient("Shark", "shark");
        for (int i = 0; i < kLevels; ++i) {
            levels.push_back(std::make_unique<LevelData>());
            levels.back()->SetName("Level" + std::to_string(i));
            // Frog is on each level as Open, which must not count as an introduction: only New
            // entries end a fill.
            levels.back()->levelIngredients.push_back({frog, IngredientType::Open});
        }
        levels[4]->levelIngredients.push_back({frog, IngredientType::New});
        levels[9]->levelIngredients.push_back({shark, IngredientType::New});
        // Frog comes second on level 9, so the cases for levels 5, 6 and 9 expect Shark, the first
        // New entry.
        levels[9]->levelIngredients.push_back({frog, IngredientType::New});  // the first counts
        LevelsContainer container;
        container.version = LevelsContainer::Version::Fight;
        for (auto& level : levels) {
            // The database gets references only; the rig's own vector keeps owning the levels and
            // has to stay filled while the widget is in use.
            container.levels.emplace_back(level.get());
        }
        database.datas.push_back(container);
        collection.databases.emplace_back(&database);
        ui.world.CreateGameObject("Database").AddComponent<Database>()->databaseCollection =
            &collection;
        ui.world.CreateGameObject("LevelSystem").AddComponent<LevelSystem>();
        ui.canvasObject->AddComponent<UIScreens>();
        vibration = ui.world.CreateGameObject("Vibration").AddComponent<VibrationInitiator>();
        vibration->isActive = true;

        root =
            &ui.world.CreateGameObject("IngredientProgressWidget", &ui.canvasObject->transform());
        // The root stays inactive while components are added and wired, so none of them becomes
        // active with its references still unset.
        root->SetActive(false);
        root->AddComponent<engine::RectTransform>()->Stretch();
        root->AddComponent<engine::CanvasGroup>();
        info = &ui.AddRect("Info", root, {600, 600});
        progress = &ui.AddRect("Progress", root, {400, 160}, {0, -400});
        closed = &ui.AddImage("Closed", info->gameObject(), {500, 500});
        opened = &ui.AddImage("Opened", info->gameObject(), {500, 500});
        // The fill amount has an effect only on an image of the Filled type.
        opened->type = engine::Image::Type::Filled;
        outline = &ui.AddImage("Outline", info->gameObject(), {540, 540});
        label = progress->gameObject()->AddComponent<engine::Text>();
        shine = &ui.AddImage("Shine", root, {900, 900});
        boost = AddButton("Boost", {0, -700});
        noThanks = AddButton("NoThanks", {0, -880});
        ok = AddButton("Ok", {0, -700});
        mediator = root->AddComponent<AdsMediator>();
        mediator->takeOffer = boost;
        mediator->noThanks = noThanks;

        widget = root->AddComponent<IngredientProgressWidget>();
        widget->adsMediator = mediator;
        widget->closedImage = closed;
        widget->openedImage = opened;
        widget->outlineImage = outline;
        widget->okButton = ok;
        widget->noThanksButton = noThanks;
        widget->boostButton = boost;
        widget->ingredientInfoRT = info;
        widget->ingredientProgressRT = progress;
        widget->openProgressTMP = label;
        widget->shine = shine;
        widget->OnComplete().Subscribe([this] { ++completed; });
        root->SetActive(true);
        // Hiding at once gives the tests a common start: nothing is visible until Evaluate shows
        // the widget.
        widget->Hide(true);
    }
    // The kit is a member of the rig, so the global pointer to it is cleared before it is
    // destroyed. The static ad flag is reset too, or an ad left open by one test would carry over
    // to the next.
    ~ProgressRig() {
        Orvel::Install(nullptr);
        AdsWraper::IsAdsProcess = false;
    }

    // Shows the widget on the 0-based level `index` and runs its evaluation, as the win
    // sequence does.
    void Evaluate(int index) {
        // The stored level counts from 1 and the index from 0, so Evaluate(4) stores 5 and plays
        // the level that introduces Frog.
        player.data().level.SetValue(index + 1);
        widget->Show(false);
        // The routine runs on the widget itself. Its handle is kept so that tests can tell a fill
        // that has finished from an evaluation that has ended.
        evaluation = widget->StartRoutine(widget->Evaluating());
    }
    bool Shown(engine::Component* component) const {
        // Activity in the hierarchy is what counts, so a button that is itself active reads as not
        // shown while the root is hidden.
        return component->gameObject()->activeInHierarchy();
    }
    bool Owns(const std::string& name) {
        for (const auto& item : player.data().items.Value()) {
            if (item.name == name) {
                return true;
            }
        }
        return false;
    }
    float Mask(engine::Image* image) {
        // The fallback of -1 lies outside the 0 to 1 range of the mask, so a material without this
        // value cannot pass for a greyed or a coloured picture.
        return IngredientProgressImage::MaterialOf(*image).GetFloat(
            IngredientProgressWidget::kColorTextureMask, -1.0f);
    }

    ScopedPlayerData player;
    offertest::FakeRewardedKit kit;
    uitest::UiFixture ui;
    // These own the two ingredients; the plain pointers below, the levels and the widget only
    // refer to them.
    std::unique_ptr<IngredientData> frogData, sharkData;
    IngredientData* frog = nullptr;
    IngredientData* shark = nullptr;
    std::vector<std::unique_ptr<LevelData>> levels;
    LevelsDatabase database;
    DatabaseCollection collection;
    engine::GameObject* root = nullptr;
    engine::RectTransform* info = nullptr;
    engine::RectTransform* progress = nullptr;
    engine::Image* closed = nullptr;
    engine::Image* opened = nullptr;
    engine::Image* outline = nullptr;
    engine::Image* shine = nullptr;
    engine::Text* label = nullptr;
    engine::Button* boost = nullptr;
    engine::Button* noThanks = nullptr;
    engine::Button* ok = nullptr;
    AdsMediator* mediator = nullptr;
    VibrationInitiator* vibration = nullptr;
    IngredientProgressWidget* widget = nullptr;
    engine::RoutineHandle evaluation;
    int completed = 0;

private:
    IngredientData* MakeIngredient(const std::string& name, const std::string& rewardKey) {
        // Any name but Frog lands in the Shark slot. A third ingredient needs a slot of its own,
        // or it would destroy Shark while levels still point at it.
        auto& slot = name == "Frog" ? frogData : sharkData;
        slot = std::make_unique<IngredientData>();
        slot->SetName(name);
        slot->adsRwardKey = rewardKey;
        return slot.get();
    }
    engine::Button* AddButton(const std::string& name, engine::Vec2 position) {
        engine::GameObject* object = ui.AddRect(name, root, {400, 140}, position).gameObject();
        object->AddComponent<engine::Image>();
        return object->AddComponent<engine::Button>();
    }
};

// A fill is shared evenly by the levels after one introduction up to and including the next.
// Levels 0 to 4 lead to Frog in five steps of 0.2, so level 3 goes from 0.6 to 0.8. Levels 5 to 9
// lead to Shark in the same way, so level 6 goes from 0.2 to 0.4.
TEST(IngredientProgressPeriodsTest, TheFillStepsFromThePreviousIntroducingLevelToTheNext) {
    ProgressRig rig;
    std::vector<engine::Ref<LevelData>> levels;
    for (auto& level : rig.levels) {
        levels.emplace_back(level.get());
    }
    struct Case {
        int current;
        Period period;
        IngredientData* ingredient;
    };
    const Case cases[] = {
        {0, {0.0f, 0.2f}, rig.frog},  {3, {0.6f, 0.8f}, rig.frog},  {4, {0.8f, 1.0f}, rig.frog},
        {5, {0.0f, 0.2f}, rig.shark}, {6, {0.2f, 0.4f}, rig.shark}, {9, {0.8f, 1.0f}, rig.shark},
        {10, {0.0f, 0.0f}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        // Starting with Frog instead of null makes level 10 a real check: the call has to clear
        // the ingredient when no introduction lies ahead.
        IngredientData* ingredient = rig.frog;
        const Period period =
            IngredientProgressWidget::CalculatePeriods(levels, c.current, ingredient);
        EXPECT_FLOAT_EQ(period.start, c.period.start);
        EXPECT_FLOAT_EQ(period.end, c.period.end);
        EXPECT_EQ(ingredient, c.ingredient);
    }
}

// Cutting off the fraction keeps 100% for a finished fill: 0.9999 still reads 99%, where rounding
// would announce the unlock too early.
TEST(IngredientProgressPeriodsTest, ThePercentageIsTruncated) {
    EXPECT_EQ(IngredientProgressWidget::PercentText(0.995f), "99%");
    EXPECT_EQ(IngredientProgressWidget::PercentText(0.9999f), "99%");
    // As a float, 0.7 is slightly below 0.7, so its exact product with 100 is just under 70 and
    // would be cut to 69. This case guards the text against that loss.
    EXPECT_EQ(IngredientProgressWidget::PercentText(0.7f), "70%");
    EXPECT_EQ(IngredientProgressWidget::PercentText(0.2f), "20%");
    EXPECT_EQ(IngredientProgressWidget::PercentText(1.0f), "100%");
    EXPECT_EQ(IngredientProgressWidget::PercentText(0.0f), "0%");
}

TEST(IngredientProgressWidgetTest, APartialStepFillsFromStartToEndWithOkAndNoOffer) {
    ProgressRig rig;
    rig.Evaluate(6);
    EXPECT_EQ(rig.label->text, "20%");
    EXPECT_FLOAT_EQ(rig.opened->fillAmount, 0.2f);
    EXPECT_TRUE(rig.Shown(rig.ok)) << "the player may leave while the fill runs";
    EXPECT_TRUE(rig.Shown(rig.info));
    EXPECT_FLOAT_EQ(rig.Mask(rig.opened), 0.0f) << "the mask switch is 1 by default";
    rig.ui.world.RunFor(0.45);
    EXPECT_EQ(rig.label->text, "20%") << "the start shows for 0.5 s";
    EXPECT_FALSE(rig.vibration->_isActive);
    rig.ui.world.RunFor(0.3);
    EXPECT_TRUE(rig.vibration->_isActive) << "vibrating while the fill runs";
    rig.ui.world.RunFor(0.35);
    EXPECT_FALSE(rig.vibration->_isActive);
    EXPECT_EQ(rig.label->text, "40%");
    EXPECT_FLOAT_EQ(rig.opened->fillAmount, 0.4f);
    // A step that ends below 1 must neither grant the ingredient nor make an offer; both belong to
    // the introducing level.
    EXPECT_FALSE(rig.Owns("Shark"));
    EXPECT_FALSE(rig.Shown(rig.boost));
    EXPECT_FALSE(rig.Shown(rig.shine));
    EXPECT_TRUE(rig.kit.offers.empty());
    EXPECT_TRUE(rig.evaluation.IsRunning()) << "evaluating until the player leaves";
}

// Level 4 takes Frog from 0.8 to 1. OK stays hidden from the start, since this fill ends in an
// offer with its own buttons.
TEST(IngredientProgressWidgetTest, ReachingTheIntroducingLevelUnlocksAndOffersTheReward) {
    ProgressRig rig;
    rig.Evaluate(4);
    EXPECT_EQ(rig.label->text, "80%");
    EXPECT_FALSE(rig.Shown(rig.ok));
    rig.ui.world.RunFor(0.9);
    EXPECT_FALSE(rig.Owns("Frog")) << "still filling";
    rig.ui.world.RunFor(0.2);
    EXPECT_EQ(rig.label->text, "100%");
    ASSERT_TRUE(rig.Owns("Frog"));
    EXPECT_TRUE(rig.player.data().items.Value()[0].isNew);
    // The saved text is read here, not the live value, to show that the grant has already reached
    // storage.
    EXPECT_NE(rig.player.store().GetString("items", "").find("Frog"), std::string::npos)
        << "stored before any offer";
    EXPECT_FALSE(rig.Shown(rig.progress));
    EXPECT_TRUE(rig.Shown(rig.shine));
    EXPECT_TRUE(rig.Shown(rig.boost));
    // The ingredient's own reward key, "frog", ends the placement name. The spelling of the whole
    // string is part of what is compared.
    EXPECT_EQ(rig.kit.offers, std::vector<std::string>{"ad_rewarded_on_fnish_frog"});
    rig.ui.world.RunFor(0.4);
    EXPECT_FLOAT_EQ(rig.Mask(rig.opened), 1.0f) << "the ingredient colours in";
    EXPECT_FLOAT_EQ(rig.shine->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(rig.closed->transform()->localScale().x, 1.0f) << "the pulse settles";

    rig.frog->isUnknown = true;
    // The second round needs Frog to be missing again, because an owned ingredient gets neither a
    // fill nor an offer.
    rig.player.data().items.SetValue({});
    rig.Evaluate(4);
    rig.ui.world.RunFor(1.1);
    // The list still holds the offer of the first round, so only its last entry is compared.
    EXPECT_EQ(rig.kit.offers.back(), "ad_rewarded_ingredient_on_fnish_unknown");
}

TEST(IngredientProgressWidgetTest, DecliningTheOfferLeavesOnceAndKeepsTheIngredient) {
    ProgressRig rig;
    rig.Evaluate(4);
    rig.ui.world.RunFor(1.1 + 3.1);  // the fill, then the no-thanks delay
    ASSERT_TRUE(rig.Shown(rig.noThanks));
    rig.noThanks->onClick.Invoke();
    // The second click lands during the fade and must not count as another departure; the
    // completion count below has to stay at 1.
    rig.noThanks->onClick.Invoke();
    EXPECT_EQ(rig.completed, 0) << "after the fade";
    rig.ui.world.RunFor(0.35);
    EXPECT_EQ(rig.completed, 1);
    EXPECT_FALSE(rig.root->activeSelf());
    EXPECT_FALSE(rig.widget->IsEvaluating());
    // The ingredient was granted at the unlock, so turning the offer down costs only the extra
    // reward.
    EXPECT_TRUE(rig.Owns("Frog"));
}

TEST(IngredientProgressWidgetTest, AWatchedAdSwitchesToOkWhichLeavesOnce) {
    ProgressRig rig;
    engine::GameObject& runtimeObject = rig.ui.world.CreateGameObject("Runtime");
    runtimeObject.SetActive(false);  // only its chunk counter is needed
    Runtime* runtime = runtimeObject.AddComponent<Runtime>();
    runtime->chunkNumber = 3;
    // An ad has to be available before the button is pressed, or the click would have nothing to
    // show.
    rig.kit.rewardedAvailable = true;
    rig.Evaluate(4);
    rig.ui.world.RunFor(1.3);
    rig.boost->onClick.Invoke();
    ASSERT_EQ(rig.kit.shown, std::vector<std::string>{"ad_rewarded_on_fnish_frog"});
    rig.kit.CloseAd(true);
    // The reward swaps the buttons but does not close the widget: completion stays at 0 until the
    // player presses OK.
    EXPECT_TRUE(rig.Shown(rig.ok));
    EXPECT_FALSE(rig.Shown(rig.boost));
    EXPECT_EQ(runtime->chunkNumber, 4) << "the reward chunk starts";
    EXPECT_EQ(rig.completed, 0);
    rig.ok->onClick.Invoke();
    rig.ok->onClick.Invoke();
    rig.ui.world.RunFor(0.35);
    EXPECT_EQ(rig.completed, 1);
    // Leaving is what ends the routine, whereas a finished fill alone leaves it running.
    EXPECT_FALSE(rig.evaluation.IsRunning());
    EXPECT_TRUE(rig.Owns("Frog"));
}

// Two ways to have nothing to fill: level 10 has no introduction after it, and level 6 leads to a
// Shark the player already owns. Both skip the picture and the offer and wait for OK.
TEST(IngredientProgressWidgetTest, NoIngredientAheadOrOneAlreadyOwnedOffersOnlyOk) {
    for (const bool owned : {false, true}) {
        SCOPED_TRACE(owned);
        ProgressRig rig;
        if (owned) {
            rig.player.data().items.SetValue({{"Shark", false}});
        }
        rig.Evaluate(owned ? 6 : 10);
        rig.ui.world.RunFor(1.5);
        EXPECT_TRUE(rig.Shown(rig.ok));
        EXPECT_FALSE(rig.Shown(rig.info));
        EXPECT_FALSE(rig.Shown(rig.boost));
        EXPECT_TRUE(rig.kit.offers.empty());
        // The count has to stay as it was, so an owned Shark is not added a second time.
        EXPECT_EQ(rig.player.data().items.Value().size(), owned ? 1u : 0u);
        rig.ok->onClick.Invoke();
        rig.ui.world.RunFor(0.35);
        EXPECT_EQ(rig.completed, 1);
    }
}

TEST(IngredientProgressImageTest, TheOutlineIsOnWhileEnabled) {
    uitest::UiFixture ui;
    engine::Image& image = ui.AddImage("Icon", nullptr, {100, 100});
    auto* outline = image.gameObject()->AddComponent<IngredientProgressImage>();
    outline->color = {1.0f, 0.0f, 0.0f, 1.0f};
    outline->outlineSize = 3.0f;
    ui.world.StepFrames(1);
    engine::UiMaterial& material = IngredientProgressImage::MaterialOf(image);
    EXPECT_EQ(material.shader(), IngredientProgressImage::kShader);
    EXPECT_FLOAT_EQ(material.GetFloat("_Outline"), 1.0f);
    EXPECT_FLOAT_EQ(material.GetFloat("_OutlineSize"), 3.0f);
    EXPECT_EQ(material.GetColor("_OutlineColor"), outline->color);
    // The value is changed behind the component's back, and one frame later it is 1 again. Code
    // that wants the outline gone therefore has to disable the component instead of writing to the
    // material.
    material.SetFloat("_Outline", 0.0f);
    ui.world.StepFrames(1);
    EXPECT_FLOAT_EQ(material.GetFloat("_Outline"), 1.0f) << "switched on again every frame";
    outline->SetEnabled(false);
    // No frame is stepped in between: disabling has to clear the switch at once, since nothing
    // would update it later.
    EXPECT_FLOAT_EQ(material.GetFloat("_Outline"), 0.0f);
}

}  // namespace
