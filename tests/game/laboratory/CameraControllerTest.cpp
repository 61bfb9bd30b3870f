/*
 * Tests how a camera takes over the pose and lens of a view: by an immediate copy, by tweens, or
 * by a follow that closes part of the gap each frame. Rig builds the world with the moving camera,
 * the view and the controller, and the tests step it by frames or seconds. Which view is followed
 * depends on an index in the game config, shared beyond one Rig, so a test that changes it must
 * put it back.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "game/dummy/Eye.hpp"
#include "game/laboratory/CameraController.hpp"
#include "game/publisher/Orvel.hpp"

using namespace splice;

namespace {

struct Rig {
    engine::World world;
    Eye* eye;
    engine::Camera* lens;
    engine::Camera* view;
    CameraController* controller;

    explicit Rig(float frameTime)
        : world(engine::WorldOptions{.seed = 1, .fixedFrameTime = frameTime}) {
        engine::GameObject& camera = world.CreateGameObject("Main Camera");
        lens = camera.AddComponent<engine::Camera>();
        eye = camera.AddComponent<Eye>();
        engine::GameObject& viewObject = world.CreateGameObject("view");
        view = viewObject.AddComponent<engine::Camera>();
        // The view only lends its pose and lens values; 40 and 200 are later read back from the
        // moving camera to prove the copy.
        view->rendered = false;
        view->fieldOfView = 40.0f;
        view->nearClipPlane = 0.5f;
        view->farClipPlane = 200.0f;
        // Ten units above the moving camera, so after one followed frame its y is ten times the
        // share closed.
        viewObject.transform().SetPosition({0, 10, 0});
        engine::GameObject& dummy = world.CreateGameObject("dummy");
        controller = dummy.AddComponent<CameraController>();
        // cameraViewIndex defaults to 1: the second view is the one followed.
        controller->viewsEye = {nullptr, view};
    }
};

TEST(EyeTest, DoCameraCopiesAtOnceOrTweensOntoTheView) {
    Rig rig(1.0f / 60.0f);
    // With true the copy is done inside the call: the returned tween is inactive and the values
    // are there before a frame is stepped.
    EXPECT_FALSE(rig.eye->DoCamera(*rig.view, 1.0f, true).IsActive());
    EXPECT_FLOAT_EQ(rig.eye->transform()->position().y, 10.0f);
    EXPECT_FLOAT_EQ(rig.lens->fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(rig.lens->farClipPlane, 200.0f);

    rig.view->transform()->SetPosition({0, 0, 1000});  // far away: still lands exactly
    engine::Tween move = rig.eye->DoCamera(*rig.view, 0.5f, false);
    EXPECT_TRUE(move.IsActive());
    rig.world.RunFor(0.5);
    // One frame more than the duration, so rounding in the summed frame times can't leave the
    // tween just short of its end.
    rig.world.StepFrames(1);
    EXPECT_FLOAT_EQ(rig.eye->transform()->position().z, 1000.0f);

    // Duration 0 still goes through the tweens: unchanged until their next step.
    rig.view->transform()->SetPosition({5, 0, 0});
    rig.eye->DoCamera(*rig.view, 0.0f, false);
    EXPECT_FLOAT_EQ(rig.eye->transform()->position().x, 0.0f);
    rig.world.StepFrames(1);
    EXPECT_FLOAT_EQ(rig.eye->transform()->position().x, 5.0f);
}

TEST(CameraControllerTest, FollowClosesTheSameShareOfTheGapPerSecond) {
    for (float frameTime : {1.0f / 60.0f, 1.0f / 30.0f}) {
        Rig rig(frameTime);
        rig.world.StepFrames(1);
        rig.controller->SetupTarget(rig.view->transform());
        rig.world.StepFrames(1);
        // The share grows with the frame time: 0.1 at 60 fps, twice that at 30 fps, so y is 1 or 2
        // after one frame. The exact comparison works because the loop uses the same constant
        // expression.
        const float share = frameTime == 1.0f / 60.0f ? 0.1f : 0.2f;
        EXPECT_NEAR(rig.eye->transform()->position().y, 10.0f * share, 1e-4f) << frameTime;
        rig.controller->EndFollow();
        const float y = rig.eye->transform()->position().y;
        rig.world.StepFrames(3);
        EXPECT_FLOAT_EQ(rig.eye->transform()->position().y, y) << "the rig stays after EndFollow";
    }
}

TEST(CameraControllerTest, ViewEyeFollowsTheRemoteSwitchAndBeginFollowAttachesAtTheEnd) {
    Rig rig(1.0f / 60.0f);
    EXPECT_EQ(rig.controller->viewEye(), rig.view);
    // The target stays empty during the 0.2 s delay; running 0.25 s passes its end.
    rig.controller->BeginFollow(0.2f);
    EXPECT_FALSE(rig.controller->target);
    rig.world.RunFor(0.25);
    EXPECT_EQ(rig.controller->target.Get(), rig.view->transform());

    // The checks up to the restoring line are EXPECTs, which don't return early, so the saved
    // index is put back even when one fails.
    const int saved = Orvel::gameConfig().cameraViewIndex;
    // Outside the list the switch is brought into it: past the end is the last view; below 0
    // the first, which is missing here, so nothing is followed.
    for (const int outside : {2, 5, 1000000, INT_MAX}) {
        Orvel::gameConfig().cameraViewIndex = outside;
        EXPECT_EQ(rig.controller->viewEye(), rig.view) << outside;
    }
    for (const int outside : {-1, INT_MIN}) {
        Orvel::gameConfig().cameraViewIndex = outside;
        EXPECT_EQ(rig.controller->viewEye(), nullptr) << outside;
    }
    rig.controller->BeginFollow(0.2f);  // warns, does nothing
    Orvel::gameConfig().cameraViewIndex = saved;
}

TEST(CameraControllerTest, BeginFollowSmoothRestoresTheSmoothing) {
    Rig rig(1.0f / 60.0f);
    rig.world.StepFrames(1);
    // Here the target is set within the call, unlike in BeginFollow. Smoothing is 0 for 0.5 s, and
    // after 0.6 s it is 0.1 again.
    rig.controller->BeginFollowSmooth(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(rig.controller->smooth, 0.0f);
    EXPECT_EQ(rig.controller->target.Get(), rig.view->transform());
    rig.world.RunFor(0.6);
    EXPECT_FLOAT_EQ(rig.controller->smooth, 0.1f);
}

}  // namespace
