/*
 * Builds the morph viewer in a test world and drives it in two ways. In the first test the
 * viewer's own cycling and turning are switched off, and the test shows one morph after another,
 * sets the turntable angle, steps the world and saves a PNG. In the second the viewer keeps its
 * default timing, so stepping the world alone has to start the morphs. Both count on a fixed frame
 * of 0.1 s.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.hpp"
#include "engine/math/Quaternions.hpp"
#include "game/devtools/MorphViewer.hpp"
#include "game/dummy/Dummy.hpp"
#include "tests/game/support/ContentGlTest.hpp"

using namespace splice;

namespace {

// The morph viewer rendered into an offscreen window: one picture per morph on the dummy in
// /tmp/morph_<name>.png, for looking at. Skips where no GL context can be made.
class MorphViewerScreenshotTest : public test::ContentGlTest {
protected:
    MorphViewerScreenshotTest() : ContentGlTest(0.1f) {}
};

TEST_F(MorphViewerScreenshotTest, SavesAPictureOfEachMorphOnTheDummy) {
    MorphViewer* viewer = BuildMorphViewer(*world, assets);
    ASSERT_NE(viewer, nullptr);
    viewer->interval = 1e6f;  // the test picks the morphs
    viewer->turnSpeed = 0.0f;
    struct Shot {
        const char* morph;
        float yaw;
    };
    // The entry without a morph must stay first: the loop has no step that takes a morph off, so
    // further down it would picture the morph shown before it.
    const Shot shots[] = {{"", 25.0f},
                          {"MuscleBody", 25.0f},
                          {"SharkHead", 40.0f},
                          {"RhinoHead", 50.0f},
                          {"GorillaArms", 20.0f},
                          {"CrabClaws", 20.0f},
                          {"FrogLegs", 20.0f},
                          {"SpringLegs", 30.0f},
                          {"BirdWings", 150.0f},
                          {"RocketPack", 140.0f},
                          {"TurtleShell", 130.0f},
                          {"DragonTail", 120.0f},
                          {"RobotBody", 30.0f},
                          {"AlienHead", 20.0f},
                          {"DuckFeet", 30.0f},
                          {"SumoBody", 25.0f},
                          {"FlipperArms", 25.0f},
                          {"CheetahLegs", 30.0f},
                          {"GeckoArms", 25.0f}};
    for (const Shot& shot : shots) {
        if (*shot.morph) {
            MorphData* record = assets.Find<MorphData>(shot.morph);
            ASSERT_NE(record, nullptr) << shot.morph;
            ASSERT_TRUE(viewer->Show(*record)) << shot.morph;
        }
        viewer->turntable->SetLocalRotation(engine::Quaternions::Euler(0.0f, shot.yaw, 0.0f));
        // 24 frames of 0.1 s let 2.4 s pass, so the picture is not taken at the very start of the
        // change.
        world->StepFrames(24);
        const std::string name = *shot.morph ? shot.morph : "Default";
        const std::string path = "/tmp/morph_" + name + ".png";
        // A fatal failure inside SavePicture only leaves that function; the macro is what ends the
        // loop here.
        ASSERT_NO_FATAL_FAILURE(SavePicture(path, 2000u));
    }
}

TEST_F(MorphViewerScreenshotTest, TheViewerCyclesThroughTheMorphsByItself) {
    MorphViewer* viewer = BuildMorphViewer(*world, assets);
    ASSERT_NE(viewer, nullptr);
    ASSERT_FALSE(viewer->Morphs().empty());
    world->StepFrames(60);  // 6 s: two morphs started at 2.5 s and 5 s
    EXPECT_EQ(viewer->Container()->CountOperation(), 2);
    EXPECT_EQ(viewer->Dummy()->transform()->parent(), viewer->turntable.Get());
}

}  // namespace
