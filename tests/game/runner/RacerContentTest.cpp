/*
 * Checks that the authored racer template, a real dummy and the behaviour assets work together.
 * SetUp prepares a road, a level, a racer and a body but leaves them unconnected; a test that
 * needs a running racer calls Initialize, which joins the four, and then lets time pass. The other
 * tests just inspect the loaded content. Animation is observed through the body's animator, and
 * movement through the racer.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/path/PathCreator.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "game/dummy/DummyAnimator.hpp"
#include "game/dummy/MorphSocket.hpp"
#include "game/flow/Level.hpp"
#include "game/laboratory/CameraController.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/PathSegment.hpp"
#include "game/runner/behaviours/ClimbingWallBehaviour.hpp"
#include "game/runner/behaviours/FlyBehaviour.hpp"
#include "game/runner/behaviours/IdleBehaviour.hpp"
#include "game/runner/behaviours/PoolBehaviour.hpp"
#include "game/runner/behaviours/RoadBehaviour.hpp"
#include "game/runner/behaviours/RopeBehaviour.hpp"
#include "game/runner/behaviours/StunBehaviour.hpp"
#include "game/runner/behaviours/TravolatorBehaviour.hpp"
#include "tests/game/dummy/DummyContentFixture.hpp"

using namespace splice;

namespace {

int Hash(const char* name) {
    return engine::Animator::StringToHash(name);
}

// The "Racer" template with a real dummy on a straight road segment of the game's content.
class RacerContentTest : public splice::testing::DummyContentFixture {
protected:
    void SetUp() override {
        DummyContentFixture::SetUp();
        engine::GameObject& road = world.CreateGameObject("Road");
        road.SetActive(false);
        road.AddComponent<engine::PathCreator>()->SetAnchors({{0, 0, 0}, {0, 0, 30}});
        segment = road.AddComponent<PathSegment>();
        segment->size = {4.5f, 0.0f};
        segment->behaviour = database->Find<DummyBehaviour>("RoadRun");
        segment->usageProperty = database->Find<PropertyData>("RoadSpeed");
        road.SetActive(true);
        level = world.CreateGameObject("Level").AddComponent<Level>();

        engine::Template* racerTemplate = database->FindTemplate("Racer");
        ASSERT_NE(racerTemplate, nullptr);
        engine::GameObject* root = database->Instantiate(*racerTemplate, world);
        ASSERT_NE(root, nullptr);
        racer = root->GetComponent<DummyController>();
        ASSERT_NE(racer, nullptr);
        body = system->CreateDummy(nullptr);
        ASSERT_NE(body, nullptr);
    }

    // IsPlayState takes a list of state hashes for a layer, so the single name is hashed and
    // passed as an array of one for layer 0.
    bool InState(const char* state) {
        const std::array<int, 1> states{Hash(state)};
        return body->DummyAnimator()->IsPlayState(0, states);
    }

    PathSegment* segment = nullptr;
    Level* level = nullptr;
    DummyController* racer = nullptr;
    Dummy* body = nullptr;
};

TEST_F(RacerContentTest, TheTemplateCarriesTheRacersPartsAndChaseViews) {
    EXPECT_NE(racer->Movement(), nullptr);
    CameraController* camera = racer->CameraController();
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(camera->viewsEye.size(), 3u);
    // Index 1 is the race view. It is a camera that is not rendered itself; the test checks its
    // local position as the place above and behind the racer.
    engine::Camera* race = camera->viewsEye[1].Get();
    ASSERT_NE(race, nullptr);
    EXPECT_FALSE(race->rendered);
    EXPECT_GT(race->transform()->localPosition().y, 2.0f) << "above the racer";
    EXPECT_LT(race->transform()->localPosition().z, -2.0f) << "behind it";
    auto* volume = racer->GetComponentInChildren<engine::Collider>(true);
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger);
    // The curve keeps the sign and the full range of the input: 0 gives 0, 1 gives 1 and -1 gives
    // -1, and a half push already has an effect.
    EXPECT_NEAR(racer->controllCurve.Evaluate(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(racer->controllCurve.Evaluate(1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(racer->controllCurve.Evaluate(-1.0f), -1.0f, 1e-6f);
    EXPECT_GT(racer->controllCurve.Evaluate(0.5f), 0.0f);
}

TEST_F(RacerContentTest, ARacerRunsWithTheRunAnimationAtItsSpeed) {
    racer->Initialize(*level, *segment, *body, /*isPlayer=*/false);
    EXPECT_EQ(body->dummyAudio.Get(), racer->GetComponent<engine::AudioSource>())
        << "the plain body steps through the racer's source";
    // The comparison above would also hold if both sides were null, so the source is checked
    // separately.
    EXPECT_NE(body->dummyAudio.Get(), nullptr);
    RunFor(1.0f);
    EXPECT_TRUE(InState("Running"));
    const float speed = racer->TargetVelocity().z;
    // With no modifiers added, the target speed is the default of the segment's usage property,
    // and the animator is given the same number. The distance after one second may differ from it
    // by a tenth.
    EXPECT_FLOAT_EQ(speed, segment->usageProperty->defaultValue.value);
    EXPECT_FLOAT_EQ(body->DummyAnimator()->Speed(), speed);
    EXPECT_NEAR(racer->Movement()->GetDistance(), speed * 1.0f, speed * 0.1f);

    // The added behaviour takes over from the road's own one, which shows in the animation
    // changing from Running to Idle.
    racer->AddBehaviour(*database->Find<IdleBehaviour>("SplitIdle"));
    RunFor(0.5f);
    EXPECT_TRUE(InState("Idle"));
}

