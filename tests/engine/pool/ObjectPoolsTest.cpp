/*
 * Checks how pools of template copies hand out, take back, recycle and replace their objects, and
 * that spawning from a warm pool makes no heap allocation. The fixture loads a template and a pool
 * asset from inline JSON into its own database and makes that one current, so a pool can be found
 * by name alone. The global new and delete are replaced for the whole program, but allocations are
 * counted only while a flag is set, which the last test does around its pool calls.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/TypeRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/pool/ObjectPoolAsset.hpp"
#include "engine/pool/ObjectPools.hpp"

// Counts heap allocations while `countAllocations` is set (the steady-state spawn test). The
// replacements pair malloc with free on purpose, which GCC cannot see across the overloads.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<bool> countAllocations{false};
std::atomic<int> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (countAllocations) {
        ++allocations;
    }
    // malloc(0) may return null, which would look like running out of memory here, so an empty
    // request asks for one byte.
    if (void* memory = std::malloc(size ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwarding to the single-object form counts an array allocation once and keeps its bad_alloc
    // behaviour.
    return operator new(size);
}
// The nothrow forms too (std::stable_sort uses them), so every new pairs with the delete below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (countAllocations) {
        ++allocations;
    }
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

using namespace engine;

namespace {

struct EnableCounter : Component {
    int enables = 0;
    int disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

class ObjectPoolsTest : public ::testing::Test {
protected:
    // Both types must be registered before SetUp loads the document, because the JSON refers to
    // them by these names.
    static void SetUpTestSuite() {
        TypeRegistry::Global().RegisterAsset<ObjectPoolAsset>("ObjectPool");
        TypeRegistry::Global().RegisterComponent<EnableCounter>("EnableCounter");
    }

    void SetUp() override {
        // The current database is global and this one dies with the fixture, so the old pointer is
        // kept for TearDown to put back.
        previous_ = AssetDatabase::Current();
        AssetDatabase::SetCurrent(&database);
        database.LoadDocument(nlohmann::json::parse(R"({
          "templates": [{"name": "Splash", "root": {"name": "splash",
                         "components": [{"type": "EnableCounter"}]}}],
          "assets": [{"type": "ObjectPool", "name": "SplashPool",
                      "fields": {"template": "Splash", "size": 2}}]
        })"),
                              "pools.json", report);
        // The report is checked only after resolving, so errors from loading and from resolving
        // both stop the test.
        database.ResolveAssets(report);
        ASSERT_TRUE(report.ok());
        splash = database.FindTemplate("Splash");
    }
    void TearDown() override { AssetDatabase::SetCurrent(previous_); }

    AssetDatabase database;
    ContentReport report;
    World world;
    const Template* splash = nullptr;
    // Members are initialised in declaration order, so this has to stay below `world`.
    ObjectPools& pools = ObjectPools::Of(world);

private:
    AssetDatabase* previous_ = nullptr;
};

TEST_F(ObjectPoolsTest, PrewarmedCopiesAreHandedOutInTurnAtThePose) {
    ASSERT_TRUE(pools.CreatePool("Fx", *splash, 3));
    EXPECT_EQ(pools.Size("Fx"), 3);
    EXPECT_EQ(pools.ActiveCount("Fx"), 0);

    std::set<GameObject*> seen;
    for (int i = 0; i < 3; ++i) {
        GameObject* copy = pools.Spawn("Fx", glm::vec3(i, 2, 0));
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->activeInHierarchy());
        EXPECT_FLOAT_EQ(copy->transform().position().x, static_cast<float>(i));
        seen.insert(copy);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(pools.ActiveCount("Fx"), 3);
    EXPECT_EQ(pools.RecycledCount("Fx"), 0);
    // The object that holds the pools sits in the persistent scene, not in an ordinary one.
    EXPECT_EQ(world.Find("[ObjectPools]")->scene(), &world.persistentScene());
}

TEST_F(ObjectPoolsTest, AFullPoolTakesBackTheOldestCopyOrGrows) {
    ASSERT_TRUE(pools.CreatePool("Ring", *splash, 2));
    GameObject* first = pools.Spawn("Ring", {});
    GameObject* second = pools.Spawn("Ring", {});
    auto* counter = first->GetComponent<EnableCounter>();
    // The count is taken as a baseline because making the pool may already have disabled the copy.
    const int disablesBefore = counter->disables;

    // Both copies are active, so the third spawn has to reuse one. It takes `first`, which thereby
    // becomes the newest, so the fourth takes `second`: two recycled, size still 2.
    EXPECT_EQ(pools.Spawn("Ring", {}), first) << "the copy handed out longest ago";
    EXPECT_EQ(counter->disables, disablesBefore + 1) << "deactivated before it is reused";
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(pools.Spawn("Ring", {}), second);
    EXPECT_EQ(pools.RecycledCount("Ring"), 2);
    EXPECT_EQ(pools.Size("Ring"), 2);

    ASSERT_TRUE(pools.CreatePool("Growing", *splash, 1, /*canGrow=*/true));
    GameObject* a = pools.Spawn("Growing", {});
    // The pool of one is already full here. With canGrow it adds a second copy instead of taking
    // `a` back, so the size becomes 2 and nothing counts as recycled.
    GameObject* b = pools.Spawn("Growing", {});
    EXPECT_NE(a, b);
    EXPECT_EQ(pools.Size("Growing"), 2);
    EXPECT_EQ(pools.RecycledCount("Growing"), 0);
}

