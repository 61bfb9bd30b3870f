/*
 * Builds the world that content tests run in. SetUp lets ContentSuite provide the database, then
 * wires a Database and a MorphSystem from it; tests create dummies through that system, and RunFor
 * moves the world on between their checks.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentReport.hpp"
#include "engine/core/World.hpp"
#include "game/GameTypes.hpp"
#include "game/data/Database.hpp"
#include "game/data/DatabaseCollection.hpp"
#include "game/data/MorphsDatabase.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/MorphData.hpp"
#include "game/dummy/MorphSystem.hpp"
#include "tests/game/support/ContentSuite.hpp"

namespace splice::testing {

// The game's real content folder (loaded once) and a world with its Database and MorphSystem.
class DummyContentFixture : public test::ContentSuite {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        ContentSuite::SetUp();
        morphs = database->Find<MorphsDatabase>("Morphs");
        ASSERT_NE(morphs, nullptr);
        world.CreateGameObject("Database").AddComponent<Database>()->databaseCollection =
            database->Find<DatabaseCollection>("GameDatabase");
        system = world.CreateGameObject("MorphSystem").AddComponent<MorphSystem>();
        system->dummyTemplate = database->FindTemplate("Dummy");
        ASSERT_NE(system->dummyTemplate.Get(), nullptr);
    }

    MorphData& Record(const std::string& name) {
        MorphData* data = database->Find<MorphData>(name);
        EXPECT_NE(data, nullptr) << name;
        return *data;
    }

    // Rounds to the nearest whole frame, so a quotient just under a whole number does not lose
    // one: 0.2 s gives about 6 + 0.5, cut to 6 frames.
    void RunFor(float seconds) { world.StepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // Compares addresses, not names, so the record must be the database's own object, as Record
    // returns it.
    static bool Wears(const Dummy& dummy, const MorphData& record) {
        for (const auto& data : dummy.MorphDatas()) {
            if (data.Get() == &record) {
                return true;
            }
        }
        return false;
    }

    engine::World world{engine::WorldOptions{.seed = 11, .fixedFrameTime = kFrame}};
    MorphsDatabase* morphs = nullptr;
    MorphSystem* system = nullptr;
};

}  // namespace splice::testing