TEST_F(RacerContentTest, AStunFreezesTheBodyUnderStarsAboveItsHeadUntilItEnds) {
    racer->Initialize(*level, *segment, *body, /*isPlayer=*/false);
    RunFor(0.5f);
    auto* asset = database->Find<StunBehaviour>("ObstacleStun");
    ASSERT_NE(asset, nullptr);
    racer->AddBehaviour(*asset);
    auto* stun = dynamic_cast<StunBehaviour*>(racer->ActiveBehaviour());
    ASSERT_NE(stun, nullptr);
    ASSERT_NE(stun->Effect(), nullptr);
    MorphSocket* head = body->GetSocket(MorphSocketTarget::Head);
    ASSERT_NE(head, nullptr) << "the default head has its socket";
    EXPECT_NEAR(stun->Effect()->transform().position().y, head->transform()->position().y + 0.2f,
                1e-3f);
    // This is the playback rate of the engine animator, not the run speed that DummyAnimator
    // reports: 0 holds the pose and 1 is the normal rate restored after the stun.
    EXPECT_FLOAT_EQ(body->DummyAnimator()->Animator()->speed(), 0.0f);

    // A tenth of a second more than the asset's own duration, so the end does not hang on a single
    // frame.
    RunFor(asset->timeStun + 0.1f);
    EXPECT_FALSE(racer->HasBehaviour<StunBehaviour>());
    EXPECT_FLOAT_EQ(body->DummyAnimator()->Animator()->speed(), 1.0f);
    EXPECT_EQ(world.Find("StunStars"), nullptr);
}

TEST_F(RacerContentTest, TheBehaviourAssetsAreTheKindsTheCourseExpects) {
    // Find is typed, so a null result means that the asset is missing or is of another kind.
    EXPECT_NE(database->Find<RoadBehaviour>("RoadRun"), nullptr);
    EXPECT_NE(database->Find<ClimbingWallBehaviour>("WallClimb"), nullptr);
    EXPECT_NE(database->Find<FlyBehaviour>("HoleFly"), nullptr);
    EXPECT_NE(database->Find<PoolBehaviour>("PoolSwim"), nullptr);
    EXPECT_NE(database->Find<IdleBehaviour>("StartIdle"), nullptr);
    EXPECT_NE(database->Find<IdleBehaviour>("SplitIdle"), nullptr);
    auto* stun = database->Find<StunBehaviour>("ObstacleStun");
    ASSERT_NE(stun, nullptr);
    EXPECT_NE(stun->fxStunTemplate.Get(), nullptr);
    // Ropes and belts slow a racer without the ability but never push it back.
    auto* rope = database->Find<RopeBehaviour>("RopeWalk");
    auto* belt = database->Find<TravolatorBehaviour>("TravolatorRide");
    ASSERT_NE(rope, nullptr);
    ASSERT_NE(belt, nullptr);
    // The reduction has to lie strictly between zero and the default speed. With a default of 5
    // and a reduction of 3 the difference is still 2, while a reduction of 5 would leave nothing.
    EXPECT_GT(rope->minusSpeed, 0.0f);
    EXPECT_LT(rope->minusSpeed, database->Find<PropertyData>("RopeSpeed")->defaultValue.value);
    EXPECT_GT(belt->minusSpeed, 0.0f);
    EXPECT_LT(belt->minusSpeed,
              database->Find<PropertyData>("TravolatorSpeed")->defaultValue.value);
}

}  // namespace
