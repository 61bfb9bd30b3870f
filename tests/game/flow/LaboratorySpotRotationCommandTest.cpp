/*
 * Drives the turntable command with drag events and checks how far the player spot turns. The rig
 * builds the object tree, executes the command and runs one frame; the tests then send a
 * begin-drag event, step frames and read the signed angle back from the spot's rotation. Input
 * travels through static events, and the flags that block turning are static as well.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.hpp"
#include "engine/math/Quaternions.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "game/data/ScopedPlayerData.hpp"
#include "game/flow/LaboratorySpotRotationCommand.hpp"
#include "game/flow/Runtime.hpp"
#include "game/laboratory/IngredientSwiper.hpp"
#include "game/laboratory/Injector.hpp"
#include "game/laboratory/InputHandler.hpp"
#include "game/laboratory/Laboratory.hpp"
#include "game/laboratory/PlayerSpot.hpp"

using namespace splice;

namespace {

// A runtime root holding a laboratory with its turntable and injector, and the turntable
// command, stepped at 60 frames per second.
struct TurntableRig {
    ScopedPlayerData playerData;
    engine::World world{engine::WorldOptions{.seed = 1, .fixedFrameTime = 1.0f / 60.0f}};
    PlayerSpot* spot = nullptr;
    LaboratorySpotRotationCommand* command = nullptr;
    engine::PointerEventData finger;

    TurntableRig() {
        engine::GameObject& root = world.CreateGameObject("Runtime");
        engine::GameObject& labObject = world.CreateGameObject("Laboratory", &root.transform());
        engine::GameObject& spotObject = world.CreateGameObject("Spot", &labObject.transform());
        spot = spotObject.AddComponent<PlayerSpot>();
        engine::GameObject& injectorObject =
            world.CreateGameObject("Injector", &labObject.transform());
        auto* injector = injectorObject.AddComponent<Injector>();
        auto* lab = labObject.AddComponent<Laboratory>();
        lab->playerSpot = spot;
        lab->injector = injector;
        root.AddComponent<Runtime>();
        command = world.CreateGameObject("Turntable").AddComponent<LaboratorySpotRotationCommand>();
        command->Execute(nullptr);
        // The injector starts (and resets its flags) on the first frame; tests set them after.
        world.StepFrames(1);
    }
    ~TurntableRig() {
        // Static flags outlive the rig, so one raised by a test would otherwise still be set when
        // the next rig is built.
        Injector::isBlockTouch = false;
        Injector::isActive = false;
        IngredientSwiper::swiping = false;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The command is updated by hand, once per frame and after the world step, so count
            // frames give count updates.
            world.StepFrames(1);
            command->UpdateState();
        }
    }
    // Turn angle about the up axis, signed, from the spot's forward.
    float Turn() const {
        const glm::vec3 forward = spot->transform()->rotation() * glm::vec3(0, 0, 1);
        // A quarter turn takes (0, 0, 1) to (1, 0, 0), and atan2(1, 0) gives 90 degrees. The
        // result wraps at 180, so tests that compare angles need turns that stay short of it.
        return glm::degrees(std::atan2(forward.x, forward.z));
    }
    void Hold(float dx) {
        // One begin event with a fixed delta stands for a held finger: turning goes on in later
        // frames without another event.
        finger.delta = {dx, 0.0f};
        InputHandler::OnBeginDragEvent.Invoke(finger);
    }
    void Release() { InputHandler::OnEndDragEvent.Invoke(finger); }
};

TEST(LaboratorySpotRotationCommandTest, AHeldDragTurnsTheSpotAgainstTheFingerAndSpinsOut) {
    TurntableRig rig;
    rig.Hold(10.0f);
    rig.Frames(30);
    // 10 px x 1/60 s x 5 degrees per pixel-second each frame, turning against the drag.
    EXPECT_NEAR(rig.Turn(), -30 * 10.0f / 60.0f * 5.0f, 0.05f);

    rig.Release();
    const float atRelease = rig.Turn();
    rig.Frames(6);
    const float early = rig.Turn();
    EXPECT_LT(early, atRelease);  // still turning the same way
    rig.Frames(240);
    const float settled = rig.Turn();
    rig.Frames(60);
    EXPECT_NEAR(rig.Turn(), settled, 1e-3f);  // the spin-out has died away
    EXPECT_GT(atRelease - settled, early - settled);
}

TEST(LaboratorySpotRotationCommandTest, NoSpinWhileTheInjectorWorksOrTheCarouselIsSwiped) {
    for (int blocker = 0; blocker < 3; ++blocker) {
        TurntableRig rig;
        // One flag is raised per pass: blocker values 0, 1 and 2 pick them in turn, and the
        // destructor of the previous rig has cleared the others.
        Injector::isBlockTouch = blocker == 0;
        Injector::isActive = blocker == 1;
        IngredientSwiper::swiping = blocker == 2;
        rig.Hold(20.0f);
        rig.Frames(20);
        EXPECT_NEAR(rig.Turn(), 0.0f, 1e-4f) << "blocker " << blocker;
    }
}

TEST(LaboratorySpotRotationCommandTest, StopDeactivatesAndIgnoresTheFinger) {
    TurntableRig rig;
    rig.command->Stop();
    EXPECT_FALSE(rig.command->gameObject()->activeSelf());
    rig.Hold(20.0f);
    rig.Frames(10);
    EXPECT_NEAR(rig.Turn(), 0.0f, 1e-4f);
}

}  // namespace
