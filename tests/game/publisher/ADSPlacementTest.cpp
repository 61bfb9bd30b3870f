/*
 * Runs ad billboards and the spawners that create them in a small world, with time stepped by
 * hand. A placement keeps its renderers off until its AnimatedTexture has been in the camera's
 * view long enough, shows them while the ad plays and hides them again for the pause. The frames
 * go to the surface's property block, while a placeholder sits on the surface's own material. Two
 * switches stand above this cycle, a static one for all placements and the kit's setting for ads.
 * Spawners are tested apart, with an asset database of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/DataAsset.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "game/GameTypes.hpp"
#include "game/data/ScopedPlayerData.hpp"
#include "game/publisher/ADSPlacement.hpp"
#include "game/publisher/AdvertisingManager.hpp"
#include "game/publisher/AnimatedTexture.hpp"
#include "game/publisher/PlacementSpawner.hpp"
#include "tests/game/runner/CourseTestWorld.hpp"

using namespace splice;

namespace {

// A billboard 10 units in front of a main camera that looks along +Z: posts, an ad surface of
// eight frames (two ads of four) and a lamp authored off.
class ADSPlacementTest : public test::CourseTestWorld {
protected:
    void SetUp() override {
        CourseTestWorld::SetUp();
        playerData.data().level.SetValue(3);
        engine::GameObject& cameraObject = world.CreateGameObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({0.0f, 1.0f, 0.0f});
        camera = cameraObject.AddComponent<engine::Camera>();
        for (int i = 0; i < 8; ++i) {
            // The fixture owns the textures and the ad refers to them by pointer. As members, they
            // are destroyed after TearDown has finished.
            frames.push_back(std::make_unique<engine::Texture>("Frame" + std::to_string(i)));
        }
        placeholder = std::make_unique<engine::Texture>("Placeholder");
    }
    void TearDown() override {
        // The switch is static and would carry over into the next test, so it is put back before
        // the world is taken down.
        ADSPlacement::DisableAllPlacements(false);
        CourseTestWorld::TearDown();
    }

    // The parts all start with the same shared material, which lets a test notice if a placement
    // writes its placeholder into that one instead of a material of its own.
    engine::MeshRenderer& Part(engine::GameObject& parent, const std::string& name,
                               const char* kind) {
        engine::GameObject& object = world.CreateGameObject(name, &parent.transform());
        auto* filter = object.AddComponent<engine::MeshFilter>();
        filter->shape.kind = kind;
        auto* renderer = object.AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(&surfaceMaterial);
        return *renderer;
    }

    // Built inactive and switched on once authored, as content loading does.
    ADSPlacement& Billboard(glm::vec3 position, bool withSurface = true, bool withTextures = true) {
        engine::GameObject& root = world.CreateGameObject("Billboard");
        root.SetActive(false);
        root.transform().SetPosition(position);
        auto* placement = root.AddComponent<ADSPlacement>();
        post = &Part(root, "Post", "box");
        lamp = &Part(root, "Lamp", "box");
        // Switched off before the root wakes, so the placement can see that the lamp was authored
        // off and must leave it dark when the ad shows.
        lamp->SetEnabled(false);
        if (withSurface) {
            surface = &Part(root, "Surface", "quad");
            ad = surface->gameObject()->AddComponent<AnimatedTexture>();
            for (const auto& frame : frames) {
                ad->frames.emplace_back(frame.get());
            }
            // Eight frames at four per ad make two ads. At 4 frames per second one ad takes 1 s to
            // run through, so the 2 s of play show it twice.
            ad->framesPerAd = 4;
            ad->frameRate = 4.0f;
            ad->viewSeconds = 0.5f;
            // Both numbers of a pair are equal, so the tests can count on exactly 2 s of play and
            // 1 s of pause.
            ad->playSeconds = {2.0f, 2.0f};
            ad->pauseSeconds = {1.0f, 1.0f};
            placement->animatedTexture = ad;
        }
        if (withTextures) {
            placement->textures.emplace_back(placeholder.get());
        }
        // Waking comes last because the placement checks its ad and textures at that moment and
        // warns about what is missing.
        root.SetActive(true);
        return *placement;
    }

    // Leaves out the lamp, which stays off even during an ad, whereas Hidden includes it. Both
    // read the surface, so neither can be used on a board built without one.
    bool Visible() const { return post->enabled() && surface->enabled(); }
    bool Hidden() const { return !post->enabled() && !surface->enabled() && !lamp->enabled(); }

    ScopedPlayerData playerData;
    engine::Camera* camera = nullptr;
    engine::Material surfaceMaterial{"AdSurface"};
    std::vector<std::unique_ptr<engine::Texture>> frames;
    std::unique_ptr<engine::Texture> placeholder;
    engine::MeshRenderer* post = nullptr;
    engine::MeshRenderer* lamp = nullptr;
    engine::MeshRenderer* surface = nullptr;
    AnimatedTexture* ad = nullptr;
};

TEST_F(ADSPlacementTest, APlacementIsHiddenUntilAnAdPlaysVisibleWhileItPlaysAndHiddenAfterAgain) {
    ADSPlacement& placement = Billboard({0.0f, 1.0f, 10.0f});
    ASSERT_EQ(placement.MeshRenderer(), surface);
    EXPECT_EQ(placement.MeshRenderers().size(), 3u);
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(surface->sharedMaterial()->GetTexture("_MainTex"), placeholder.get())
        << "the surface shows a placeholder on its own material";
    EXPECT_EQ(surfaceMaterial.GetTexture("_MainTex"), nullptr) << "the shared one is untouched";

    for (int cycle = 1; cycle <= 3; ++cycle) {
        SCOPED_TRACE(cycle);
        // The ad needs 0.5 s in view in the first cycle. In later cycles about 0.2 s of waiting is
        // left over from the previous round, so 2 s is ample each time.
        ASSERT_TRUE(RunUntil([&] { return ad->IsPlaying(); }, 2.0f));
        EXPECT_TRUE(Visible());
        EXPECT_FALSE(lamp->enabled()) << "a renderer authored off stays off";
        EXPECT_TRUE(placement.IsShowing());
        EXPECT_EQ(ad->Impressions(), cycle);
        RunFor(1.9f);
        EXPECT_TRUE(Visible()) << "the ad plays for its 2 s";
        // Brings the time since the start to 2.05 s, just past the 2 s of play.
        RunFor(0.15f);
        EXPECT_FALSE(ad->IsPlaying());
        EXPECT_TRUE(Hidden());
        // Pause and time in view add up to 1.5 s. About 1.35 s of that has gone by here, so the
        // next ad must not have begun.
        RunFor(1.3f);
        EXPECT_FALSE(ad->IsPlaying()) << "a 1 s pause and 0.5 s in view come first";
    }
}

TEST_F(ADSPlacementTest, TheAdFlipsThroughTheFramesOfOneAdAtItsFrameRate) {
    Billboard({0.0f, 1.0f, 10.0f});
    ASSERT_TRUE(RunUntil([&] { return ad->IsPlaying(); }, 2.0f));
    std::vector<const engine::Texture*> shown;
    for (int i = 0; i < 8; ++i) {
        // Read from the property block because the material keeps the placeholder throughout. The
        // check against CurrentFrame ties what is drawn to what the ad believes it is showing.
        const engine::Texture* frame = surface->propertyBlock().GetTexture("_MainTex");
        ASSERT_EQ(frame, ad->CurrentFrame());
        shown.push_back(frame);
        // A quarter of a second is one frame at 4 frames per second, so the eight samples span the
        // 2 s of play.
        RunFor(0.25f);
    }
    const auto first = std::find_if(frames.begin(), frames.end(),
                                    [&](const auto& f) { return f.get() == shown[0]; });
    ASSERT_NE(first, frames.end());
    // Either ad may come up, so the first frame of the one shown is worked out by integer
    // division: index 4 gives 4 / 4 * 4 = 4. Starting in the middle fails too: index 5 also gives
    // 4, and the first comparison then expects frame 4.
    const int ad0 = static_cast<int>(first - frames.begin()) / 4 * 4;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(shown[static_cast<size_t>(i)], frames[static_cast<size_t>(ad0 + i % 4)].get())
            << "frame " << i;
    }
    RunFor(0.1f);
    EXPECT_EQ(surface->propertyBlock().GetTexture("_MainTex"), placeholder.get())
        << "after the ad the placeholder is back";
}

TEST_F(ADSPlacementTest, TheSurfaceCountsAsInViewOnlyInFrontFacingAndNearEnough) {
    ADSPlacement& placement = Billboard({0.0f, 1.0f, 10.0f});
    engine::Transform& board = placement.gameObject()->transform();
    // Each refused case breaks one condition. The board behind the camera is turned by 180 degrees
    // so that it still faces the camera and is ruled out by its position alone; the one with its
    // back turned stands where the first case passes.
    const struct {
        const char* what;
        glm::vec3 position;
        float yaw;
        bool inView;
    } cases[] = {
        {"ahead, facing the camera", {0.0f, 1.0f, 10.0f}, 0.0f, true},
        {"ahead, turned a little", {2.0f, 1.0f, 10.0f}, 40.0f, true},
        {"behind the camera", {0.0f, 1.0f, -10.0f}, 180.0f, false},
        {"far to the side", {30.0f, 1.0f, 10.0f}, 0.0f, false},
        {"its back to the camera", {0.0f, 1.0f, 10.0f}, 180.0f, false},
        {"beyond maxViewDistance", {0.0f, 1.0f, 120.0f}, 0.0f, false},
    };
    // Set here so that the board at 120 units is too far whatever the default distance is.
    ad->maxViewDistance = 80.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        board.SetPosition(c.position);
        board.SetEulerAngles({0.0f, c.yaw, 0.0f});
        // No frame is stepped between moving the board and asking, so InView has to work from the
        // current transforms.
        EXPECT_EQ(ad->InView(*camera), c.inView);
    }
}

TEST_F(ADSPlacementTest, PlaybackWaitsForAnUnbrokenMomentInView) {
    ADSPlacement& placement = Billboard({0.0f, 1.0f, 10.0f});
    engine::Transform& board = placement.gameObject()->transform();
    RunFor(0.3f);
    board.SetPosition({0.0f, 1.0f, -10.0f});  // out of view for a frame
    RunFor(0.05f);
    board.SetPosition({0.0f, 1.0f, 10.0f});
    // The board has now been in view for 0.65 s in all, but only for 0.35 s since the break. A
    // timer that merely paused while the board was away would have started the ad. The next 0.2 s
    // make it 0.55 s unbroken, past the required 0.5 s.
    RunFor(0.35f);
    EXPECT_FALSE(ad->IsPlaying());
    RunFor(0.2f);
    EXPECT_TRUE(ad->IsPlaying());
}

TEST_F(ADSPlacementTest, BrokenPlacementsWarnAndStayHidden) {
    {
        engine::LogCapture log;
        Billboard({0.0f, 1.0f, 10.0f}, /*withSurface=*/false);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "there is no AnimatedTexture"));
        RunFor(2.0f);
        // Only the post is checked, because this board has no surface for Hidden to read.
        EXPECT_FALSE(post->enabled());
    }
    {
        engine::LogCapture log;
        Billboard({0.0f, 1.0f, 10.0f}, true, /*withTextures=*/false);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "textures is empty"));
        EXPECT_TRUE(RunUntil([&] { return ad->IsPlaying(); }, 2.0f)) << "the ad still plays";
    }
    {
        engine::LogCapture log;
        Billboard({0.0f, 1.0f, 10.0f});
        // The frames are removed after the board was built properly, so the ad's object is
        // switched off and on to make it check them again while the log is being captured.
        ad->frames.clear();
        ad->gameObject()->SetActive(false);
        ad->gameObject()->SetActive(true);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "frames is empty"));
        RunFor(2.0f);
        EXPECT_FALSE(ad->IsPlaying());
    }
}

