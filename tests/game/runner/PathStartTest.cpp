/*
 * Checks how a level's PathStart places its racers, dresses them and holds them until the race
 * runs. The fixture assembles a level with one start segment from the game's real content, and the
 * first test follows it from BeginInitialize, which registers the racers, to Run, which frees
 * them. The second test needs no world: it calls the static DrawBotMorphs many times and checks
 * the rules of a bot's random outfit. Fixed seeds make the random parts repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/path/PathCreator.hpp"
#include "game/data/Database.hpp"
#include "game/data/DatabaseCollection.hpp"
#include "game/data/MorphsDatabase.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/MorphSystem.hpp"
#include "game/flow/EventSender.hpp"
#include "game/flow/Level.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/PathStart.hpp"
#include "game/runner/behaviours/IdleBehaviour.hpp"
#include "tests/game/support/ContentSuite.hpp"

using namespace splice;

namespace {

// A level holding one straight start segment (4.5 wide, 20 long, along +Z) with a PathStart
// that makes racers from the authored Racer template, in a world with the game's databases.
class PathStartTest : public test::ContentSuite {
protected:
    void SetUp() override {
        ContentSuite::SetUp();
        // The event sender is global and outlives a single test, so it is disposed before and
        // after each one to keep listeners from leaking between tests.
        EventSender::Global().Dispose();
        world.CreateGameObject("Database").AddComponent<Database>()->databaseCollection =
            database->Find<DatabaseCollection>("GameDatabase");
        world.CreateGameObject("MorphSystem").AddComponent<MorphSystem>()->dummyTemplate =
            database->FindTemplate("Dummy");
        engine::GameObject& root = world.CreateGameObject("Level");
        level = root.AddComponent<Level>();
        engine::GameObject& segmentObject = world.CreateGameObject("Start", &root.transform());
        // The object stays inactive while its components are added and filled in, so that nothing
        // is enabled with a half set up path, size or behaviour. The SetActive(true) at the end
        // starts them together.
        segmentObject.SetActive(false);
        // The segment is deliberately off the origin: a racer's world x must then be 1 plus its
        // lane offset, which would expose a mix-up of local and world space.
        segmentObject.transform().SetLocalPosition({1.0f, 0.0f, 5.0f});
        segmentObject.AddComponent<engine::PathCreator>()->SetAnchors(
            {glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 20.0f)});
        start = segmentObject.AddComponent<PathStart>();
        segment = segmentObject.AddComponent<PathSegment>();
        segment->size = {4.5f, 0.0f};
        segment->behaviour = database->Find<DummyBehaviour>("RoadRun");
        start->offset = 2.0f;
        start->dummyControllerTemplate = database->FindTemplate("Racer");
        start->behaviour = database->Find<DummyBehaviour>("StartIdle");
        // Fractions of the lane width measured from its left edge. On the 4.5 wide lane 0.2 gives
        // (0.2 - 0.5) * 4.5 = -1.35 from the centre, and 0.8 gives +1.35.
        start->botSpotsOffset = {0.2f, 0.8f};
        segmentObject.SetActive(true);
    }
    void TearDown() override {
        EventSender::Global().Dispose();
        ContentSuite::TearDown();
    }

    // The index is not checked, so a test must first assert the number of controllers. The result
    // is null if the controller is not a DummyController.
    DummyController* RacerAt(size_t index) const {
        return dynamic_cast<DummyController*>(level->Controllers()[index].Get());
    }

    engine::World world{engine::WorldOptions{.seed = 5, .fixedFrameTime = 1.0f / 30.0f}};
    Level* level = nullptr;
    PathStart* start = nullptr;
    PathSegment* segment = nullptr;
};

TEST_F(PathStartTest, ThePlayerStartsInTheMiddleAndTheBotsAtTheirSpotsHeldUntilTheRaceRuns) {
    MorphData* legs = database->Find<MorphData>("FrogLegs");
    ASSERT_NE(legs, nullptr);
    // No frame is stepped between starting the routine and the checks, so the racers must be
    // registered in the part of it that runs at once.
    engine::RoutineHandle loading = level->StartRoutine(level->BeginInitialize({legs}));
    ASSERT_EQ(level->Controllers().size(), 3u);
    ASSERT_TRUE(RacerAt(0)->IsPlayer()) << "the player is registered first";
    EXPECT_FALSE(RacerAt(1)->IsPlayer());
    EXPECT_FALSE(RacerAt(2)->IsPlayer());

    // Lane offsets from the centre of a 4.5 wide lane: 0, and 20 % and 80 % across.
    const float expected[] = {0.0f, -1.35f, 1.35f};
    for (size_t i = 0; i < 3; ++i) {
        DummyController* racer = RacerAt(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(racer->transform()->parent(), start->transform());
        EXPECT_EQ(racer->Movement()->CurrentPath(), segment);
        EXPECT_NEAR(racer->Movement()->x, expected[i], 1e-3f);
        EXPECT_NEAR(racer->Movement()->GetDistance(), 2.0f, 1e-3f) << "at the start's offset";
        EXPECT_NEAR(racer->transform()->position().x, 1.0f + expected[i], 1e-3f);
        EXPECT_TRUE(racer->HasBehaviour<IdleBehaviour>()) << "held by the start behaviour";
        ASSERT_NE(racer->Dummy(), nullptr);
    }
    // The legs record was passed to BeginInitialize and must arrive on the player's dummy.
    const auto& worn = RacerAt(0)->Dummy()->MorphDatas();
    EXPECT_NE(std::find(worn.begin(), worn.end(), legs), worn.end())
        << "the player wears the laboratory's morphs";
    const std::vector<engine::Ref<MorphData>> customs =
        database->Find<MorphsDatabase>("Morphs")->CustomMorphs();
    // Starts at 1 to leave out the player. Records that are not in the custom list are not
    // counted, so a bot may wear others without breaking the limit of two.
    for (size_t i = 1; i < 3; ++i) {
        int custom = 0;
        for (const auto& record : RacerAt(i)->Dummy()->MorphDatas()) {
            custom += std::find(customs.begin(), customs.end(), record) != customs.end() ? 1 : 0;
        }
        EXPECT_GE(custom, 1) << "bot " << i << " wears a random custom morph";
        EXPECT_LE(custom, 2);
    }

    // Ten frames, a third of a second, pass before the run. The idle behaviour must then be gone
    // right after Run, without another frame.
    world.StepFrames(10);
    level->Run();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(RacerAt(i)->HasBehaviour<IdleBehaviour>()) << i;
    }
    const float before = RacerAt(1)->Movement()->GetDistance();
    world.StepFrames(10);
    EXPECT_GT(RacerAt(1)->Movement()->GetDistance(), before) << "released, the bots run";
}

TEST(PathStartDrawTest, ABotWearsOneRecordOrTwoOfDifferentRegions) {
    MorphData head;
    head.target = MorphTarget::Head;
    MorphData legs;
    legs.target = MorphTarget::Legs;
    MorphData otherLegs;
    otherLegs.target = MorphTarget::Legs;
    // Two of the three records share the Legs region, so a draw can pick two different records
    // that still may not be worn together.
    const std::vector<engine::Ref<MorphData>> pool{&head, &legs, &otherLegs};
    engine::Random random(7);
    int pairs = 0;
    for (int draw = 0; draw < 200; ++draw) {
        const auto drawn = PathStart::DrawBotMorphs(pool, random);
        ASSERT_GE(drawn.size(), 1u);
        ASSERT_LE(drawn.size(), 2u);
        if (drawn.size() == 2) {
            ++pairs;
            EXPECT_NE(drawn[0], drawn[1]);
            // This is stricter than the check above: legs and otherLegs are different records but
            // have the same target.
            EXPECT_NE(drawn[0]->target, drawn[1]->target);
        }
    }
    // The expected number is about 200 * 1/2 * 2/3 = 67, so both bounds leave wide room and catch
    // just a badly skewed draw.
    EXPECT_GT(pairs, 20) << "about a half draws a second record, kept for two thirds of those";
    EXPECT_LT(pairs, 110);
    // An empty pool must give an empty outfit, although a filled one gives at least one record.
    EXPECT_TRUE(PathStart::DrawBotMorphs({}, random).empty());
}

}  // namespace
