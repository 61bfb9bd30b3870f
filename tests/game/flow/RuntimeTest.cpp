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
    hidden.AddComponent<LevelSystem>();
    hidden.SetActive(false);
    GameObject& group = world.CreateGameObject("Systems", &root.transform());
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