TEST_F(ADSPlacementTest, TheConsoleSwitchTurnsEveryPlacementOffAndBackOn) {
    engine::GameObject& managerObject = world.CreateGameObject("AdvertisingManager");
    auto* manager = managerObject.AddComponent<AdvertisingManager>();
    ADSPlacement& placement = Billboard({0.0f, 1.0f, 10.0f});
    ASSERT_TRUE(RunUntil([&] { return ad->IsPlaying(); }, 2.0f));

    manager->DisableAllBaner();
    EXPECT_FALSE(placement.gameObject()->activeSelf());
    RunFor(1.0f);
    // Time goes on while the board is off and the count stays at the one ad that had started. It
    // is read before the next Billboard call, which makes ad point to the new board.
    EXPECT_EQ(ad->Impressions(), 1);
    ADSPlacement& later = Billboard({0.0f, 1.0f, 10.0f});
    EXPECT_FALSE(later.gameObject()->activeSelf()) << "a placement made meanwhile stays off";

    manager->EnableAllBaner();
    EXPECT_TRUE(placement.gameObject()->activeSelf());
    EXPECT_TRUE(later.gameObject()->activeSelf());
    EXPECT_FALSE(placement.IsShowing()) << "back on, hidden until its next ad";
}

TEST_F(ADSPlacementTest, WithAdsSwitchedOffPlacementsAndSpawnersStandDownAndNothingPlays) {
    // Changed before the board and the spawner exist, so both meet the setting when they wake and
    // switch their own objects off.
    kit.config.adsEnabled = 0;
    ADSPlacement& placement = Billboard({0.0f, 1.0f, 10.0f});
    EXPECT_FALSE(placement.gameObject()->activeSelf());

    engine::GameObject& spawnerObject = world.CreateGameObject("Spawner");
    auto* spawner = spawnerObject.AddComponent<PlacementSpawner>();
    RunFor(2.0f);
    EXPECT_FALSE(spawnerObject.activeSelf());
    EXPECT_EQ(spawner->Spawned(), nullptr);
    EXPECT_EQ(ad->Impressions(), 0);
}

