/*
 * Tests how a level number becomes a running level: a switch value picks a container, the number
 * picks an entry in its list, and the entry's template is instantiated along with its fog and sky.
 * The first two tests call the static selection functions on plain values. The rest use a fixture
 * that loads a small JSON database, and those that build a level run the instantiating routine on
 * a helper component. The game configuration and the current asset database are global, so the
 * fixture puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderSettings.hpp"
#include "game/GameTypes.hpp"
#include "game/data/Database.hpp"
#include "game/data/ScopedPlayerData.hpp"
#include "game/flow/LevelSystem.hpp"
#include "game/publisher/Orvel.hpp"

using namespace engine;
using namespace splice;

namespace {

TEST(LevelSystemIndexTest, TheListPlaysOnceThenLoopsFromTheRepeatStart) {
    struct Case {
        int levelNumber, count, repeatStart, index;
    };
    // Numbers from 1 to count map to number - 1. Past the end the index is (start - 1) + (number -
    // count - 1) % (count - start + 1): level 18 of 10 with start 3 gives 2 + 7 % 8 = 9, and level
    // 19 gives 2 + 8 % 8 = 2. Numbers below 1 give 0, a repeat start outside 1 to count is brought
    // into that range (9 of 4 acts as 4, 0 acts as 1), and an empty list gives -1.
    const Case cases[] = {
        {1, 10, 3, 0},  {10, 10, 3, 9}, {11, 10, 3, 2}, {18, 10, 3, 9}, {19, 10, 3, 2},
        {27, 10, 3, 2}, {4, 3, 1, 0},   {5, 3, 1, 1},   {7, 3, 1, 0},   {4, 3, 3, 2},
        {9, 3, 3, 2},   {1, 1, 1, 0},   {50, 1, 1, 0},  {0, 4, 2, 0},   {-3, 4, 2, 0},
        {5, 4, 9, 3},   {6, 4, 0, 1},   {1, 0, 1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelSystem::LevelIndex(c.levelNumber, c.count, c.repeatStart), c.index)
            << "level " << c.levelNumber << " of " << c.count << ", repeat from " << c.repeatStart;
    }
}

TEST(LevelSystemIndexTest, TheContainerOfTheSwitchVersionElseTheFirst) {
    std::vector<LevelsContainer> containers(3);
    containers[0].version = LevelsContainer::Version::B;
    containers[1].version = LevelsContainer::Version::Fight;
    containers[2].version = LevelsContainer::Version::Fight;
    // With two containers of the same version the earlier one wins. The result points into the
    // vector passed in, so it is valid only while that vector lives.
    EXPECT_EQ(LevelSystem::ChooseContainer(containers, 6), &containers[1]);
    EXPECT_EQ(LevelSystem::ChooseContainer(containers, 1), &containers[0]);
    EXPECT_EQ(LevelSystem::ChooseContainer(containers, 3), &containers[0]);
    EXPECT_EQ(LevelSystem::ChooseContainer(containers, -1), &containers[0]);
    EXPECT_EQ(LevelSystem::ChooseContainer({}, 6), nullptr);
}

// Entries refer to each other by name: container to LevelData to template, and LevelData to
// Material. The containers cover separate cases: version 0 repeats from its second level, version
// 6 sets no repeat start, version 5 leads to a template without a Level, and version 4 is empty.
// No container has version 3, which leaves that value for the fallback case.
const char* kLevels = R"({
  "templates": [
    {"name": "CourseA1", "root": {"name": "CourseA1", "components": [{"type": "Level"}]}},
    {"name": "CourseA2", "root": {"name": "CourseA2", "components": [{"type": "Level"}]}},
    {"name": "Arena", "root": {"name": "Arena",
      "components": [{"type": "Level", "fields": {"levelType": 1}}]}},
    {"name": "NoLevel", "root": {"name": "NoLevel"}}
  ],
  "assets": [
    {"type": "Material", "name": "Dusk", "fields": {"shader": "sky"}},
    {"type": "LevelData", "name": "A1", "fields": {"levelTemplate": "CourseA1",
                                                    "colorFog": "#336699", "skybox": "Dusk"}},
    {"type": "LevelData", "name": "A2", "fields": {"levelTemplate": "CourseA2"}},
    {"type": "LevelData", "name": "F1", "fields": {"levelTemplate": "Arena",
                                                    "colorFog": "#ff0000"}},
    {"type": "LevelData", "name": "Broken", "fields": {"levelTemplate": "NoLevel"}},
    {"type": "LevelsDatabase", "name": "Levels", "fields": {"datas": [
      {"version": 0, "repeatStartLevelNumber": 2, "levels": ["A1", "A2", "F1"]},
      {"version": 6, "levels": ["F1", "A1"]},
      {"version": 5, "levels": ["Broken"]},
      {"version": 4, "levels": []}
    ]}},
    {"type": "DatabaseCollection", "name": "Collection", "fields": {"databases": ["Levels"]}}
  ]
})";

class LevelSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Types are registered before the document that names them is loaded, and references are
        // resolved once the whole document is in.
        RegisterGameTypes();
        previous_ = AssetDatabase::Current();
        AssetDatabase::SetCurrent(&database);
        database.LoadDocument(nlohmann::json::parse(kLevels), "levels.json", report);
        database.ResolveAssets(report);
        ASSERT_TRUE(report.ok()) << report.errors()[0].ToString();
        world.CreateGameObject("Database").AddComponent<Database>()->databaseCollection =
            database.Find<DatabaseCollection>("Collection");
        GameObject& host = world.CreateGameObject("LevelSystem");
        levels = host.AddComponent<LevelSystem>();
        runner = host.AddComponent<Component>();
    }
    void TearDown() override {
        Orvel::gameConfig() = OrvelGameConfig{};
        AssetDatabase::SetCurrent(previous_);
    }

    void PlayLevel(int levelNumber, int containerVersion) {
        // Nothing is loaded here: this sets the two inputs from which the current definition is
        // worked out on the next query.
        player.data().level.SetValue(levelNumber);
        Orvel::gameConfig().levelsContainer = containerVersion;
    }
    std::string CurrentName() {
        LevelData* data = levels->CurrentLevelData();
        return data ? data->name() : "(none)";
    }

    AssetDatabase database;
    ContentReport report;
    ScopedPlayerData player;
    World world{WorldOptions{.seed = 1, .fixedFrameTime = 0.1f}};
    LevelSystem* levels = nullptr;
    Component* runner = nullptr;

private:
    AssetDatabase* previous_ = nullptr;
};

TEST_F(LevelSystemTest, TheSwitchPicksTheContainerAndTheStoredLevelTheDefinition) {
    EXPECT_EQ(levels->LevelsContainers().size(), 4u);
    EXPECT_EQ(levels->LevelsContainer()->version, LevelsContainer::Version::Fight)
        << "the default switch value 6";
    EXPECT_EQ(CurrentName(), "F1");
    PlayLevel(2, 6);
    EXPECT_EQ(CurrentName(), "A1");
    PlayLevel(3, 6);
    EXPECT_EQ(CurrentName(), "F1") << "repeat start 1: the whole list loops";

    PlayLevel(3, 0);
    EXPECT_EQ(CurrentName(), "F1");
    // Container 0 has three levels and repeat start 2: level 4 gives 1 + 0 % 2 = 1 (A2), and level
    // 5 below gives 1 + 1 % 2 = 2 (F1).
    PlayLevel(4, 0);
    EXPECT_EQ(CurrentName(), "A2") << "past the end: from the repeat start";
    PlayLevel(5, 3);
    EXPECT_EQ(levels->LevelsContainer()->version, LevelsContainer::Version::A)
        << "no container of version D: the first";
    EXPECT_EQ(CurrentName(), "F1");
}

TEST_F(LevelSystemTest, AnEmptyContainerGivesNoDefinitionAndSaysSo) {
    PlayLevel(1, 4);
    LogCapture log;
    EXPECT_EQ(levels->CurrentLevelData(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no level"));
}

TEST_F(LevelSystemTest, InstantiatingBuildsTheLevelAndReleasesThePreviousOne) {
    PlayLevel(2, 6);
    runner->StartRoutine(levels->InstantiateLevel(2));
    // The level is readable without stepping a frame, so the routine must create it before its
    // first wait.
    Level* first = levels->CurrentLevel();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "CourseA1");
    EXPECT_EQ(first->LevelType(), LevelType::Runner);
    world.StepFrames(2);

    // A Ref tests false once its object is destroyed, whereas the raw first pointer would dangle.
    Ref<GameObject> firstObject = first->gameObject();
    PlayLevel(1, 6);
    runner->StartRoutine(levels->InstantiateLevel(1));
    ASSERT_NE(levels->CurrentLevel(), nullptr);
    EXPECT_EQ(levels->CurrentLevel()->LevelType(), LevelType::Fight);
    world.StepFrames(1);
    EXPECT_FALSE(firstObject) << "the previous level is destroyed at the end of the frame";
    EXPECT_EQ(world.FindObjectsOfType<Level>().size(), 1u);

    levels->ReleaseCurrentLevel();
    EXPECT_EQ(levels->CurrentLevel(), nullptr);
    world.StepFrames(1);
    EXPECT_TRUE(world.FindObjectsOfType<Level>().empty());
    levels->ReleaseCurrentLevel();  // nothing to release: no effect
}

TEST_F(LevelSystemTest, TheLoadedLevelsFogAndSkyReachTheRenderSettings) {
    EXPECT_EQ(RenderSettings::Find(world), nullptr);
    PlayLevel(2, 6);
    runner->StartRoutine(levels->InstantiateLevel(2));
    RenderSettings* settings = RenderSettings::Find(world);
    ASSERT_NE(settings, nullptr) << "made for the level when the scene has none";
    EXPECT_TRUE(settings->fog);
    // The comparison is exact: each hex pair of #336699 is divided by 255 as a float, and alpha is
    // 1 because the text gives none.
    EXPECT_EQ(settings->fogColor, glm::vec4(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1.0f));
    EXPECT_EQ(settings->skybox.Get(), database.Find<Material>("Dusk"));
    world.StepFrames(2);

    // The next level replaces both, in the scene's own settings; no sky gives the default.
    PlayLevel(1, 6);
    runner->StartRoutine(levels->InstantiateLevel(1));
    EXPECT_EQ(RenderSettings::Find(world), settings);
    EXPECT_EQ(settings->fogColor, glm::vec4(1, 0, 0, 1));
    // F1 names no skybox, so the Dusk material of the earlier level has to be cleared rather than
    // left in place.
    EXPECT_EQ(settings->skybox.Get(), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<RenderSettings>().size(), 1u);
}

TEST_F(LevelSystemTest, TheSceneOwnRenderSettingsAreUsed) {
    // Made before the level is loaded, so loading finds these settings and writes into them
    // instead of making a second object.
    RenderSettings* authored = world.CreateGameObject("Look").AddComponent<RenderSettings>();
    authored->fogStartDistance = 4.0f;
    PlayLevel(2, 6);
    runner->StartRoutine(levels->InstantiateLevel(2));
    EXPECT_EQ(RenderSettings::Find(world), authored);
    EXPECT_EQ(authored->skybox.Get(), database.Find<Material>("Dusk"));
    EXPECT_FLOAT_EQ(authored->fogStartDistance, 4.0f) << "the distances stay the scene's";
}

TEST_F(LevelSystemTest, ATemplateWithoutALevelIsReportedAndNotKept) {
    PlayLevel(1, 5);
    LogCapture log;
    runner->StartRoutine(levels->InstantiateLevel(1));
    EXPECT_EQ(levels->CurrentLevel(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the root of level template 'NoLevel' has no Level"));
    // The object built from a template without a Level goes with this frame, so a failed load
    // leaves nothing in the scene.
    world.StepFrames(1);
    EXPECT_EQ(world.Find("NoLevel"), nullptr);
}

TEST_F(LevelSystemTest, TheContainersAreFetchedAgainWhenMissing) {
    GameObject& early = world.CreateGameObject("early");
    // The collection is taken away before the new LevelSystem is created, so it starts without
    // containers. An empty result must not be kept, or the query after the collection returns
    // would still find none.
    Database::Instance()->databaseCollection = nullptr;
    auto* orphan = early.AddComponent<LevelSystem>();
    EXPECT_TRUE(orphan->LevelsContainers().empty());
    EXPECT_EQ(orphan->LevelsContainer(), nullptr);
    Database::Instance()->databaseCollection = database.Find<DatabaseCollection>("Collection");
    EXPECT_EQ(orphan->LevelsContainers().size(), 4u);
}

}  // namespace