TEST_F(ObjectPoolsTest, DespawnedAndSelfDeactivatedCopiesAreFreeAgain) {
    ASSERT_TRUE(pools.CreatePool("Fx", *splash, 2));
    GameObject* first = pools.Spawn("Fx", {});
    GameObject* second = pools.Spawn("Fx", {});
    GameObject& other = world.CreateGameObject("other");
    first->transform().SetParent(&other.transform());

    // Despawning undoes the move made above as well as deactivating, so a copy carried off by
    // another object returns to its pool.
    EXPECT_TRUE(pools.Despawn(*first));
    EXPECT_FALSE(first->activeSelf());
    EXPECT_NE(first->transform().parent(), &other.transform()) << "back below its pool";
    EXPECT_FALSE(pools.Despawn(other)) << "not a pooled object";
    EXPECT_TRUE(other.activeSelf());

    second->SetActive(false);  // e.g. an effect that disables itself when done
    // Neither copy is active now, one through Despawn and one by its own doing. Both are handed
    // out again in turn without counting as recycled.
    EXPECT_EQ(pools.Spawn("Fx", {}), first);
    EXPECT_EQ(pools.Spawn("Fx", {}), second);
    EXPECT_EQ(pools.RecycledCount("Fx"), 0);
}

TEST_F(ObjectPoolsTest, PoolsComeFromContentByNameAndUnknownNamesFail) {
    // No CreatePool call comes first: spawning by an asset's name makes the pool on demand.
    GameObject* copy = pools.Spawn("SplashPool", glm::vec3(0, 1, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(pools.Size("SplashPool"), 2) << "made with the asset's size";

    const auto* asset = database.Find<ObjectPoolAsset>("SplashPool");
    EXPECT_NE(pools.Spawn(*asset, {}), nullptr);

    LogCapture log;
    EXPECT_EQ(pools.Spawn("Nope", {}), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "There is no pool named 'Nope'"));
    // The spawn above already made a pool of this name, so creating it again must fail and say so.
    EXPECT_FALSE(pools.CreatePool("SplashPool", *splash, 1));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Pool 'SplashPool' exists already"));
}

TEST_F(ObjectPoolsTest, ACopyDestroyedFromOutsideIsMadeAgain) {
    ASSERT_TRUE(pools.CreatePool("Fx", *splash, 1));
    GameObject* copy = pools.Spawn("Fx", {});
    // This destroys the pool's only copy behind its back. The next spawn must notice and make a
    // new one rather than return the dead pointer.
    world.DestroyImmediate(*copy);
    GameObject* again = pools.Spawn("Fx", {});
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_TRUE(pools.IsPooled(*again));
}

TEST_F(ObjectPoolsTest, SpawningFromAWarmPoolDoesNotAllocate) {
    // Longer than any short-string buffer, so a name copied on the way would show.
    constexpr const char* kLongName = "SplashEffectsOfTheLaboratoryFlasks";
    ASSERT_TRUE(pools.CreatePool(kLongName, *splash, 4));
    // Eight spawns over four copies go round twice, so each copy has been recycled once and
    // whatever is set up on first use exists before counting starts.
    for (int i = 0; i < 8; ++i) {  // every copy through a full enable/disable cycle once
        pools.Spawn(kLongName, {});
        world.StepFrames(1);
    }
    allocations = 0;
    for (int frame = 0; frame < 50; ++frame) {  // a few spawns a frame, as effects come
        // Counting covers only the three pool calls, as stepping the world may allocate. All four
        // copies are active after the warm-up, so the first counted spawn also takes the recycling
        // path.
        countAllocations = true;
        GameObject* copy = pools.Spawn(kLongName, glm::vec3(static_cast<float>(frame), 0, 0));
        pools.Spawn(kLongName, {});
        pools.Despawn(*copy);
        countAllocations = false;
        world.StepFrames(1);
    }
    EXPECT_EQ(allocations, 0);
}

}  // namespace
