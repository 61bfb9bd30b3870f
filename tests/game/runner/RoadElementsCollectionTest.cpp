/*
 * Checks how a course is turned into the list of picture elements for its segment kinds. The
 * collection takes the segment markers of a spawned course, or of a template together with the
 * database, and returns at most one element per kind in the order of first appearance. KindsOf
 * reduces such a list to its kinds so that order and duplicates can be compared in one step. The
 * last test applies the same listing to the level data and holds the authored lists against it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/Texture.hpp"
#include "game/flow/LevelData.hpp"
#include "game/runner/RoadElementsCollection.hpp"
#include "game/runner/RoadSegment.hpp"
#include "game/runner/RoadStopper.hpp"
#include "game/runner/WallStopper.hpp"
#include "tests/game/runner/ObstacleFixture.hpp"

using namespace splice;
using namespace splice::obstacletest;

namespace {

using Kinds = std::vector<RoadSegmentType>;

// Also checks in passing that each element has a picture, which the comparison of kinds alone
// would not notice.
Kinds KindsOf(const std::vector<RoadWidgetElement>& elements) {
    Kinds kinds;
    for (const RoadWidgetElement& element : elements) {
        kinds.push_back(element.segmentType);
        EXPECT_TRUE(element.widgetSprite);
    }
    return kinds;
}

class RoadElementsCollectionTest : public ObstacleFixture {
protected:
    engine::Texture* Icon(const char* name) {
        auto* texture = database->Find<engine::Texture>(name);
        EXPECT_NE(texture, nullptr) << name;
        return texture;
    }
    // Spawns a new holder object on each call, so a test keeps the reference instead of calling it
    // again.
    RoadElementsCollection& Collection() {
        engine::GameObject& holder = Spawn("RoadElementsCollection", {0, 0, 0});
        auto* collection = holder.GetComponent<RoadElementsCollection>();
        EXPECT_NE(collection, nullptr);
        return *collection;
    }
    // Road, pool, road (nested, inactive) and a brick wall, in hierarchy order.
    engine::GameObject& Course() {
        engine::GameObject& level = World().CreateGameObject("Course");
        World().CreateGameObject("Road1", &level.transform()).AddComponent<RoadSegment>();
        engine::GameObject& pool = World().CreateGameObject("Pool2", &level.transform());
        pool.AddComponent<PoolRoadSegment>();
        // Repeats the Road kind below the pool, so the raw order is Road, Pool, Road, BrickWall
        // and the expected list is Road, Pool, BrickWall.
        engine::GameObject& road = World().CreateGameObject("Road3", &pool.transform());
        road.AddComponent<RoadSegment>();
        road.SetActive(false);
        World().CreateGameObject("Wall4", &level.transform()).AddComponent<RoadStopper>();
        return level;
    }
};

TEST_F(RoadElementsCollectionTest, TheCollectionHasAnIconForEverySegmentKind) {
    RoadElementsCollection& collection = Collection();
    for (RoadSegmentType kind :
         {RoadSegmentType::Road, RoadSegmentType::Wall, RoadSegmentType::Hole,
          RoadSegmentType::Pool, RoadSegmentType::BrickWall}) {
        const RoadWidgetElement* icon = collection.Find(kind);
        ASSERT_NE(icon, nullptr) << static_cast<int>(kind);
        EXPECT_TRUE(icon->widgetSprite) << static_cast<int>(kind);
    }
    EXPECT_EQ(collection.Find(RoadSegmentType::None), nullptr);
}

TEST_F(RoadElementsCollectionTest, EachKindIsListedOnceInHierarchyOrderIfItHasAnIcon) {
    engine::GameObject& course = Course();
    RoadElementsCollection& collection = Collection();
    EXPECT_EQ(KindsOf(collection.InitializeLevelWidgetElements(course)),
              (Kinds{RoadSegmentType::Road, RoadSegmentType::Pool, RoadSegmentType::BrickWall}));

    // A kind without an entry, or whose entry has no picture, is left out; the first entry of
    // a kind is the one used.
    collection.allRoadWidgetElements = {
        RoadWidgetElement(RoadSegmentType::BrickWall, Icon("RoadWidgetBrickWall")),
        RoadWidgetElement(RoadSegmentType::Pool, nullptr),
        RoadWidgetElement(RoadSegmentType::Pool, Icon("RoadWidgetPool")),
        RoadWidgetElement(RoadSegmentType::Road, Icon("RoadWidgetRoad")),
    };
    // The entries name BrickWall before Road, yet the list starts with Road because the course
    // decides the order. Pool is missing although its second entry has an icon: the first entry
    // counts, and that one has no picture.
    const std::vector<RoadWidgetElement> listed = collection.InitializeLevelWidgetElements(course);
    EXPECT_EQ(KindsOf(listed), (Kinds{RoadSegmentType::Road, RoadSegmentType::BrickWall}));
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].widgetSprite.Get(), Icon("RoadWidgetRoad"));
}

TEST_F(RoadElementsCollectionTest, ALevelTemplateIsListedAndLeavesNothingBehind) {
    engine::ContentReport loadReport;
    // Finish is a plain RoadSegment whose segmentType field is set to 3 and is expected as Pool,
    // so the kind comes from the field and not from the component type. The Wall child brings in
    // the BrickWall template as a nested one.
    database->LoadDocument(nlohmann::json::parse(R"({"templates": [
      {"name": "ListingCourse", "root": {"name": "ListingCourse", "children": [
        {"name": "Start", "components": [{"type": "RoadSegment"}]},
        {"name": "Hole", "components": [{"type": "HoleRoadSegment"}]},
        {"name": "Climb", "components": [{"type": "WallRoadSegment"}]},
        {"name": "Wall", "template": "BrickWall"},
        {"name": "Finish", "components": [{"type": "RoadSegment",
                                          "fields": {"segmentType": 3}}]}]}}]})"),
                           "listing-test", loadReport);
    ASSERT_TRUE(loadReport.ok()) << loadReport.errors().size();
    const engine::Template* course = database->FindTemplate("ListingCourse");
    ASSERT_NE(course, nullptr);
    RoadElementsCollection& collection = Collection();
    // Counted after the collection has been spawned and with inactive objects included, so a
    // leftover from the listing would show up even if it were switched off.
    const size_t objectsBefore = World().FindObjectsOfType<engine::Transform>(true).size();
    EXPECT_EQ(KindsOf(collection.InitializeLevelWidgetElements(*course, *database)),
              (Kinds{RoadSegmentType::Road, RoadSegmentType::Hole, RoadSegmentType::Wall,
                     RoadSegmentType::BrickWall, RoadSegmentType::Pool}));
    EXPECT_EQ(World().FindObjectsOfType<engine::Transform>(true).size(), objectsBefore);
    EXPECT_EQ(World().FindObjectOfType<WallStopper>(true), nullptr);
}

// The levels' authored element lists are what the listing makes of their courses, for every
// course that carries segment markers.
TEST_F(RoadElementsCollectionTest, EveryMarkedLevelListsTheElementsOfItsCourse) {
    RoadElementsCollection& collection = Collection();
    for (const LevelData* level : database->FindAll<LevelData>()) {
        if (!level->levelTemplate) {
            continue;
        }
        const std::vector<RoadWidgetElement> listed =
            collection.InitializeLevelWidgetElements(*level->levelTemplate, *database);
        if (listed.empty()) {
            continue;  // a course without markers (a fight arena, or not marked yet)
        }
        // Ends the test on a difference in kinds or length, so the index below is valid in both
        // lists.
        ASSERT_EQ(KindsOf(level->levelElements), KindsOf(listed)) << level->name();
        for (size_t i = 0; i < listed.size(); ++i) {
            // Compares the texture objects themselves, so an element of the right kind with a
            // different picture fails.
            EXPECT_EQ(level->levelElements[i].widgetSprite.Get(), listed[i].widgetSprite.Get())
                << level->name() << " element " << i;
        }
    }
}

}  // namespace
