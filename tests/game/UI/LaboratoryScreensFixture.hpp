/*
 * Gives UI tests real templates in a world that advances by fixed frames. The asset database is
 * loaded once per suite and shared, while the kit, world and canvas are made anew for each test.
 * The database and the kit are installed globally, so TearDown has to withdraw them after the
 * world is gone. Tests call Build for a component and RunFor to let time pass.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentReport.hpp"
#include "engine/core/World.hpp"
#include "engine/render/RenderContent.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/GameTypes.hpp"
#include "game/data/ScopedPlayerData.hpp"
#include "game/publisher/LocalOrvelKit.hpp"
#include "game/publisher/Orvel.hpp"
#include "tests/game/support/GameTexts.hpp"

namespace splice::labtest {

// The game's real content (loaded once), a fresh player record and local kit with the game's
// texts, and a world
// with a 1080x1920 interface canvas on a 540x960 screen to build the laboratory's screens in.
class LaboratoryScreensFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    static void SetUpTestSuite() {
        RegisterGameTypes();
        const auto content = std::filesystem::path(SPLICE_SOURCE_DIR) / "content";
        engine::SetRenderContentDirectory(content);
        database = new engine::AssetDatabase();
        engine::ContentReport report;
        database->LoadFolder(content, report);
    }
    static void TearDownTestSuite() {
        // By now each TearDown has put the earlier database back, so the current one no longer
        // points here.
        delete database;
        database = nullptr;
    }

    void SetUp() override {
        previous_ = engine::AssetDatabase::Current();
        engine::AssetDatabase::SetCurrent(database);
        std::string error;
        kit = CreateLocalKit(test::WithGameTexts(), error);
        // A failure here leaves world and canvas null; the test body is skipped but TearDown still
        // runs.
        ASSERT_TRUE(kit) << error;
        kit->changeLanguage(OrvelLanguage::English);
        Orvel::Install(kit.get());
        world = std::make_unique<engine::World>(
            engine::WorldOptions{.seed = 5, .fixedFrameTime = kFrame});
        engine::UiSystem::Of(*world).SetScreenSize({540.0f, 960.0f});
        canvas = &world->CreateGameObject("UI");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
    }
    void TearDown() override {
        // The world goes first, while the kit and database its components may use are still
        // installed.
        world.reset();
        Orvel::Install(nullptr);
        engine::AssetDatabase::SetCurrent(previous_);
    }

    // The template's root component T, built under the canvas.
    template <typename T>
    T* Build(const std::string& templateName) {
        const engine::Template* source = database->FindTemplate(templateName);
        // ASSERT needs a function returning void, so a failure is recorded and null returned.
        EXPECT_NE(source, nullptr) << templateName;
        if (!source) {
            return nullptr;
        }
        engine::GameObject* root = database->Instantiate(*source, *world, &canvas->transform());
        T* component = root ? root->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << templateName;
        return component;
    }
    // Adding 0.5 rounds to the nearest frame: 0.32 / 0.02 + 0.5 is 16.5, cut to 16.
    void RunFor(float seconds) { world->StepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

    static inline engine::AssetDatabase* database = nullptr;
    ScopedPlayerData player;
    std::unique_ptr<LocalOrvelKit> kit;
    std::unique_ptr<engine::World> world;
    engine::GameObject* canvas = nullptr;

private:
    engine::AssetDatabase* previous_ = nullptr;
};

}  // namespace splice::labtest