// Gives the spawners an empty asset database as the current one and a template reduced to a bare
// ADSPlacement. The game's types are registered first so that the component can be found by its
// name in the template's JSON.
class PlacementSpawnerTest : public test::CourseTestWorld {
protected:
    void SetUp() override {
        CourseTestWorld::SetUp();
        RegisterGameTypes();
        // The current database is global, so the earlier one is remembered here and restored in
        // TearDown, before the fixture's own database is destroyed.
        previous_ = engine::AssetDatabase::Current();
        engine::AssetDatabase::SetCurrent(&assets);
    }
    void TearDown() override {
        engine::AssetDatabase::SetCurrent(previous_);
        CourseTestWorld::TearDown();
    }

    engine::AssetDatabase assets;
    engine::Template board{
        "Board", "test", "/templates/0",
        nlohmann::json{{"name", "Board"}, {"components", {{{"type", "ADSPlacement"}}}}}};

private:
    engine::AssetDatabase* previous_ = nullptr;
};

TEST_F(PlacementSpawnerTest, ASpawnerPutsItsPlacementAtTheSpawnPointUnderItselfOnce) {
    engine::GameObject& spawnerObject = world.CreateGameObject("Spawner");
    // Kept inactive until the template and the spawn point are set, so the spawner never wakes
    // half configured.
    spawnerObject.SetActive(false);
    spawnerObject.transform().SetPosition({5.0f, 0.0f, 0.0f});
    engine::GameObject& spot = world.CreateGameObject("Spot", &spawnerObject.transform());
    // The spot differs from the spawner in position and rotation, so a placement made at the
    // spawner's own pose would fail the checks below.
    spot.transform().SetPosition({7.0f, 1.0f, 3.0f});
    spot.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    auto* spawner = spawnerObject.AddComponent<PlacementSpawner>();
    spawner->placementTemplate = &board;
    spawner->spawnPosition = &spot.transform();
    spawnerObject.SetActive(true);
    world.StepFrames(1);

    ASSERT_NE(spawner->Placement(), nullptr);
    engine::Transform& made = spawner->Placement()->gameObject()->transform();
    EXPECT_EQ(made.parent(), &spawnerObject.transform());
    test::ExpectNear(made.position(), {7.0f, 1.0f, 3.0f});
    test::ExpectNear(made.forward(), spot.transform().forward());

    // Waking a second time must not make a second placement, which would bring the count to three
    // children.
    spawnerObject.SetActive(false);
    spawnerObject.SetActive(true);
    world.StepFrames(1);
    EXPECT_EQ(spawnerObject.transform().childCount(), 2u) << "the spot and one placement";
}

TEST_F(PlacementSpawnerTest, ASpawnerWithoutATemplateSaysSoAndMakesNothing) {
    engine::LogCapture log;
    // The object is active from the start and gets no template, so the first frame is enough to
    // bring out the error.
    auto* spawner = world.CreateGameObject("Spawner").AddComponent<PlacementSpawner>();
    world.StepFrames(1);
    EXPECT_EQ(spawner->Spawned(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "placementTemplate is not set"));
}

}  // namespace
