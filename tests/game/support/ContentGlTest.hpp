#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentReport.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/RenderContent.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/GameTypes.hpp"
#include "game/UI/ContentFonts.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/publisher/LocalOrvelKit.hpp"
#include "game/publisher/Orvel.hpp"
#include "tests/engine/render/GlTestWindow.hpp"
#include "tests/game/support/GameTexts.hpp"

namespace splice::test {

// A fixture for tests that draw the game's authored content offscreen. SetUp makes a hidden test
// window (or skips the test where no GL context can be made), registers the game's types, loads
// content/ into `assets` and installs it as the current asset database, then makes a world with
// the given seed and fixed frame time and a GL renderer on it, with a local kit that answers in
// the game's English texts installed. TearDown drops the world before uninstalling the kit and
// putting the previous asset database back.
//
// A derived SetUp calls ContentGlTest::SetUp() first and returns when Ready() is false (skipped,
// or the renderer could not be made); a derived TearDown releases what it attached to the world,
// resets it, undoes its own installs and ends with ContentGlTest::TearDown().
class ContentGlTest : public ::testing::Test {
protected:
    explicit ContentGlTest(float frameTime, std::uint64_t seed = 3)
        : frameTime_(frameTime), seed_(seed) {}

    void SetUp() override {
        std::string error;
        window = engine::test::MakeTestWindow(error);
        if (!window) {
            GTEST_SKIP() << "no GL context here: " << error;
        }
        RegisterGameTypes();
        const auto content = std::filesystem::path(SPLICE_SOURCE_DIR) / "content";
        engine::SetRenderContentDirectory(content);
        UseContentFonts(content);
        engine::ContentReport report;
        assets.LoadFolder(content, report);
        previous = engine::AssetDatabase::Current();
        engine::AssetDatabase::SetCurrent(&assets);
        texts = std::make_unique<LocalOrvelKit>(WithGameTexts({.ads = LocalAdsMode::Reward}));
        texts->changeLanguage(OrvelLanguage::English);
        Orvel::Install(texts.get());
        MakeWorld();
    }
    void TearDown() override {
        world.reset();
        Orvel::Install(nullptr);
        engine::AssetDatabase::SetCurrent(previous);
    }

    // Replaces the world with a fresh one (same seed and frame time) rendering into the window.
    void MakeWorld() {
        renderer = nullptr;
        world = std::make_unique<engine::World>(
            engine::WorldOptions{.seed = seed_, .fixedFrameTime = frameTime_});
        std::string error;
        std::unique_ptr<engine::Renderer> made =
            engine::Renderer::Create(*world, window.get(), error);
        ASSERT_TRUE(made) << error;
        renderer = &world->AddSystem(std::move(made));
    }

    // True once SetUp has made the world and its renderer.
    bool Ready() const { return renderer != nullptr; }

    // The game's interface root: a canvas that routes taps and carries the screen manager.
    engine::GameObject& MakeScreensCanvas() {
        engine::GameObject& made = world->CreateGameObject("UI");
        made.AddComponent<engine::RectTransform>();
        made.AddComponent<engine::Canvas>();
        made.AddComponent<engine::GraphicRaycaster>();
        made.AddComponent<splice::UIScreens>();
        return made;
    }

    // Saves the current frame as a PNG at `path` and checks that it holds a real picture.
    void SavePicture(const std::string& path, std::uintmax_t minBytes) {
        std::string error;
        ASSERT_TRUE(engine::SaveScreenshot(*world, path, error)) << error;
        EXPECT_GT(std::filesystem::file_size(path), minBytes) << path;
    }

    // The window is declared first so it outlives the world and its renderer.
    std::unique_ptr<engine::Window> window;
    engine::AssetDatabase assets;
    engine::AssetDatabase* previous = nullptr;
    // The kit until a test installs its own: ads granted at once, the game's texts in English.
    std::unique_ptr<LocalOrvelKit> texts;
    std::unique_ptr<engine::World> world;
    engine::Renderer* renderer = nullptr;

private:
    float frameTime_;
    std::uint64_t seed_;
};

}  // namespace splice::test
