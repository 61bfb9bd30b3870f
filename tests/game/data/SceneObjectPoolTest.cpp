/*
 * Checks the scene's object pool, which builds its copies up front, hands them out in a ring and
 * takes them back, together with the effects that return themselves. Each test gets its own
 * template database and a world with a fixed frame time, and MakePool sets up a pool in that
 * world. SceneObjectPool is reached through static calls that find the pool by themselves. PoolFx
 * closes the loop: when its particle system stops, it detaches the effect and gives it back, both
 * to this pool and to the world's named pools.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/TypeRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/pool/ObjectPools.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RegisterRenderTypes.hpp"
#include "game/data/PoolFx.hpp"
#include "game/data/SceneObjectPool.hpp"

using namespace engine;
using namespace splice;

namespace {

// Makes deactivation countable, so a test can tell a copy that was given back and handed out again
// from one that simply stayed active.
struct DisableCounter : Component {
    int disables = 0;
    void OnDisable() override { ++disables; }
};

class SceneObjectPoolTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The registry is global, so this runs once for the suite. The type names have to be known
        // before LoadDocument meets them in the templates.
        TypeRegistry::Global().RegisterComponent<DisableCounter>("PoolTestDisableCounter");
        RegisterRenderTypes();
        TypeRegistry::Global().RegisterComponent<PoolFx>("PoolFx");
    }

    void SetUp() override {
        // The current database is a global pointer. The old one is remembered and restored in
        // TearDown, so it doesn't point at this fixture's member after the test.
        previous_ = AssetDatabase::Current();
        AssetDatabase::SetCurrent(&database);
        // Splash must be played by hand and its particles live 0.45 s; Sparkle starts by itself
        // and its particles live 0.15 s. Both emit a single burst and stop emitting after 0.2 s.
        // The frame counts in the tests below rest on these times.
        database.LoadDocument(nlohmann::json::parse(R"({"templates": [
            {"name": "Spark", "root": {"name": "Spark",
             "components": [{"type": "PoolTestDisableCounter"}]}},
            {"name": "Splash", "root": {"name": "Splash",
             "components": [
               {"type": "ParticleSystem", "fields": {
                 "duration": 0.2, "looping": false, "playOnAwake": false, "stopAction": 1,
                 "rateOverTime": 0, "startLifetime": 0.45, "bursts": [{"time": 0, "count": 4}]}},
               {"type": "PoolFx"}]}},
            {"name": "Sparkle", "root": {"name": "Sparkle",
             "components": [
               {"type": "ParticleSystem", "fields": {
                 "duration": 0.2, "looping": false, "rateOverTime": 0, "startLifetime": 0.15,
                 "bursts": [{"time": 0, "count": 2}]}},
               {"type": "PoolFx"}]}},
            {"name": "Loose", "root": {"name": "Loose"}}
        ]})"),
                              "pool.json", report);
        ASSERT_TRUE(report.ok());
        spark = database.FindTemplate("Spark");
        splash = database.FindTemplate("Splash");
    }
    void TearDown() override { AssetDatabase::SetCurrent(previous_); }

    // A pool in the scene with one cache per (template, size), set up as the scene loads.
    SceneObjectPool& MakePool(std::vector<std::pair<const Template*, int>> caches) {
        GameObject& holder = world.CreateGameObject("Pool");
        // The holder is inactive while the caches are filled in, so the pool first wakes with its
        // complete list. Added to an active object, it would start before any cache was there.
        holder.SetActive(false);
        auto* pool = holder.AddComponent<SceneObjectPool>();
        for (auto [source, size] : caches) {
            SceneObjectPool::ObjectCache cache;
            cache.prefab = const_cast<Template*>(source);
            cache.cacheSize = size;
            pool->caches.push_back(cache);
        }
        holder.SetActive(true);
        return *pool;
    }

    AssetDatabase database;
    ContentReport report;
    // Each frame lasts 0.1 s, so StepFrames(3) advances the world by 0.3 s.
    World world{WorldOptions{.seed = 1, .fixedFrameTime = 0.1f}};
    const Template* spark = nullptr;
    const Template* splash = nullptr;

private:
    AssetDatabase* previous_ = nullptr;
};

TEST_F(SceneObjectPoolTest, CopiesAreMadeInactiveBelowFxWithTheirIndex) {
    SceneObjectPool& pool = MakePool({{spark, 3}});
    EXPECT_EQ(SceneObjectPool::Pool(), &pool);
    GameObject* fx = world.Find("Fx");
    ASSERT_NE(fx, nullptr);
    ASSERT_EQ(fx->ChildCount(), 3u);
    EXPECT_EQ(fx->Child(2)->name(), "Spark2");
    EXPECT_FALSE(fx->Child(0)->activeSelf());
    EXPECT_EQ(pool.caches[0].name(), "Spark");
    EXPECT_TRUE(SceneObjectPool::ChecNameTemplate("Spark"));
    EXPECT_FALSE(SceneObjectPool::ChecNameTemplate("Splash"));
}

TEST_F(SceneObjectPoolTest, CopiesAreHandedOutInTurnSkippingThoseInUse) {
    SceneObjectPool& pool = MakePool({{spark, 3}});
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    GameObject* first = SceneObjectPool::SpawnByRef(*spark, glm::vec3(1, 2, 3), turned);
    GameObject* second = SceneObjectPool::SpawnByName("Spark", glm::vec3(4, 0, 0));
    EXPECT_EQ(first->name(), "Spark0");
    EXPECT_EQ(second->name(), "Spark1");
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FLOAT_EQ(first->transform().position().z, 3.0f);
    EXPECT_NEAR(first->transform().eulerAngles().y, 90.0f, 1e-3);
    EXPECT_TRUE(pool.IsHandedOut(*first));

    SceneObjectPool::Unspawn(*first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(pool.IsHandedOut(*first));
    // The search continues after the copy handed out last, not at the first free one: Spark0 is
    // free again, but Spark2 comes next. Only then does the ring wrap round to Spark0, while
    // Spark1 is still in use.
    EXPECT_EQ(SceneObjectPool::SpawnByName("Spark", {})->name(), "Spark2") << "the ring goes on";
    EXPECT_EQ(SceneObjectPool::SpawnByName("Spark", {}), first) << "then comes round again";
}

TEST_F(SceneObjectPoolTest, AFullCacheWarnsOnceAndReusesTheLastCopyLookedAt) {
    MakePool({{spark, 3}});
    GameObject* copies[3];
    for (auto& copy : copies) {
        copy = SceneObjectPool::SpawnByRef(*spark, {}, glm::quat(1, 0, 0, 0));
    }
    auto* counter = copies[2]->GetComponent<DisableCounter>();
    // Taken as a baseline, because the copy may already have been disabled while the pool was
    // being set up.
    const int disables = counter->disables;

    // Starts after the cache has been used up, so the one warning counted belongs to the fourth
    // spawn.
    LogCapture log;
    GameObject* fourth = SceneObjectPool::SpawnByRef(*spark, {}, glm::quat(1, 0, 0, 0));
    // The search passes copies 0, 1 and 2, finds all of them in use and takes the one it ended on.
    EXPECT_EQ(fourth, copies[2]);
    EXPECT_EQ(counter->disables, disables + 1) << "given back before it is handed out again";
    EXPECT_TRUE(fourth->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Spawn of Spark exceeds cache size of 3! Reusing already active "
                             "object."));
}

TEST_F(SceneObjectPoolTest, TheLastCacheOfATemplateOrNameIsUsed) {
    // Two caches share a template. Lookup by name and by template both lead to the second one, so
    // the two spawns draw its copies 0 and 1 in turn.
    SceneObjectPool& pool = MakePool({{spark, 1}, {spark, 2}});
    GameObject* copy = SceneObjectPool::SpawnByName("Spark", {});
    EXPECT_EQ(copy, pool.caches[1].objects[0].Get());
    EXPECT_EQ(SceneObjectPool::SpawnByRef(*spark, {}, glm::quat(1, 0, 0, 0)),
              pool.caches[1].objects[1].Get());
}

TEST_F(SceneObjectPoolTest, UnknownTemplatesAreBuiltAndUnknownNamesFail) {
    MakePool({{spark, 1}});
    const Template& loose = *database.FindTemplate("Loose");
    // A template without a cache is still built, below the pool's "Fx" object, but the new object
    // doesn't become one of the pool's copies.
    GameObject* built =
        SceneObjectPool::SpawnByRef(loose, glm::vec3(0, 5, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->transform().parent(), &world.Find("Fx")->transform());
    EXPECT_FLOAT_EQ(built->transform().position().y, 5.0f);

    LogCapture log;
    // The name is looked up among the caches only. "Loose" exists in the asset database, yet
    // spawning it by name logs an error and returns null.
    EXPECT_EQ(SceneObjectPool::SpawnByName("Loose", {}), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "There is no Loose in chashe. Please check it!"));

    GameObject& stranger = world.CreateGameObject("stranger");
    // Unspawn ignores objects the pool did not make in advance, including the one SpawnByRef built
    // above, so both stay active.
    SceneObjectPool::Unspawn(stranger);
    SceneObjectPool::Unspawn(*built);
    EXPECT_TRUE(stranger.activeSelf()) << "only the pool's own copies are given back";
    EXPECT_TRUE(built->activeSelf());
}

TEST_F(SceneObjectPoolTest, WithoutAPoolSpawnByRefBuildsAtTheTopLevel) {
    LogCapture log;
    GameObject* built =
        SceneObjectPool::SpawnByRef(*spark, glm::vec3(2, 0, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->transform().parent(), nullptr);
    EXPECT_FALSE(SceneObjectPool::ChecNameTemplate("Spark"));
    EXPECT_EQ(SceneObjectPool::SpawnByName("Spark", {}), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "There is no Spark in chashe. Please check it!"));
}

TEST_F(SceneObjectPoolTest, PoolFxAsksForTheStopCallbackAndGivesItselfBack) {
    SceneObjectPool& pool = MakePool({{splash, 2}});
    GameObject* effect = SceneObjectPool::SpawnByName("Splash", {});
    auto* particles = effect->GetComponent<ParticleSystem>();
    // PoolFx depends on the stop callback to learn that the effect is over, so it replaces the
    // stop action set in the template.
    EXPECT_EQ(particles->stopAction, ParticleStopAction::Callback) << "authored as Disable";
    GameObject& hand = world.CreateGameObject("hand");
    effect->transform().SetParent(&hand.transform());

    // The handler is called directly, so this test covers the return itself without depending on
    // particle timing.
    effect->GetComponent<PoolFx>()->OnParticleSystemStopped();
    EXPECT_EQ(effect->transform().parent(), nullptr) << "detached from whatever held it";
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_FALSE(pool.IsHandedOut(*effect));
}

TEST_F(SceneObjectPoolTest, APooledEffectReturnsOnceItsLastParticleHasDied) {
    SceneObjectPool& pool = MakePool({{splash, 1}});
    GameObject& hand = world.CreateGameObject("hand");
    // With a single copy, the second round gets the same object again, which shows that a returned
    // effect can be played and returned once more.
    for (int round = 0; round < 2; ++round) {
        GameObject* effect = SceneObjectPool::SpawnByName("Splash", {});
        ASSERT_NE(effect, nullptr);
        effect->transform().SetParent(&hand.transform());
        auto* particles = effect->GetComponent<ParticleSystem>();
        particles->Play();

        world.StepFrames(3);  // the burst is out, emission has ended, particles still live
        EXPECT_GT(particles->particleCount(), 0) << "round " << round;
        EXPECT_TRUE(effect->activeSelf());
        EXPECT_TRUE(pool.IsHandedOut(*effect));

        // Six frames make 0.6 s, past the particles' 0.45 s. After three frames, at 0.3 s,
        // emission had ended at 0.2 s but the particles were still alive, so the end of emission
        // alone must not return the effect.
        world.StepFrames(3);
        EXPECT_FALSE(particles->IsAlive());
        EXPECT_FALSE(effect->activeSelf()) << "given back in round " << round;
        EXPECT_FALSE(pool.IsHandedOut(*effect));
        EXPECT_EQ(effect->transform().parent(), nullptr);
    }
}

TEST_F(SceneObjectPoolTest, AnEffectThatPlaysOnAwakePlaysAgainEachTimeItIsHandedOut) {
    MakePool({{database.FindTemplate("Sparkle"), 1}});
    for (int round = 0; round < 2; ++round) {
        GameObject* effect = SceneObjectPool::SpawnByName("Sparkle", {});
        auto* particles = effect->GetComponent<ParticleSystem>();
        // There is no call to Play here: being activated by the spawn has to start the effect, in
        // the second round as well as the first.
        EXPECT_TRUE(particles->isPlaying()) << "round " << round;
        world.StepFrames(1);
        EXPECT_EQ(particles->particleCount(), 2) << "round " << round;
        // That makes four frames, or 0.4 s, beyond both the 0.2 s of emission and the 0.15 s the
        // particles live.
        world.StepFrames(3);
        EXPECT_FALSE(effect->activeSelf()) << "given back in round " << round;
    }
}

TEST_F(SceneObjectPoolTest, AGivenBackEffectIgnoresItsParticlesStopping) {
    SceneObjectPool& pool = MakePool({{splash, 1}});
    GameObject* effect = SceneObjectPool::SpawnByName("Splash", {});
    auto* particles = effect->GetComponent<ParticleSystem>();
    SceneObjectPool::Unspawn(*effect);
    GameObject& hand = world.CreateGameObject("hand");
    // Gives the inactive effect a parent, so that an unwanted second return would show as a
    // detachment.
    effect->transform().SetParent(&hand.transform());

    // Inactive, PoolFx no longer listens: a stop raised now leaves the object where it is.
    particles->Emit(1);
    particles->Clear();
    EXPECT_EQ(effect->transform().parent(), &hand.transform());
    EXPECT_FALSE(pool.IsHandedOut(*effect));
}

// The fight's hit effects come from the world's named pools, which grow when every copy is in
// use: an effect that has played out must go back to its pool, or each hit of every later fight
// would make a new copy that lives as long as the world.
TEST_F(SceneObjectPoolTest, AnEffectFromANamedPoolGoesBackToItSoTheGrowingPoolStaysSmall) {
    ObjectPools& pools = ObjectPools::Of(world);
    // The pool starts with two copies and is allowed to grow. If effects were not returned, the
    // third hit would already need a new copy, and the final size of 2 would not hold after 30
    // hits.
    ASSERT_TRUE(pools.CreatePool("HitFx", *database.FindTemplate("Sparkle"), 2, true));
    GameObject& hand = world.CreateGameObject("hand");
    for (int hit = 0; hit < 30; ++hit) {
        GameObject* effect = pools.Spawn("HitFx", {});
        ASSERT_NE(effect, nullptr);
        effect->transform().SetParent(&hand.transform());
        world.StepFrames(4);  // the burst and its particles are over
        ASSERT_FALSE(effect->activeSelf()) << "hit " << hit;
        EXPECT_NE(effect->transform().parent(), &hand.transform()) << "back below its pool";
    }
    EXPECT_EQ(pools.Size("HitFx"), 2);
    EXPECT_EQ(pools.ActiveCount("HitFx"), 0);
}

}  // namespace
