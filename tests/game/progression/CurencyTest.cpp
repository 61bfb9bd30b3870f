/*
 * Tests the pick-up currency from the racer's touch to the counter on screen. SetUp builds the
 * CurencyWidget, and tests add pick-ups, racer colliders or a CurencySpawner as needed. A pick-up
 * touched by the player raises the widget's value, while an enemy's touch removes it without
 * counting. The config's enabledDNA switch decides whether pick-ups and widget appear at all, so
 * it has to be set before either is started or shown. Objects that may destroy themselves are held
 * through engine::Ref, which turns false once its target is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/progression/CurencySpawner.hpp"
#include "game/progression/CurencyWidget.hpp"
#include "game/progression/DNACurency.hpp"
#include "game/progression/ItemCollect.hpp"
#include "game/runner/RaceDecorFixture.hpp"
#include "game/runner/ScreenLayer.hpp"

namespace splice::decortest {
namespace {

class CurencyTest : public RaceDecorFixture {
protected:
    void SetUp() override {
        RaceDecorFixture::SetUp();
        widget = BuildUi<CurencyWidget>("CurencyWidget");
        Interface();
        ASSERT_NE(widget, nullptr);
    }
    // Returns null after a non-fatal failure, because gtest's ASSERT macros cannot be used in a
    // function that returns a value. The one frame lets the pick-up's Start run, so its active
    // state and widget reference are settled when the caller gets it.
    DNACurency* Pickup() {
        engine::GameObject* root = Build("DnaPickup", nullptr);
        auto* pickup = root ? root->GetComponent<DNACurency>() : nullptr;
        EXPECT_NE(pickup, nullptr);
        world->StepFrames(1);  // Start
        return pickup;
    }
    // A racer's collision volume, far from the pick-ups unless placed.
    engine::Collider& Body(const char* tag, const glm::vec3& position = {50.0f, 0.0f, 0.0f}) {
        // The argument serves as both the object's name and its tag; the tag is what the pick-up
        // tells racers apart by.
        engine::GameObject& object = world->CreateGameObject(tag);
        object.SetTag(tag);
        // Placed before the collider is added, so the volume never exists at the origin, where a
        // pick-up could touch it.
        object.transform().SetPosition(position);
        return *object.AddComponent<engine::SphereCollider>();
    }
    std::string Label() const { return widget->moneyLabel->text; }

    CurencyWidget* widget = nullptr;
};

TEST_F(CurencyTest, ABotTakesAPickupAwayAndThePlayerCollectsExactlyOne) {
    Config().enabledDNA = 1;
    widget->Show(false);
    EXPECT_TRUE(widget->gameObject()->activeSelf());
    EXPECT_EQ(Label(), "0");

    engine::Ref<DNACurency> taken = Pickup();
    ASSERT_TRUE(taken->gameObject()->activeSelf());
    EXPECT_EQ(taken->curencyWidget.Get(), widget);
    // Calls the trigger handler directly, so this case depends on the tag alone and not on where
    // the collider stands.
    taken->OnTriggerEnter(Body("Enemy"));
    // The destroyed pick-up is checked only after a frame has passed.
    world->StepFrames(1);
    EXPECT_FALSE(taken);
    EXPECT_EQ(widget->ValueCollect(), 0);

    engine::Ref<DNACurency> collected = Pickup();
    // A tag that is neither racer leaves the count at 0 and the pick-up in place, ready for the
    // player below.
    collected->OnTriggerEnter(Body("Untagged"));
    EXPECT_EQ(widget->ValueCollect(), 0);
    // Two volumes of the same racer touch it in one physics step.
    Body("Player", {0.0f, 0.8f, 0.0f});
    // With both volumes overlapping the pick-up, the physics step can report two touches. The
    // count must still be 1, so a pick-up has to ignore touches after the first.
    Body("Player", {0.0f, 1.2f, 0.0f});
    world->StepFrames(3);
    EXPECT_FALSE(collected);
    EXPECT_EQ(widget->ValueCollect(), 1);
    EXPECT_EQ(Label(), "1");

    widget->Show(false);
    EXPECT_EQ(widget->ValueCollect(), 0) << "each show starts over";
}

TEST_F(CurencyTest, WithTheSwitchOffThePickupsAndTheCounterStayHidden) {
    // The tests above switch the feature on themselves; this one relies on the config starting at
    // 0.
    ASSERT_EQ(Config().enabledDNA, 0);
    DNACurency* pickup = Pickup();
    EXPECT_FALSE(pickup->gameObject()->activeSelf());
    widget->Show(false);
    EXPECT_FALSE(widget->gameObject()->activeSelf());
    Config().enabledDNA = 2;
    widget->Show(false);
    EXPECT_FALSE(widget->gameObject()->activeSelf()) << "only 1 turns it on";
}

TEST_F(CurencyTest, TheCountRoundsToWholeNumbersAndNeverDropsBelowZero) {
    // 2.6 becomes 3, so the value is rounded and not cut off.
    widget->SetValue(2.6f);
    EXPECT_EQ(widget->ValueCollect(), 3);
    EXPECT_EQ(Label(), "3");
    widget->SetValue(0.0f);
    // Taking one away at 0 leaves 0. The count then runs 1, 2, 1, which also shows that no hidden
    // debt from this call was kept.
    widget->DeleteValue();
    EXPECT_EQ(widget->ValueCollect(), 0);
    widget->AddValue();
    widget->AddValue();
    widget->DeleteValue();
    EXPECT_EQ(widget->ValueCollect(), 1);
    EXPECT_EQ(Label(), "1");
}

TEST_F(CurencyTest, ThePickupTurnsAndBobsWhileItWaits) {
    Config().enabledDNA = 1;
    DNACurency* pickup = Pickup();
    ASSERT_EQ(pickup->animatedType, AnimatedType::JUMPANDROTATE);
    engine::Transform* model = pickup->mowmentTransform.Get();
    // The model must be a separate transform: the turning is read from the model and the bobbing
    // from the pick-up's own transform.
    ASSERT_NE(model, pickup->transform()) << "the authored moving part";
    const glm::quat turned = model->localRotation();
    const float startY = pickup->transform()->position().y;
    RunFor(0.4f);
    EXPECT_NE(model->localRotation(), turned);
    const float low = pickup->transform()->position().y;
    EXPECT_LT(low, startY) << "down while the curve is below half";
    RunFor(0.6f);
    // Compared with the low sample at 0.4 s and not with the start height, so it shows only that
    // the pick-up has risen again by 1.0 s.
    EXPECT_GT(pickup->transform()->position().y, low);
}

TEST_F(CurencyTest, TheDelayBetweenCoinsShrinksWithTheirCount) {
    CurencySpawner* spawner = BuildSystem<CurencySpawner>("CurencySpawner");
    ASSERT_NE(spawner, nullptr);
    const struct {
        int count;
        float delay;
    } cases[] = {
        {0, 0.1f}, {1, 0.1f}, {25, 0.1f - 0.09f * 24.0f / 49.0f}, {50, 0.01f}, {80, 0.01f}};
    // The delay falls evenly from 0.1 s at one coin to 0.01 s at fifty, over 49 steps: 25 coins
    // give 0.1 - 0.09 * 24 / 49, about 0.056 s. Counts outside 1 to 50 take the value of the
    // nearer end, as 0 and 80 show.
    for (const auto& c : cases) {
        spawner->SetDelayBetween(c.count);
        EXPECT_NEAR(spawner->DelayBetweenCoins(), c.delay, 1e-6f) << c.count;
    }
}

TEST_F(CurencyTest, ACoinFliesFromTheStartToTheCounterAndGoes) {
    Config().enabledDNA = 1;
    widget->Show(true);
    CurencySpawner* spawner = BuildSystem<CurencySpawner>("CurencySpawner");
    engine::Transform* end = widget->MoneyBarTransform()->transform();
    engine::GameObject& start = world->CreateGameObject("Start");
    start.transform().SetPosition({0.0f, 1.0f, 4.0f});
    spawner->StartRoutine(spawner->SpawnCoinAndMove(&start.transform(), end, 0));
    engine::GameObject* coin = nullptr;
    // The coin is looked up without running a frame, so StartRoutine must have run the coroutine
    // far enough to spawn it. The coin becomes a sibling of the target bar, which is why the bar's
    // parent is searched.
    for (size_t i = 0; i < end->parent()->childCount(); ++i) {
        if (end->parent()->GetChild(i)->GetComponent<ItemCollect>()) {
            coin = end->parent()->GetChild(i)->gameObject();
        }
    }
    ASSERT_NE(coin, nullptr);
    engine::Ref<engine::GameObject> alive(coin);
    const auto* rect = coin->GetComponent<engine::RectTransform>();
    const glm::vec2 from = rect->ComputeLayout().ToScreen({0.0f, 0.0f});
    // The start is a point in the 3D world, so the expected position is its projection through the
    // main camera.
    const glm::vec2 startScreen = MainCameraScreenPoint(*world, {0.0f, 1.0f, 4.0f});
    EXPECT_NEAR(from.x, startScreen.x, 0.5f);
    EXPECT_NEAR(from.y, startScreen.y, 0.5f);
    RunFor(0.3f);
    // The scatter moves the body inside the coin, while the coin's own rect travels to the
    // counter; the path checks below therefore read the rect.
    EXPECT_GT(glm::length(coin->GetComponent<ItemCollect>()->Body()->transform().localPosition()),
              0.0f)
        << "the body scatters";
    RunFor(0.64f);  // 0.94 s
    ASSERT_TRUE(alive);
    const glm::vec2 near = rect->ComputeLayout().ToScreen({0.0f, 0.0f});
    const glm::vec2 target = widget->MoneyBarTransform()->ComputeLayout().ToScreen({0.0f, 0.0f});
    // At 0.94 s less than 15% of the way may be left. For a flight of 400 pixels, that is under
    // 60.
    EXPECT_LT(glm::distance(near, target), 0.15f * glm::distance(from, target));
    RunFor(0.08f);
    // The coin still existed at 0.94 s and is gone by about 1.02 s, which brackets its lifetime at
    // roughly one second.
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace splice::decortest
