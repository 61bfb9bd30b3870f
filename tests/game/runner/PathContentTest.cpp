/*
 * Loads a small course written as JSON and checks that it turns into working path segments and a
 * road mesh. The document goes through the same stages as any content: types are registered, the
 * text is parsed and loaded, asset names are resolved, and the template is instantiated in a
 * world. The checks then follow the data outwards, from the shared lane shape and the links
 * between segments to the jump curve, the placing of the linked segment and the generated mesh.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentReport.hpp"
#include "engine/core/World.hpp"
#include "engine/render/MeshFilter.hpp"
#include "game/GameTypes.hpp"
#include "game/runner/PathCurvePosition.hpp"
#include "game/runner/PathMesh.hpp"
#include "game/runner/PathRotation.hpp"
#include "game/runner/PathSegment.hpp"
#include "game/runner/PathSegmentData.hpp"
#include "tests/game/runner/PathTestWorld.hpp"

using namespace splice;
using splice::test::ExpectNear;

namespace {

// Two segments authored as a level designer writes them: a jump ramp with a bent road and a
// shared lane shape, then a straight linked onto its end.
const char* kCourse = R"({
  "assets": [
    {"type": "PathSegmentData", "name": "WideLane",
     "fields": {"order": 1, "size": [4.5, 0], "clampSizeX": [0.1, 0.9]}}
  ],
  "templates": [
    {"name": "TestCourse", "root": {
      "name": "TestCourse",
      "children": [
        {"name": "Ramp", "id": "ramp", "components": [
          {"type": "PathCreator", "fields": {"anchors": [[0, 0, 0], [0, 0, 6], [3, 0, 12]]}},
          {"type": "PathCurvePosition", "fields": {"direction": [0, 1, 0], "magnitude": 1.5,
                                                   "curve": {"keys": [[0, 0], [0.5, 1], [1, 0]]}}},
          {"type": "PathRotation", "fields": {"direction": [0, 0, 1]}},
          {"type": "PathSegment", "fields": {"overrideData": "WideLane",
                                             "childSegments": [{"ref": "straight"}]}},
          {"type": "PathMesh", "fields": {
            "offset": [0, -0.1, 0], "scaleXY": [1, 1], "clipScaleY": true,
            "middleMesh": {"kind": "extrusion", "depth": 1.5, "color": [0.5, 0.55, 0.65, 1],
                           "outline": [[-2.25, -0.2], [2.25, -0.2], [2.25, 0], [-2.25, 0]]}}}]},
        {"name": "Straight", "id": "straight", "position": [50, 0, 0], "components": [
          {"type": "PathCreator", "fields": {"anchors": [[0, 0, 0], [0, 0, 8]], "tension": 0,
                                             "closed": false}},
          {"type": "PathSegment", "fields": {"order": 0, "size": [3, 0], "clampSizeX": [0, 1],
                                             "clampSizeY": [0, 1], "center": [0, 0],
                                             "parentSegments": [{"ref": "ramp"}]}}]}
      ]}}
  ]
})";

TEST(PathContentTest, AnAuthoredCourseLoadsLinksAndBuildsItsRoad) {
    // The type names in the JSON can only be turned into components once the game's types are
    // registered, so this precedes loading.
    RegisterGameTypes();
    engine::AssetDatabase database;
    engine::ContentReport report;
    database.LoadDocument(nlohmann::json::parse(kCourse), "content/test_course.json", report);
    // A separate pass after loading, needed because the ramp refers to the lane asset by its name.
    database.ResolveAssets(report);
    ASSERT_TRUE(report.ok()) << report.errors()[0].ToString();

    engine::World world;
    engine::GameObject* course = database.Instantiate(*database.FindTemplate("TestCourse"), world);
    ASSERT_NE(course, nullptr);
    // The children come in the order written in the template: the ramp first, then the straight.
    auto* ramp = course->transform().GetChild(0)->gameObject()->GetComponent<PathSegment>();
    auto* straight = course->transform().GetChild(1)->gameObject()->GetComponent<PathSegment>();
    ASSERT_NE(ramp, nullptr);
    ASSERT_NE(straight, nullptr);

    // The ramp's own fields give neither order nor size, so the values 1 and 4.5 can only come
    // from the shared WideLane asset.
    EXPECT_EQ(ramp->Order(), 1);
    EXPECT_FLOAT_EQ(ramp->Size().x, 4.5f);
    ASSERT_EQ(ramp->ChildSegments().size(), 1u);
    // Each link was written as an id and must now point at the component instantiated in this
    // world, in both directions.
    EXPECT_EQ(ramp->ChildSegments()[0].Get(), straight);
    ASSERT_EQ(straight->ParentSegments().size(), 1u);
    EXPECT_EQ(straight->ParentSegments()[0].Get(), ramp);
    // The curve position and the rotation count as modificators; the path creator and the road
    // mesh on the same object do not.
    EXPECT_EQ(ramp->Modificators().size(), 2u);
    EXPECT_TRUE(ramp->HasModificator<PathCurvePosition>());
    EXPECT_TRUE(ramp->HasModificator<PathRotation>());

    // The jump lifts runners by 1.5 at the middle of the ramp.
    const float half = ramp->TimeToDistance(0.5f);
    // The curve's key at 0.5 has the value 1, and 1 times the magnitude of 1.5 along the up
    // direction gives a height of 1.5.
    EXPECT_NEAR(ramp->GetPointAtDistance(0.0f, 0.0f, half).y, 1.5f, 1e-3f);

    // The straight was authored away at x = 50, so finding it at the ramp's end proves that this
    // call moved it.
    ramp->UpdateLinks(nullptr);
    ExpectNear(straight->transform()->position(), ramp->GetRawPointAtTime(0.5f, 0.0f, 1.0f));

    auto* road = ramp->GetComponent<PathMesh>();
    ASSERT_NE(road, nullptr);
    ASSERT_NE(road->InstanceMesh(), nullptr);
    EXPECT_EQ(ramp->GetComponent<engine::MeshFilter>()->mesh(), road->InstanceMesh());
    EXPECT_GT(road->InstanceMesh()->vertexCount(), 0u);
    // The outline's top edge is at 0 and the offset lowers it by 0.1. The jump would have raised
    // the middle to about 1.4, so this also shows that the road mesh stays on the flat curve while
    // runners are lifted.
    EXPECT_NEAR(road->InstanceMesh()->bounds().max().y, -0.1f, 1e-3f);
}

}  // namespace
