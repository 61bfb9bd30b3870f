/*
 * Checks how the runtime root finds its systems when it becomes active, and what its launch, win,
 * lose and laboratory-switch calls do. Both parts build the tree under an inactive root and
 * activate it at the end, so set-up sees the finished tree. The launch tests replace the runner
 * phase command with a counting one and read the results from the local kit's call list, the
 * captured log and the stored player data.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "game/flow/Runtime.hpp"

using namespace engine;
using namespace splice;

namespace {

TEST(RuntimeTest, SetUpFindsTheSystemsAmongItsActiveChildrenWhileTheSceneActivates) {
    World world;
    GameObject& root = world.CreateGameObject("Runtime");
    root.SetActive(false);  // built first, activated as a whole, as a scene loads
    GameObject& hidden = world.CreateGameObject("Hidden", &root.transform());
    // Created ahead of the active LevelSystem, so a search that ignored the active state could
    // return this one first.
    hidden.AddComponent<LevelSystem>();
    hidden.SetActive(false);
    GameObject& group = world.CreateGameObject("Systems", &root.transform());
    // Placed two levels below the root, so looking at direct children alone would not find it.
    GameObject& levels = world.CreateGameObject("LevelSystem", &group.transform());
    auto* levelSystem = levels.AddComponent<LevelSystem>();
    GameObject& laboratory = world.CreateGameObject("Laboratory", &root.transform());
    auto* lab = laboratory.AddComponent<Laboratory>();
    auto* runtime = root.AddComponent<Runtime>();
    root.SetActive(true);

    EXPECT_EQ(Runtime::Instance(), runtime);
    EXPECT_EQ(runtime->LevelSystem(), levelSystem) << "the inactive one is passed over";
    EXPECT_EQ(runtime->Laboratory(), lab);
    EXPECT_EQ(runtime->GetSystem<Runtime>(), nullptr) << "the root itself is not a child";
    EXPECT_EQ(runtime->chunkNumber, 0);
}

}  // namespace

#include "engine/core/Log.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/ScopedPlayerData.hpp"
#include "game/flow/CommandInvoker.hpp"
#include "game/flow/ICommand.hpp"
#include "game/flow/LaunchRunnerCommand.hpp"
#include "game/publisher/LocalOrvelKit.hpp"
#include "game/publisher/Orvel.hpp"

namespace {

// The runner phase command, counting its launches instead of loading a level.
struct CountingRunnerCommand : splice::LaunchRunnerCommand {
    int executed = 0;
    void Execute(Object* /*invoker*/) override {
        ++executed;
        gameObject()->SetActive(true);
    }
    void UpdateState() override {}
    void Stop() override { gameObject()->SetActive(false); }
};

class RuntimeLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        LocalKitSettings settings;
        settings.ads = LocalAdsMode::Reward;
        kit = CreateLocalKit(settings, error);
        ASSERT_TRUE(kit) << error;
        Orvel::Install(kit.get());
        GameObject& root = world.CreateGameObject("Runtime");
        root.SetActive(false);
        GameObject& invokerObject = world.CreateGameObject("CommandInvoker", &root.transform());
        GameObject& runnerObject = world.CreateGameObject("Runner", &invokerObject.transform());
        runner = runnerObject.AddComponent<CountingRunnerCommand>();
        invokerObject.AddComponent<CommandInvoker>();
        // LabProperty is created first, which makes it the laboratory that set-up finds; the
        // switch test relies on that order.
        GameObject& labA = world.CreateGameObject("LabProperty", &root.transform());
        GameObject& labB = world.CreateGameObject("LabDefault", &root.transform());
        runtime = root.AddComponent<Runtime>();
        // Both variants are assigned while the root is inactive, so they are in place before
        // Runtime awakes.
        runtime->laboratoryProperty = labA.AddComponent<Laboratory>();
        runtime->laboratoryDefault = labB.AddComponent<Laboratory>();
        root.SetActive(true);
    }
    void TearDown() override { Orvel::Install(nullptr); }

    std::vector<std::string> Calls() const {
        return {kit->analytics().lines().begin(), kit->analytics().lines().end()};
    }

    ScopedPlayerData playerData;
    std::unique_ptr<LocalOrvelKit> kit;
    // Destroyed before the kit and the player data because it is declared after them.
    World world;
    Runtime* runtime = nullptr;
    CountingRunnerCommand* runner = nullptr;
};

TEST_F(RuntimeLaunchTest, LaunchesReportToTheKitAndAMissingPhaseCommandIsLoggedNotFatal) {
    // Capturing starts before the first frame, because the missing LaunchLaboratoryCommand is
    // logged during it.
    LogCapture log;
    world.StepFrames(1);  // Runtime starts: the laboratory launch
    runtime->LaunchGameRunner();
    runtime->LaunchGameRunner();
    runtime->WinLevel();
    runtime->LoseLevel();
    // The whole list is compared, so an extra, lost or reordered call fails. The level start is
    // reported once although the runner is launched twice, while each launch takes the next chunk
    // number.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           R"({"call":"trackLevelStarted","level":1})",
                           R"({"call":"trackChunkStarted","name":"runer_started","number":1})",
                           R"({"call":"trackChunkStarted","name":"runer_started","number":2})",
                           R"({"call":"trackChunkCompleted"})",
                           R"({"call":"trackChunkFailed"})",
                           R"({"call":"trackLevelFailed","level":1,"score":0})",
                       }));
    // Both launches reached the subclass, so a command can be found through its
    // LaunchRunnerCommand base.
    EXPECT_EQ(runner->executed, 2);
    EXPECT_EQ(PlayerData::Instance().levelCompleted.Value(), 1) << "the finish is stored at once";
    EXPECT_EQ(runtime->chunkNumber, 2);
    for (const char* missing : {"LaunchLaboratoryCommand", "WinCommand", "LoseCommand"}) {
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, std::string("Coomand of type ") + missing +
                                              " is not registered. Please create a new one in "
                                              "CommandInvoker."))
            << missing;
    }
}

TEST_F(RuntimeLaunchTest, SwitchLaboratoryTogglesBetweenTheTwoVariants) {
    // Set-up found the first active laboratory: the property variant.
    ASSERT_EQ(runtime->Laboratory(), runtime->laboratoryProperty.Get());
    // Each switch turns off the variant it leaves, so the checks look at the object that is no
    // longer current.
    runtime->SwitchLaboratory();
    EXPECT_EQ(runtime->Laboratory(), runtime->laboratoryDefault.Get());
    EXPECT_FALSE(runtime->laboratoryProperty->gameObject()->activeSelf());
    runtime->SwitchLaboratory();
    EXPECT_EQ(runtime->Laboratory(), runtime->laboratoryProperty.Get());
    EXPECT_FALSE(runtime->laboratoryDefault->gameObject()->activeSelf());
}

}  // namespace
