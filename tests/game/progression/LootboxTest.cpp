/*
 * Follows a lootbox from the completed road to the moment the widget leaves, without a renderer.
 * Completing a road grants and saves the ingredient first, then puts its model into the widget and
 * the widget into the win sequence. Showing the widget plays a timed presentation that ends in an
 * ad offer, and the player's answer decides how it closes. The rig drives each of these stages,
 * counts completions and names the queued widgets. The last tests cover the rotator that spins the
 * loot, in a small world of its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/progression/ConstantRotator.hpp"
#include "tests/game/progression/LootboxTestRig.hpp"
#include "tests/game/support/ContentSuite.hpp"

using namespace splice;
using loottest::LootboxRig;

namespace {

// The authored lootbox widget and system on a headless 540x960 world over the game's content.
class LootboxTest : public test::ContentSuite {
protected:
    void SetUp() override {
        ContentSuite::SetUp();
        world = std::make_unique<engine::World>(
            engine::WorldOptions{.seed = 3, .fixedFrameTime = 1.0f / 60.0f});
        engine::UiSystem::Of(*world).SetScreenSize({540.0f, 960.0f});
        canvas = &world->CreateGameObject("UI");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        canvas->AddComponent<UIScreens>();
        // The rig comes last because it takes the world, the content and a canvas that already
        // carries its components.
        rig = std::make_unique<LootboxRig>(*world, *database, *canvas);
        ASSERT_NE(rig->widget, nullptr);
        ASSERT_NE(rig->system, nullptr);
    }
    void TearDown() override {
        // The rig works on objects of the world, so it is released first.
        rig.reset();
        world.reset();
        ContentSuite::TearDown();
    }

    // Shows the widget and runs it to its offer, 8.6 s in.
    void RunToTheOffer() {
        rig->Show();
        rig->Run(8.65);
        // The exact comparison needs an empty offer list beforehand, so a test that comes here
        // twice has to clear it in between. A failed assertion returns from this helper only, and
        // the calling test goes on.
        ASSERT_EQ(rig->kit.offers, std::vector<std::string>{"ad_rewarded_lootbox"});
    }

    std::unique_ptr<engine::World> world;
    engine::GameObject* canvas = nullptr;
    std::unique_ptr<LootboxRig> rig;
};

TEST_F(LootboxTest, ACompletedRoadGrantsTheIngredientAtOnceAndQueuesTheWidgetAfterTheRoadmap) {
    rig->Complete("Rocket");
    // Owned and saved before anything is shown, so a kill now keeps it.
    ASSERT_EQ(rig->Names(), std::vector<std::string>{"Rocket"});
    EXPECT_TRUE(rig->player.data().items.Value()[0].isNew);
    EXPECT_NE(rig->player.store().GetString("items", "").find("\"Rocket\""), std::string::npos);
    EXPECT_EQ(rig->WinList(), (std::vector<std::string>{"roadmap", "lootbox", "progress"}));
    EXPECT_EQ(rig->ShownIngredient(), &rig->Ingredient("Rocket"));
    EXPECT_FALSE(LootboxRig::Shown(rig->widget)) << "shown only when the sequence reaches it";
}

TEST_F(LootboxTest, AnOwnedIngredientGetsNoLootboxAndLeavesItemsAsTheyAre) {
    // The item is stored as not new, so marking it new again would show up in both the live list
    // and the saved text compared below.
    rig->player.data().items.SetValue({{"Dragon", false}});
    const std::string stored = rig->player.store().GetString("items", "");
    rig->Complete("Dragon");
    EXPECT_EQ(rig->player.data().items.Value(),
              (std::vector<PlayerData::NewItem>{{"Dragon", false}}));
    EXPECT_EQ(rig->player.store().GetString("items", ""), stored);
    EXPECT_EQ(rig->WinList(), (std::vector<std::string>{"roadmap", "progress"}));
    // No model is made either, which would otherwise wait in a widget that is never shown.
    EXPECT_EQ(rig->widget->loot.Get(), nullptr);
}

TEST_F(LootboxTest, AReplayedOrSecondCompletionNeverGrantsTwiceNorQueuesTheWidgetTwice) {
    rig->Complete("Rocket");
    // The reference turns empty when its object is destroyed, which a plain pointer could not
    // show; the replacement check further down relies on that.
    engine::Ref<engine::GameObject> first = rig->widget->loot;
    rig->Complete("Rocket");
    EXPECT_EQ(rig->Names(), std::vector<std::string>{"Rocket"});
    EXPECT_EQ(rig->widget->loot.Get(), first.Get()) << "an owned item changes nothing";

    // A different ingredient before the show grants both but keeps a single widget in the queue,
    // now holding the newer model.
    rig->Complete("Robot");
    EXPECT_EQ(rig->Names(), (std::vector<std::string>{"Rocket", "Robot"}));
    EXPECT_EQ(rig->WinList(), (std::vector<std::string>{"roadmap", "lootbox", "progress"}));
    EXPECT_EQ(rig->ShownIngredient(), &rig->Ingredient("Robot")) << "the new set-up replaces";
    // The frames run here let the destruction take effect before the old reference is tested.
    rig->Run(0.05);
    EXPECT_FALSE(first) << "the replaced model is destroyed";

    // While the widget is on screen a further completion only grants.
    rig->Show();
    rig->Run(1.0);
    engine::Ref<engine::GameObject> shown = rig->widget->loot;
    // Swapping the model now would change the loot in the middle of its presentation, so Rhino is
    // granted without being shown.
    rig->Complete("Rhino");
    EXPECT_EQ(rig->Names(), (std::vector<std::string>{"Rocket", "Robot", "Rhino"}));
    EXPECT_EQ(rig->widget->loot.Get(), shown.Get());
    EXPECT_EQ(rig->WinList().size(), 3u);
}

// The priority acts as an index held between 0 and the last widget's place. With two widgets, 1
// and 7 both give index 1 and -2 gives 0; with one widget or none the lootbox goes to index 0.
TEST_F(LootboxTest, TheWidgetAlwaysJoinsBeforeTheLastWidgetOfTheSequence) {
    struct Case {
        int standIns;  // roadmap and progress, progress only, or none
        int priority;
        std::vector<std::string> list;
    };
    const Case cases[] = {
        {2, 1, {"roadmap", "lootbox", "progress"}},
        {2, 7, {"roadmap", "lootbox", "progress"}},
        {2, -2, {"lootbox", "roadmap", "progress"}},
        {1, 1, {"lootbox", "progress"}},
        {0, 1, {"lootbox"}},
    };
    // Each case needs an ingredient not yet owned, since an owned one would queue nothing. A sixth
    // case would need a sixth name here.
    const char* names[] = {"Rocket", "Dragon", "Robot", "Rhino", "Unicorn"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        auto& list = rig->win->winScreenWidgets;
        // Clearing also removes the lootbox queued by the previous case, which would otherwise
        // shift the positions.
        list.clear();
        if (c.standIns == 2) {
            list.emplace_back(rig->roadmapStandIn);
        }
        if (c.standIns >= 1) {
            list.emplace_back(rig->progressStandIn);
        }
        rig->Complete(names[i], c.priority);
        EXPECT_EQ(rig->WinList(), c.list);
    }
}

TEST_F(LootboxTest, TheGrantNeedsNoPictureAndADisabledSystemHearsNothing) {
    IngredientData& rocket = rig->Ingredient("Rocket");
    engine::Ref<engine::Template> template_ = rocket.lootTemplate;
    // Without a template there is no model to present, yet the grant must still happen. The
    // template is put back straight after, which leaves the content as it was found.
    rocket.lootTemplate = nullptr;
    rig->Complete("Rocket");
    rocket.lootTemplate = template_;
    EXPECT_EQ(rig->Names(), std::vector<std::string>{"Rocket"});
    EXPECT_EQ(rig->WinList(), (std::vector<std::string>{"roadmap", "progress"}));

    // An inactive system does not listen, so Dragon's road passes unheard and is not made up for
    // when the system comes back.
    rig->system->gameObject()->SetActive(false);
    rig->Complete("Dragon");
    EXPECT_EQ(rig->Names(), std::vector<std::string>{"Rocket"});
    rig->system->gameObject()->SetActive(true);
    // A road without an ingredient is ignored. The completion after it then shows that the system
    // listens again once active.
    rig->roadmap->OnRoadCompleted.Invoke(nullptr, 1);
    EXPECT_EQ(rig->Names(), std::vector<std::string>{"Rocket"});
    rig->Complete("Dragon");
    EXPECT_EQ(rig->Names(), (std::vector<std::string>{"Rocket", "Dragon"}));
}

// The checks come in pairs on either side of an event, at these times since the show: 0.25 and
// 0.35 s for the box, 4.75 and 4.85 s for the drop, 7.55 and 7.65 s for the spin, 8.55 and 8.65 s
// for the offer, 11.55 and 11.7 s for the no-thanks button.
TEST_F(LootboxTest, ThePresentationTakesEightPointSixSecondsBeforeTheOffer) {
    rig->Complete("Rocket");
    engine::GameObject* model = rig->widget->loot.Get();
    auto* spin = model->GetComponentInChildren<ConstantRotator>(true);
    ASSERT_NE(spin, nullptr);
    rig->Show();
    EXPECT_TRUE(rig->widget->IsEvaluating());
    EXPECT_FALSE(LootboxRig::Shown(rig->widget->okButton.Get()));
    EXPECT_FALSE(LootboxRig::Shown(rig->mediator->takeOffer.Get()));

    rig->Run(0.25);
    EXPECT_FALSE(LootboxRig::Shown(rig->box)) << "the box comes 0.3 s in";
    rig->Run(0.1);
    ASSERT_TRUE(LootboxRig::Shown(rig->box));
    EXPECT_EQ(model->transform().parent(), rig->box->lootPoint.Get());
    EXPECT_EQ(model->layer(), Lootbox::kInterfaceLayer);
    // The child is checked as well, because a layer set on the root alone would leave the visible
    // parts on another layer.
    EXPECT_EQ(model->Child(0)->layer(), Lootbox::kInterfaceLayer);
    // The model is already in the box but has no size, so it cannot be seen before the drop.
    EXPECT_FLOAT_EQ(model->transform().localScale().x, 0.0f);
    EXPECT_FALSE(rig->box->openFx->activeSelf());

    rig->Run(4.75 - 0.35);  // open at 1.8 s, the drop 3 s later
    EXPECT_FLOAT_EQ(model->transform().localScale().x, 0.0f);
    rig->Run(0.1);
    EXPECT_FLOAT_EQ(model->transform().localScale().x, 1.0f) << "dropped out";
    EXPECT_TRUE(rig->box->openFx->activeSelf());

    rig->Run(7.55 - 4.85);
    EXPECT_FALSE(spin->outOfDelay);
    rig->Run(0.1);
    EXPECT_TRUE(spin->outOfDelay) << "spinning from 7.6 s";
    const glm::quat before = spin->transform()->rotation();
    rig->Run(0.5);
    // Two rotations are the same when the absolute dot product of their quaternions is 1. A value
    // below 0.9999 means a turn of more than about 1.6 degrees.
    EXPECT_LT(std::abs(glm::dot(before, spin->transform()->rotation())), 0.9999f);

    rig->Run(8.55 - 8.15);
    EXPECT_TRUE(rig->kit.offers.empty());
    rig->Run(0.1);
    EXPECT_EQ(rig->kit.offers, std::vector<std::string>{"ad_rewarded_lootbox"});
    EXPECT_TRUE(LootboxRig::Shown(rig->mediator->takeOffer.Get()));
    EXPECT_TRUE(LootboxRig::Shown(rig->widget->boostButtonShadow.Get()));
    EXPECT_FALSE(LootboxRig::Shown(rig->widget->noThanksButton.Get()));
    rig->Run(2.9);
    EXPECT_FALSE(LootboxRig::Shown(rig->widget->noThanksButton.Get()));
    rig->Run(0.15);
    EXPECT_TRUE(LootboxRig::Shown(rig->widget->noThanksButton.Get()))
        << "the mediator's own 3 s later";
    EXPECT_TRUE(rig->evaluation.IsRunning());
    EXPECT_EQ(rig->completed, 0);
}

TEST_F(LootboxTest, DecliningOrAnAbortedAdLeavesAtOnceDestroyingTheModelAndCompletingOnce) {
    for (const bool aborted : {false, true}) {
        SCOPED_TRACE(aborted ? "aborted ad" : "no thanks");
        // Both passes share one rig, so the items are emptied first; with Rhino still owned, the
        // second pass would get no model and no widget.
        rig->player.data().items.SetValue({});
        rig->completed = 0;
        rig->Complete("Rhino");
        engine::Ref<engine::GameObject> model = rig->widget->loot;
        RunToTheOffer();
        // Emptied so that the next pass again finds exactly one offer in RunToTheOffer.
        rig->kit.offers.clear();
        if (aborted) {
            rig->kit.rewardedAvailable = true;
            // The ad becomes available only after the offer is up, and the short run gives the
            // mediator some frames before the button is pressed.
            rig->Run(0.2);
            rig->mediator->takeOffer->onClick.Invoke();
            ASSERT_EQ(rig->kit.shown.size(), 1u);
            rig->kit.shown.clear();
            rig->kit.CloseAd(false);
        } else {
            rig->Run(3.1);
            rig->widget->noThanksButton->onClick.Invoke();
        }
        // Completion is reported when the player answers, not after the fade as in the ingredient
        // widget, so the sequence can move on while this widget still fades.
        EXPECT_EQ(rig->completed, 1) << "at once";
        // Both buttons are pressed again during the fade, and neither may report a second
        // completion.
        rig->widget->noThanksButton->onClick.Invoke();
        rig->widget->okButton->onClick.Invoke();
        EXPECT_TRUE(rig->widget->IsEvaluating()) << "until the fade ends";
        rig->Run(0.35);
        EXPECT_EQ(rig->completed, 1);
        EXPECT_FALSE(rig->widget->IsEvaluating());
        EXPECT_FALSE(rig->root->activeSelf());
        EXPECT_FALSE(rig->evaluation.IsRunning());
        EXPECT_FALSE(model) << "the model goes with the widget";
        // The model is gone but the item remains, since it was granted when the road was completed
        // and not by the widget.
        EXPECT_EQ(rig->Names(), std::vector<std::string>{"Rhino"}) << "the grant stays";
        rig->kit.rewardedAvailable = false;
    }
}

TEST_F(LootboxTest, AWatchedAdSwitchesToOkAndStartsTheLootboxChunkThenOkLeaves) {
    rig->runtime->chunkNumber = 4;
    rig->Complete("Robot");
    RunToTheOffer();
    rig->kit.rewardedAvailable = true;
    rig->Run(0.2);
    rig->mediator->takeOffer->onClick.Invoke();
    ASSERT_EQ(rig->kit.shown, std::vector<std::string>{"ad_rewarded_lootbox"});
    rig->kit.CloseAd(true);
    // Only the watched ad moves the chunk on, from 4 to 5. The value is set at the start of the
    // test to make the step visible.
    EXPECT_EQ(rig->runtime->chunkNumber, 5);
    EXPECT_TRUE(LootboxRig::Shown(rig->widget->okButton.Get()));
    EXPECT_TRUE(LootboxRig::Shown(rig->widget->okButtonShadow.Get()));
    EXPECT_FALSE(LootboxRig::Shown(rig->mediator->takeOffer.Get()));
    EXPECT_EQ(rig->completed, 0) << "the player leaves with OK";
    rig->Run(1.0);
    // A full second passes without input to show that the widget waits for OK and does not close
    // by itself after the reward.
    EXPECT_TRUE(rig->widget->IsEvaluating());
    rig->widget->okButton->onClick.Invoke();
    EXPECT_EQ(rig->completed, 1);
    rig->Run(0.35);
    EXPECT_FALSE(rig->widget->IsEvaluating());
    EXPECT_EQ(rig->Names(), std::vector<std::string>{"Robot"});
}

TEST_F(LootboxTest, ASequenceCutShortHidesTheWidgetAtOnceWithItsModel) {
    rig->Complete("Dragon");
    engine::Ref<engine::GameObject> model = rig->widget->loot;
    rig->Show();
    rig->Run(2.0);
    // An immediate hide skips the fade. It has to clean up the model and the evaluation without
    // counting as a departure, or the sequence would be told to move on.
    rig->widget->Hide(true);
    rig->Run(0.05);
    EXPECT_FALSE(model);
    EXPECT_FALSE(rig->widget->IsEvaluating());
    EXPECT_FALSE(rig->root->activeSelf());
    EXPECT_EQ(rig->completed, 0) << "hidden, not left";
    EXPECT_EQ(rig->Names(), std::vector<std::string>{"Dragon"});
}

TEST_F(LootboxTest, ShowingTheWidgetAgainRestartsThePresentationWithTheSameModel) {
    rig->Complete("Rocket");
    engine::Ref<engine::GameObject> model = rig->widget->loot;
    rig->Show();
    rig->Run(1.0);
    // The second show comes 1 s into the first and starts the timing from zero, with no hide in
    // between.
    rig->Show();
    rig->Run(8.65);
    ASSERT_TRUE(model) << "the box does not destroy the model it packs again";
    EXPECT_EQ(model->transform().parent(), rig->box->lootPoint.Get());
    EXPECT_FLOAT_EQ(model->transform().localScale().x, 1.0f);
    // By now 9.65 s have passed since the first show, so a first run that had kept going would
    // have made its own offer at 8.6 s. One entry shows that it was stopped.
    EXPECT_EQ(rig->kit.offers, std::vector<std::string>{"ad_rewarded_lootbox"});
}

// ---- the spin ----

struct SpinRig {
    // The parent's roll makes the world's up axis differ from the object's own; without it the two
    // axis modes would give the same result. The object stays inactive so that a test can set the
    // spin's fields before it is enabled.
    SpinRig() {
        parent = &world.CreateGameObject("Parent");
        parent->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        object = &world.CreateGameObject("Spun", &parent->transform());
        object->SetActive(false);
        spin = object->AddComponent<ConstantRotator>();
    }
    // At 60 frames a second, 30 frames last 0.5 s and 10 frames about 0.17 s, the spans the tests
    // below count in.
    engine::World world{engine::WorldOptions{.seed = 1, .fixedFrameTime = 1.0f / 60.0f}};
    engine::GameObject* parent = nullptr;
    engine::GameObject* object = nullptr;
    ConstantRotator* spin = nullptr;
};

// The expected turn is 3 degrees for each tick after the start: 90 degrees over all 30, 45 when a
// delay of 0.25 s uses up 15 of them, and 0 when nothing starts the spin.
TEST(ConstantRotatorTest, ItTurnsByItsAnglePerTickAboutAWorldOrALocalAxisAfterItsDelay) {
    struct Case {
        const char* name;
        bool startOnEnable;
        float startDelay;
        bool isWorld;
        int ticksBeforeStart;  // of the 30 run
    };
    const Case cases[] = {
        {"at once", true, 0.0f, true, 0},
        {"a delay at the threshold starts at once", true, 0.01f, true, 0},
        {"after a quarter second", true, 0.25f, true, 15},
        {"about the local axis", true, 0.0f, false, 0},
        {"only when activated", false, 0.0f, true, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpinRig rig;
        rig.spin->startOnEnable = c.startOnEnable;
        rig.spin->startDelay = c.startDelay;
        rig.spin->isWorld = c.isWorld;
        rig.spin->rotateAxis = {0.0f, 2.0f, 0.0f};  // any length
        rig.spin->angle = 3.0f;
        // Enabling comes after the fields are set, because it is what starts the spin or its
        // delay.
        rig.object->SetActive(true);
        const glm::quat start = rig.object->transform().rotation();
        rig.world.StepFrames(30);
        const float turned = 3.0f * static_cast<float>(30 - c.ticksBeforeStart);
        // World up (the parent is rolled 90 degrees, so the object's own up is world -x) or the
        // object's own up.
        const glm::vec3 axis = c.isWorld ? glm::vec3(0, 1, 0) : start * glm::vec3(0, 1, 0);
        const glm::quat expected = glm::angleAxis(glm::radians(turned), axis) * start;
        // The limit allows an error of about 3.6 degrees, so the count may be off by one tick of 3
        // degrees but not by two.
        EXPECT_GT(std::abs(glm::dot(expected, rig.object->transform().rotation())), 0.9995f)
            << "expected " << turned << " degrees";
    }
}

TEST(ConstantRotatorTest, ActivatingStartsAtOnceAndEnablingAgainTurnsBackAndWaits) {
    SpinRig rig;
    rig.spin->startDelay = 1.0f;
    rig.object->SetActive(true);
    const glm::quat start = rig.object->transform().localRotation();
    rig.world.StepFrames(10);
    EXPECT_FALSE(rig.spin->outOfDelay);
    // Called about 0.17 s into a delay of 1 s, so the spin seen below can only come from this call
    // and not from the delay running out.
    rig.spin->ActivateRotation();
    rig.world.StepFrames(10);
    EXPECT_TRUE(rig.spin->outOfDelay);
    EXPECT_LT(std::abs(glm::dot(start, rig.object->transform().localRotation())), 0.9999f);

    // Switching the object off and on must undo both the turn and the early start.
    rig.object->SetActive(false);
    rig.object->SetActive(true);
    EXPECT_FALSE(rig.spin->outOfDelay);
    EXPECT_GT(std::abs(glm::dot(start, rig.object->transform().localRotation())), 0.99999f)
        << "back to the orientation it was made with";
    // The checks at 0.9 s and 1.1 s enclose the full delay of 1 s, so time waited before the
    // object was disabled must not count.
    rig.world.RunFor(0.9);
    EXPECT_FALSE(rig.spin->outOfDelay) << "the delay runs again";
    rig.world.RunFor(0.2);
    EXPECT_TRUE(rig.spin->outOfDelay);
}

}  // namespace
