/*
 * Renders the courses to picture files through one main camera that is moved from view to view.
 * For each level the fog and skybox are set, the course is built, and the camera is posed, a frame
 * is stepped and the picture saved, in that order. Chase views are computed from a segment's
 * curve, while fork and podium views borrow the pose of cameras placed in the course. Levels share
 * one world, so each course is destroyed before the next.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/World.hpp"
#include "engine/math/Quaternions.hpp"
#include "engine/path/PathCreator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/RenderSettings.hpp"
#include "game/flow/LevelData.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/runner/FinishPedestals.hpp"
#include "game/runner/PathFinishPedestals.hpp"
#include "game/runner/PathSegment.hpp"
#include "game/runner/PathSplit.hpp"
#include "tests/game/runner/CourseTestWorld.hpp"
#include "tests/game/support/ContentGlTest.hpp"

using namespace engine;
using namespace splice;

namespace {

// The courses drawn offscreen at the phone's half size, for looking at: for each level a view
// from behind the start, one from behind the first segment of every kind, the split camera's
// view of every fork and the podium camera's view of every finish, saved as
// /tmp/course_<level>_<what>.png. Skips where no GL context can be made.
class CourseScreenshotTest : public splice::test::ContentGlTest {
protected:
    CourseScreenshotTest() : ContentGlTest(1.0f / 30.0f) {}

    void SetUp() override {
        ContentGlTest::SetUp();
        // Without a context there may be nothing to add objects to, so the camera stays null and
        // the test body has to ask Ready again before using it.
        if (!Ready()) {
            return;
        }
        kit.config.finalPedestals = 1;  // the podium shows
        Orvel::Install(&kit);
        GameObject& sun = world->CreateGameObject("Sun");
        sun.transform().SetLocalRotation(Quaternions::Euler(50.0f, 150.0f, 0.0f));
        sun.AddComponent<Light>()->intensity = 0.85f;
        GameObject& eye = world->CreateGameObject("Main Camera");
        eye.SetTag("MainCamera");
        camera = eye.AddComponent<Camera>();
        camera->fieldOfView = 60.0f;
        // Lies well beyond the fog's end at 90, so geometry is fully fogged before the far plane
        // could cut it off visibly.
        camera->farClipPlane = 200.0f;
    }

    // A chase view: behind and above the start of a segment, looking down its way.
    void LookAlong(PathSegment& segment) {
        PathCreator* curve = segment.gameObject()->GetComponentInChildren<PathCreator>(true);
        ASSERT_NE(curve, nullptr);
        const PathView view = curve->View();
        const glm::vec3 start = view.GetPointAtDistance(0.0f);
        const glm::vec3 ahead = view.GetDirectionAtDistance(0.0f);
        // Dropping the height and normalizing again keeps the 7 and 9 unit offsets horizontal, so
        // a sloping start does not change the framing.
        const glm::vec3 flat = glm::normalize(glm::vec3(ahead.x, 0.0f, ahead.z));
        camera->transform()->SetPosition(start - flat * 7.0f + glm::vec3(0, 5.0f, 0));
        camera->transform()->LookAt(start + flat * 9.0f);
    }

    // Runs even when the setup returned early, as gtest calls it either way.
    void TearDown() override {
        Orvel::Install(nullptr);
        ContentGlTest::TearDown();
    }

    Camera* camera = nullptr;
    splice::test::CourseKit kit;
};

TEST_F(CourseScreenshotTest, SavesViewsOfEveryCourse) {
    if (!Ready()) {
        return;
    }
    std::set<std::string> seen;
    for (LevelData* level : assets.FindAll<LevelData>()) {
        // Skips levels with nothing to build and the fight levels, which have no course to look
        // at.
        if (!level->levelTemplate || level->name().starts_with("Fight")) {
            continue;
        }
        SCOPED_TRACE(level->name());
        // The settings belong to the shared world, so every value is written anew for each level
        // and nothing carries over from the previous one.
        RenderSettings& settings = RenderSettings::Of(*world);
        settings.fog = true;
        settings.fogColor = level->colorFog;
        settings.fogStartDistance = 25.0f;
        settings.fogEndDistance = 90.0f;
        settings.skybox = level->skybox;
        GameObject* root = assets.Instantiate(*level->levelTemplate, *world);
        ASSERT_NE(root, nullptr);
        world->StepFrames(2);
        std::set<std::string> kinds;
        int forks = 0;
        for (PathSegment* segment : root->GetComponentsInChildren<PathSegment>(true)) {
            std::string name = segment->gameObject()->name();
            // Drops the first nine characters to leave the kind: a name such as "Segment1_Ramp"
            // becomes "Ramp". Names of nine characters or fewer, or with another beginning, are
            // kept whole.
            std::string kind =
                name.starts_with("Segment") && name.size() > 9 ? name.substr(9) : name;
            // The first segment gets a kind of its own, so its view is saved even if later
            // segments share its name ending.
            if (segment == root->GetComponentInChildren<PathSegment>(true)) {
                kind = "Start";
            }
            // The insertion succeeds only for a kind not yet seen in this level, which limits the
            // chase views to one per kind.
            if (kinds.insert(kind).second) {
                LookAlong(*segment);
                world->StepFrames(1);
                // A fatal assertion inside a helper ends only that helper. The wrapper passes the
                // failure on and stops the test here.
                ASSERT_NO_FATAL_FAILURE(
                    SavePicture("/tmp/course_" + level->name() + "_" + kind + ".png", 3000u));
            }
            if (auto* split = segment->gameObject()->GetComponent<PathSplit>()) {
                ASSERT_NE(split->cameraTarget.Get(), nullptr);
                Transform* pose = split->cameraTarget->transform();
                // The split's camera only lends its pose; the picture is still taken through the
                // main camera, with that camera's own lens.
                camera->transform()->SetPositionAndRotation(pose->position(), pose->rotation());
                world->StepFrames(1);
                // Forks are photographed one by one, whatever their kind, and the counter raised
                // here numbers the files from 1 so that none overwrites another.
                ASSERT_NO_FATAL_FAILURE(SavePicture(
                    "/tmp/course_" + level->name() + "_Fork" + std::to_string(++forks) + ".png",
                    3000u));
            }
        }
        int podiums = 0;
        for (PathFinishPedestals* finish :
             root->GetComponentsInChildren<PathFinishPedestals>(true)) {
            ASSERT_NE(finish->finishPedestals.Get(), nullptr);
            Camera* shot = finish->finishPedestals->FinishCamera();
            ASSERT_NE(shot, nullptr);
            camera->transform()->SetPositionAndRotation(shot->transform()->position(),
                                                        shot->transform()->rotation());
            // The new pose needs a stepped frame before the picture is saved, otherwise the
            // previous view could end up in the file.
            world->StepFrames(1);
            ASSERT_NO_FATAL_FAILURE(SavePicture(
                "/tmp/course_" + level->name() + "_Podium" + std::to_string(++podiums) + ".png",
                3000u));
        }
        world->DestroyImmediate(*root);
        world->StepFrames(1);
        seen.insert(level->name());
    }
    // Counts distinct level names, so a run that skipped most of the levels does not pass
    // unnoticed.
    EXPECT_GE(seen.size(), 15u);
}

}  // namespace
