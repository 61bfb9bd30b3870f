/*
 * Pins down the injector's round on a fixed 60 Hz clock: fetch, draw, flight, injection and
 * leaving, with automatic and manual aiming, and what happens when a round is overlapped, reset or
 * stopped. Tests note event times and flag changes in a Timeline and compare them with sums of the
 * stage lengths. Finger input is imitated by invoking InputHandler's static events directly, so no
 * UI takes part. The last two tests leave the round aside: one moves the needle by hand to check
 * the dent, the other instantiates the template under each pair of remote switches.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Vectors.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/laboratory/InputHandler.hpp"
#include "tests/game/laboratory/InjectorRig.hpp"

using namespace splice;

namespace {

constexpr float kTolerance = 0.05f;  // seconds: three frames

// Times are world seconds and -1 means not seen yet. The counters are needed because a repeated
// event simply overwrites its time.
struct Timeline {
    double picked = -1, startHit = -1, hitted = -1;
    int startHits = 0, hitteds = 0;
    double blockOn = -1, blockOff = -1, inactive = -1, unused = -1;
};

// Only delta and dragging are filled in; the position stays at its default. Releases use it too,
// with an empty delta.
engine::PointerEventData Drag(engine::Vec2 delta) {
    engine::PointerEventData data;
    data.delta = delta;
    data.dragging = true;
    return data;
}

}  // namespace

class InjectorTest : public splice::testing::InjectorRig {
protected:
    // The handlers keep a reference to line and are not unsubscribed, so line must outlive the
    // last frame the test steps.
    void Listen(Timeline& line) {
        injector->OnPick.Subscribe([this, &line](Ingredient&) { line.picked = Now(); });
        injector->OnBodyStartHitt.Subscribe([this, &line](Ingredient&) {
            line.startHit = Now();
            ++line.startHits;
        });
        injector->OnBodyHitted.Subscribe([this, &line](Ingredient&) {
            line.hitted = Now();
            ++line.hitteds;
            // Checked inside the handler because the rule is about order: by the time the
            // injection is reported, the block must already be lifted.
            EXPECT_FALSE(Injector::isBlockTouch) << "touch is free again before the leaving";
        });
    }
    // Steps frame by frame, noting when the flags change.
    void Track(Timeline& line, float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a float quotient just below 18 for 0.3 s
        // still gives 18 frames.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // The flags are sampled before and after each single step, which dates a change to the
            // frame. A change made between two calls of Track, for instance directly by
            // TakeIngredientLiquid, counts as the starting value and isn't recorded.
            const bool wasBlocked = Injector::isBlockTouch;
            const bool wasActive = Injector::isActive;
            const bool wasUsed = injector->IsUsed();
            world.StepFrames(1);
            // Keeps the first time the block goes on, whereas the three times below keep the last
            // change.
            if (!wasBlocked && Injector::isBlockTouch && line.blockOn < 0)
                line.blockOn = Now();
            if (wasBlocked && !Injector::isBlockTouch)
                line.blockOff = Now();
            if (wasActive && !Injector::isActive)
                line.inactive = Now();
            if (wasUsed && !injector->IsUsed())
                line.unused = Now();
        }
    }
    engine::GameObject& Body() const { return *injector->body; }
};

TEST_F(InjectorTest, AutoInjectDrawsFliesInjectsAndLeavesOnTheFixedTimings) {
    Build();
    EXPECT_FALSE(Body().activeSelf()) << "hidden until a flask is handed over";
    EXPECT_TRUE(injector->IsAutoInject());
    Timeline line;
    Listen(line);
    const double t0 = Now();
    injector->TakeIngredientLiquid(*flask);
    // OnPick is raised inside the call, before any frame is stepped, so the times match exactly.
    EXPECT_DOUBLE_EQ(line.picked, t0);

    // Fetch waits one frame, then the draw pops in above the flask and blocks the carousel.
    Track(line, 0.3f);
    EXPECT_TRUE(Injector::isActive);
    EXPECT_NEAR(line.blockOn - t0, kFrame, 1e-4);
    EXPECT_TRUE(Body().activeInHierarchy());
    EXPECT_EQ(injector->transform()->parent(), box->transform());
    const engine::Vec3 above = flask->transform()->position() + engine::Vec3(0, 0.2f, 0);
    EXPECT_LT(engine::Vectors::Distance(injector->transform()->position(), above), 1e-4f);
    EXPECT_EQ(injector->CurrentIngredient(), nullptr) << "the liquid is taken after 0.6 s";

    // 0.6 s after the pop-in the barrel fills over 0.5 s.
    Track(line, 0.35f);  // t = 0.65
    // The checks sit shortly after each stage is due. One frame of waiting puts the hand-over at
    // about 0.617 s, the full barrel at 1.117 s and the end of the rise at 1.417 s, against checks
    // at 0.65, 1.15 and 1.45 s.
    EXPECT_EQ(injector->CurrentIngredient(), flask);
    Track(line, 0.5f);  // t = 1.15
    EXPECT_FLOAT_EQ(injector->currentFill, 1.0f);
    EXPECT_TRUE(injector->InjectorObjects().empty());

    // It rises by 1 over 0.3 s, then the dummy's parts are swapped for dent-able copies.
    Track(line, 0.3f);  // t = 1.45
    EXPECT_NEAR(injector->transform()->position().y, above.y + 1.0f, 1e-3f);
    // One entry, because the torso is the only InjectorObject under this dummy.
    EXPECT_EQ(injector->InjectorObjects().size(), 1u);
    EXPECT_EQ(InjectMeshCount(), 1);
    EXPECT_FALSE(torsoRenderer->enabled());
    EXPECT_FLOAT_EQ(dummyAnimator->speed(), 0.0f) << "the dummy holds still for the needle";
    EXPECT_NE(injector->transform()->parent(), box->transform()) << "the flight leaves the box";

    // A drag while it flies and injects does nothing in auto mode.
    const engine::Vec2 aim = injector->screenPosition;
    InputHandler::OnDragEvent.Invoke(Drag({300.0f, 300.0f}));
    EXPECT_EQ(injector->screenPosition, aim);

    // Flight: 0.2 s delay + 0.5 s, then it injects on arrival.
    Track(line, 1.0f);  // t = 2.45
    // Wait before the draw, fill, rise, then flight with its delay, plus two frames for the
    // hand-overs: 0.6 + 0.5 + 0.3 + 0.7 + 0.033 = 2.133 s.
    const double arrival = 0.6 + 0.5 + 0.3 + 0.7 + 2 * kFrame;
    ASSERT_EQ(line.startHits, 1);
    EXPECT_NEAR(line.startHit - t0, arrival, kTolerance);
    EXPECT_TRUE(injector->isOverBody);
    EXPECT_NEAR(injector->injectorPosition.z, -0.2f, 1e-3f) << "on the torso's front face";
    EXPECT_NEAR(injector->injectorDirection.z, 1.0f, 1e-3f) << "into the surface";
    EXPECT_FALSE(injector->CanMove());
    // Neither a drag nor its end may disturb an injection under way. That hitteds is still 1
    // further down shows that the end of the drag didn't start a second one.
    InputHandler::OnDragEvent.Invoke(Drag({-200.0f, 0.0f}));
    InputHandler::OnEndDragEvent.Invoke(Drag({}));
    EXPECT_EQ(injector->screenPosition, aim);

    // Needle in (0.3 s), barrel empties (0.75 s): touch unblocks; then 0.5 + 0.1 s and it
    // leaves, raising OnBodyHitted and giving the dummy its parts back; 0.75 s later it is idle.
    Track(line, 2.5f);  // t = 4.95
    // The 1.05 s is the needle's 0.3 s plus the barrel's 0.75 s, which gives about 3.18 s. The
    // later marks follow at about 3.78 s and 4.53 s, inside the 4.95 s tracked.
    EXPECT_NEAR(line.blockOff - t0, arrival + 1.05, kTolerance);
    EXPECT_NEAR(line.inactive - t0, arrival + 1.05, kTolerance);
    ASSERT_EQ(line.hitteds, 1);
    EXPECT_NEAR(line.hitted - t0, arrival + 1.05 + 0.6, kTolerance);
    EXPECT_NEAR(line.unused - t0, arrival + 1.05 + 0.6 + 0.75, kTolerance);
    EXPECT_TRUE(injector->InjectorObjects().empty());
    EXPECT_EQ(InjectMeshCount(), 0);
    EXPECT_TRUE(torsoRenderer->isActiveAndEnabled());
    EXPECT_FLOAT_EQ(dummyAnimator->speed(), 1.0f);
    EXPECT_FLOAT_EQ(injector->currentFill, 0.0f);
    EXPECT_FALSE(PlayerData::Instance().tutorials.Value().moveInjectorShowed)
        << "auto mode never touches the move tutorial";
}

TEST_F(InjectorTest, ManualAimStaysInTheWindowAndOnlyAReleaseOverTheBodyInjects) {
    // Changed before Build() so that the injector already starts in manual mode.
    Orvel::gameConfig().autoInject = 0;
    Build();
    Timeline line;
    Listen(line);
    injector->TakeIngredientLiquid(*flask);
    // Arrival is due at about 2.13 s, so by now the injector hangs at its aim and takes drags.
    RunFor(2.3f);
    ASSERT_TRUE(injector->CanMove());
    EXPECT_TRUE(Injector::isActive);
    EXPECT_EQ(line.startHits, 0) << "manual mode waits for the player";

    // The window is the turntable's limits seen by the camera.
    const engine::Vec3 centre = spot->transform()->position();
    // The x limit and the upper y limit are full spans and get halved, 1.6 to 0.8 and 3.2 to 1.6,
    // while the lower y limit of 0.4 is used as it is.
    const float xMin = ScreenOf(centre - engine::Vec3(kXLimit / 2, 0, 0)).x;
    const float xMax = ScreenOf(centre + engine::Vec3(kXLimit / 2, 0, 0)).x;
    const float yMin = ScreenOf(centre + engine::Vec3(0, kYLowLimit, 0)).y;
    const float yMax = ScreenOf(centre + engine::Vec3(0, kYLimit / 2, 0)).y;
    // Each drag overshoots the window by far. The order matters: the last one goes right and down,
    // which leaves the aim in the bottom-right corner that the next checks expect.
    for (const engine::Vec2 delta : {engine::Vec2(1e5f, 1e5f), engine::Vec2(-1e6f, 3.0f),
                                     engine::Vec2(0.0f, -1e6f), engine::Vec2(1e6f, -1e6f)}) {
        InputHandler::OnDragEvent.Invoke(Drag(delta));
        const engine::Vec2 aim = injector->screenPosition;
        EXPECT_GE(aim.x, xMin - 0.01f);
        EXPECT_LE(aim.x, xMax + 0.01f);
        EXPECT_GE(aim.y, yMin - 0.01f);
        EXPECT_LE(aim.y, yMax + 0.01f);
    }
    EXPECT_NEAR(injector->screenPosition.x, xMax, 0.01f);
    EXPECT_NEAR(injector->screenPosition.y, yMin, 0.01f);
    EXPECT_TRUE(PlayerData::Instance().tutorials.Value().moveInjectorShowed)
        << "the first drag retires the move tutorial";

    // The bottom-right corner of the window misses the torso: releasing there does nothing.
    EXPECT_FALSE(injector->isOverBody);
    // Either event can mean that the finger has let go, so both are tried.
    InputHandler::OnEndDragEvent.Invoke(Drag({}));
    InputHandler::OnStopHold.Invoke(Drag({}));
    RunFor(0.5f);
    EXPECT_EQ(line.startHits, 0);
    EXPECT_TRUE(injector->CanMove());
    EXPECT_TRUE(Injector::isActive);

    // Dragged onto the torso and released: it injects.
    const engine::Vec2 target = ScreenOf({0.1f, kTorsoY, -0.2f});
    // A drag shifts the aim by its delta, so target minus the current aim lands on the target: 0.1
    // right of the middle of the torso's front face, well inside its half width of 0.3.
    InputHandler::OnDragEvent.Invoke(Drag(target - injector->screenPosition));
    EXPECT_TRUE(injector->isOverBody);
    EXPECT_NEAR(injector->injectorPosition.z, -0.2f, 1e-3f);
    InputHandler::OnStopHold.Invoke(Drag({}));
    // Raised inside the Invoke above, with no frame stepped in between.
    EXPECT_EQ(line.startHits, 1);
    EXPECT_FALSE(injector->CanMove());
    InputHandler::OnEndDragEvent.Invoke(Drag({}));
    EXPECT_EQ(line.startHits, 1) << "finger up and end of drag inject once";
    // Longer than the 1.05 s from the start of an injection until both flags are cleared.
    RunFor(1.2f);
    EXPECT_FALSE(Injector::isActive);
    EXPECT_FALSE(Injector::isBlockTouch);
}

TEST_F(InjectorTest, ASecondFetchWaitsForTheLeavingInjector) {
    Build();
    Timeline line;
    Listen(line);
    injector->TakeIngredientLiquid(*flask);
    // Falls between the empty barrel at about 3.18 s and the report at about 3.78 s, so the old
    // round is still in use when the second fetch comes.
    RunFor(3.3f);  // the barrel is empty; the injector is leaving
    ASSERT_FALSE(Injector::isActive);
    ASSERT_TRUE(injector->IsUsed());

    injector->TakeIngredientLiquid(*otherFlask);
    const engine::Vec3 above = otherFlask->transform()->position() + engine::Vec3(0, 0.2f, 0);
    double drawStart = -1;
    // The old round needs about 1.23 s more to become idle. The limit of 150 frames, 2.5 s, turns
    // a fetch that never starts into a failed assertion rather than an endless loop.
    for (int i = 0; i < 150 && drawStart < 0; ++i) {
        world.StepFrames(1);
        // Popping in 0.2 above the second flask is the visible start of its draw.
        if (engine::Vectors::Distance(injector->transform()->position(), above) < 1e-3f) {
            drawStart = Now();
        }
    }
    ASSERT_GT(drawStart, 0);
    EXPECT_EQ(line.hitteds, 1);
    EXPECT_LT(line.hitted, drawStart) << "the first injection finished leaving first";
    EXPECT_FALSE(injector->IsUsed());
    EXPECT_TRUE(Injector::isActive);
    EXPECT_TRUE(Injector::isBlockTouch);
    // Just past the 0.6 s after which the liquid is taken.
    RunFor(0.7f);
    EXPECT_EQ(injector->CurrentIngredient(), otherFlask);
}

TEST_F(InjectorTest, ResetStateDropsALeavingRoundSoTheNextLaboratoryStartsClean) {
    Build();
    Timeline line;
    Listen(line);
    injector->TakeIngredientLiquid(*flask);
    RunFor(3.3f);  // empty and leaving, before it reports the injection
    ASSERT_TRUE(injector->IsUsed());
    ASSERT_EQ(line.hitteds, 0);
    // Called while the copies still stand in for the torso and the dummy is held still, so both
    // have to be undone along with the round itself.
    injector->ResetState();
    world.StepFrames(1);
    EXPECT_FALSE(injector->IsUsed());
    EXPECT_FALSE(injector->body->activeSelf());
    EXPECT_EQ(InjectMeshCount(), 0);
    EXPECT_TRUE(torsoRenderer->isActiveAndEnabled());
    EXPECT_FLOAT_EQ(dummyAnimator->speed(), 1.0f);

    injector->TakeIngredientLiquid(*otherFlask);
    // Six frames are enough for a fresh fetch but far too few for the leaving round, which would
    // have needed about 1.23 s more.
    RunFor(0.1f);
    const engine::Vec3 above = otherFlask->transform()->position() + engine::Vec3(0, 0.2f, 0);
    EXPECT_LT(engine::Vectors::Distance(injector->transform()->position(), above), 1e-3f)
        << "no leftover leaving round to wait for";
    // The dropped round would have reported about 0.48 s after the reset. The new round reports
    // only about 3.78 s after its own fetch, so any report within these 2.1 s would come from the
    // dropped one.
    RunFor(2.0f);
    EXPECT_EQ(line.hitteds, 0) << "the dropped round never reports its ingredient";
}

TEST_F(InjectorTest, StopTakeLiquidReturnsToIdleFromTheDrawAndFromTheAim) {
    Orvel::gameConfig().autoInject = 0;
    Build();
    // During the draw: the flask's liquid goes back, the barrel empties over 2 s, it flies off.
    injector->TakeIngredientLiquid(*flask);
    // The liquid was taken at about 0.617 s and the barrel fills until about 1.117 s, so the stop
    // hits it partly filled.
    RunFor(0.9f);
    ASSERT_EQ(injector->CurrentIngredient(), flask);
    ASSERT_TRUE(Injector::isBlockTouch);
    // Read before the stop, because the flight away is measured from the height at which the draw
    // was broken off: 5 units up.
    const float y = injector->transform()->position().y;
    injector->StopTakeLiquid();
    EXPECT_EQ(injector->CurrentIngredient(), nullptr);
    EXPECT_FALSE(Injector::isActive);
    EXPECT_FALSE(Injector::isBlockTouch) << "the carousel is usable again at once";
    EXPECT_FALSE(injector->CanMove());
    // Covers the 2 s of emptying with six frames to spare.
    RunFor(2.1f);
    EXPECT_NEAR(injector->currentFill, 0.0f, 1e-4f);
    EXPECT_NEAR(injector->transform()->position().y, y + 5.0f, 1e-3f);
    EXPECT_TRUE(injector->InjectorObjects().empty()) << "the draw never reached the dummy";

    // A new fetch runs normally; stopping it while aiming gives the dummy its parts back.
    injector->TakeIngredientLiquid(*flask);
    RunFor(2.3f);
    ASSERT_TRUE(injector->CanMove());
    // Shows that the copy really exists before the stop, so that the count of 0 below proves its
    // removal.
    ASSERT_EQ(InjectMeshCount(), 1);
    injector->StopTakeLiquid();
    world.StepFrames(1);
    EXPECT_EQ(InjectMeshCount(), 0);
    EXPECT_TRUE(torsoRenderer->isActiveAndEnabled());
    EXPECT_FLOAT_EQ(dummyAnimator->speed(), 1.0f);
    // Sent as a player still touching the screen would send them. If the stopped injector were
    // still listening, the release could start an injection, and IsUsed would show it.
    InputHandler::OnDragEvent.Invoke(Drag({0.0f, 50.0f}));
    InputHandler::OnStopHold.Invoke(Drag({}));
    RunFor(1.0f);
    EXPECT_FALSE(injector->IsUsed()) << "a stopped injector ignores the finger";
}

TEST_F(InjectorTest, DentFollowsTheNeedlePivotHeight) {
    Build();
    // Starts the dent-able state directly, without a fetch, so only this test moves the needle and
    // its height is known exactly.
    injector->BeginInject(*dummy);
    injector->injectorPosition = {0.0f, kTorsoY, -0.2f};
    engine::Transform& orgin = *injector->orgin;
    auto at = [&](float y, float seconds) {
        orgin.SetLocalPosition({0.0f, y, 0.0f});
        RunFor(seconds);
    };
    // One needle height, how long it is held, and the dent expected afterwards. y is the local
    // height of orgin: below zero the needle presses or is in, above zero it is out.
    struct Step {
        float y, seconds, depth, radius;
        bool inject;
        const char* rule;
    };
    // The steps run in order and each builds on the state before it. The same height of -0.05
    // presses when the needle isn't in yet and holds the dent once it has been at -0.2. Pressing
    // gives depth 10 x 0.05 = 0.5 and radius 0.1 + 0.5 x 0.1 = 0.15; coming out gives 0.5 + 0.5 x
    // (-2 - 0.5) = -0.75.
    const Step steps[] = {
        {0.05f, 0.1f, 0.0f, 0.0f, false, "out and not in: untouched"},
        {-0.05f, kFrame, 0.5f, 0.15f, false,
         "pressing: depth 0..1 and radius 0.1..0.2 by 10 x 0.05"},
        {-0.2f, 1.05f, 0.5f, 0.1f, true, "in: springs to 0.5 over 1 s"},
        {-0.05f, kFrame, 0.5f, 0.1f, true, "in and above -0.1: held"},
        {0.05f, kFrame, -0.75f, 0.1f, true, "coming out: 0.5 to -2 by 10 x 0.05"},
        {0.2f, 0.55f, 0.0f, 0.1f, false, "out: settles to 0 over 0.5 s"},
    };
    for (const Step& step : steps) {
        at(step.y, step.seconds);
        EXPECT_NEAR(torso->depth, step.depth, 2e-3f) << step.rule;
        EXPECT_NEAR(torso->radius, step.radius, 2e-3f) << step.rule;
        EXPECT_EQ(injector->isInject, step.inject) << step.rule;
    }
    // The dent sits where the needle is and pushes along it, in the copy's own space.
    const engine::Vec3 needle = -orgin.up();
    // The needle points down orgin's own up axis, hence the minus sign.
    EXPECT_LT(engine::Vectors::Distance(torso->direction, needle), 1e-5f);
    EXPECT_EQ(torso->position, injector->injectorPosition);
    const auto& copy = torso->rendersContainers.at(0);
    // The vectors are read back from the copy's property block. Each packs a number into w: the
    // radius goes with the position and the depth with the direction.
    const engine::Vec4 position =
        copy.meshRenderer->propertyBlock().GetVector("_PositionInjection");
    const engine::Vec4 direction =
        copy.meshRenderer->propertyBlock().GetVector("_DirectionInjection");
    const engine::Transform& space = copy.gameObject->transform();
    // torso->position is in world space and the block holds the copy's local space, so the
    // expected value is converted before comparing.
    EXPECT_LT(engine::Vectors::Distance(engine::Vec3(position),
                                        space.InverseTransformPoint(torso->position)),
              1e-5f);
    EXPECT_FLOAT_EQ(position.w, torso->radius);
    EXPECT_LT(
        engine::Vectors::Distance(engine::Vec3(direction), space.InverseTransformDirection(needle)),
        1e-5f);
    EXPECT_FLOAT_EQ(direction.w, torso->depth);

    // Counterpart of BeginInject: it removes the copy and shows the original renderer again.
    injector->EndInject(*dummy);
    world.StepFrames(1);
    EXPECT_EQ(InjectMeshCount(), 0);
    EXPECT_TRUE(torsoRenderer->isActiveAndEnabled());
}

TEST_F(InjectorTest, RemoteSwitchesPickTheModelTheTipAndWhereItDrips) {
    struct Case {
        int safety, noNeedle;
    };
    // All four combinations, because the model and the tip are switched independently of each
    // other.
    for (const Case c : {Case{1, 0}, Case{0, 0}, Case{1, 1}, Case{0, 1}}) {
        SCOPED_TRACE(::testing::Message() << "safety " << c.safety << " noNeedle " << c.noNeedle);
        // Each case gets its own world, and no frame is stepped in it: the choice must be complete
        // when Instantiate returns.
        engine::World local(engine::WorldOptions{.seed = 1, .fixedFrameTime = kFrame});
        Orvel::gameConfig().safetyInjector = c.safety;
        Orvel::gameConfig().noNiddleInjector = c.noNeedle;
        engine::GameObject* object =
            database->Instantiate(*database->FindTemplate("Injector"), local);
        ASSERT_NE(object, nullptr);
        auto* syringe = object->GetComponent<Injector>();
        EXPECT_EQ(syringe->safetyInjectorRoot->activeSelf(), c.safety == 1);
        EXPECT_EQ(syringe->defaultInjectorRoot->activeSelf(), c.safety == 0);
        const auto tip = (c.noNeedle ? syringe->noNidleMesh : syringe->nidleMesh).Build();
        // The meshes are told apart by vertex count alone, so the check that the two counts differ
        // has to pass before the count on the filter means anything.
        const auto other = (c.noNeedle ? syringe->nidleMesh : syringe->noNidleMesh).Build();
        ASSERT_NE(tip->vertexCount(), other->vertexCount()) << "the two tips tell apart";
        EXPECT_EQ(syringe->injectorMeshFilter->mesh()->vertexCount(), tip->vertexCount());
        // Without a needle the drops come from where the needle would begin, otherwise from its
        // end.
        EXPECT_EQ(syringe->drippFx->transform()->parent(),
                  c.noNeedle ? syringe->niddleStartPoint.Get() : syringe->niddleEndPoint.Get());
    }
}
