#include "engine/path/PathView.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/path/BezierPath.hpp"
#include "engine/path/PathTransform.hpp"

namespace engine {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PathViewTest : public ::testing::Test {
protected:
    // Local path: straight for 10 units along +Z, then a quarter circle of radius 5 to +X.
    BezierPath path_ =
        BezierPath::FromControlPoints(std::vector<glm::vec3>{{0, 0, 0},
                                                             {0, 0, 4},
                                                             {0, 0, 7},
                                                             {0, 0, 10},
                                                             {0, 0, 10 + 0.5523f * 5},
                                                             {5 - 0.5523f * 5, 0, 15},
                                                             {5, 0, 15}},
                                      false);
    PathTransform transform_{.position = {100, 2, -3},
                             .rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)),
                             .scale = glm::vec3(2.0f)};
};

TEST_F(PathViewTest, WorldTransformMovesAndRotatesAnswers) {
    const PathView view(path_, transform_);
    const glm::mat4 m = transform_.ToMatrix();
    EXPECT_EQ(view.Length(), path_.Length());
    for (float d : {0.0f, 3.0f, 11.0f, path_.Length()}) {
        const glm::vec3 local = path_.GetPointAtDistance(d);
        ExpectNear(view.GetPointAtDistance(d), glm::vec3(m * glm::vec4(local, 1.0f)), 1e-4f);
        ExpectNear(view.GetDirectionAtDistance(d),
                   transform_.rotation * path_.GetDirectionAtDistance(d), 1e-5f);
        const glm::quat expected = transform_.rotation * path_.GetRotationAtDistance(d);
        EXPECT_GT(std::abs(glm::dot(view.GetRotationAtDistance(d), expected)), 0.99999f);
        ExpectNear(view.GetUpAtDistance(d), transform_.rotation * path_.GetUpAtDistance(d), 1e-5f);
    }
    // Local +Z turned 90 degrees about +Y is world +X; the start sits at the transform origin.
    ExpectNear(view.GetPointAtDistance(0.0f), {100, 2, -3}, 1e-5f);
    ExpectNear(view.GetDirectionAtDistance(1.0f), {1, 0, 0}, 1e-4f);
    ExpectNear(view.GetPointAtDistance(4.0f), {108, 2, -3}, 1e-4f);
    ExpectNear(view.GetPointAtTime(2.0f), view.GetPointAtDistance(path_.Length()), 1e-5f);
}

TEST_F(PathViewTest, ClosestQueriesTakeWorldPointsAndAnswerInPathUnits) {
    const PathView view(path_, transform_);
    // World (106, 5, -3) is 3 above local (0, 0, 3): the path's distance 3, not the world 6.
    const PathProjection hit = view.ProjectPoint({106, 5, -3});
    ExpectNear(hit.point, {106, 2, -3}, 1e-4f);
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
    EXPECT_NEAR(hit.time, 3.0f / path_.Length(), 1e-5f);
    EXPECT_NEAR(hit.separation, 3.0f, 1e-4f);
    EXPECT_NEAR(view.GetClosestDistanceAlongPath(view.GetPointAtDistance(12.5f)), 12.5f, 0.01f);
    EXPECT_NEAR(view.GetClosestTimeOnPath({0, 0, 0}), 0.0f, 1e-6f);
    ExpectNear(view.GetClosestPointOnPath(view.GetPointAtDistance(7.0f) + glm::vec3(0, 0, 1)),
               view.GetPointAtDistance(7.0f), 1e-3f);
}

TEST_F(PathViewTest, NonUniformScaleProjectsInWorldSpace) {
    // Two straight legs: along +Z to (0, 0, 4), then along +X to (4, 0, 4).
    const std::vector<glm::vec3> points = {{0, 0, 0}, {0, 0, 1}, {0, 0, 3}, {0, 0, 4},
                                           {1, 0, 4}, {3, 0, 4}, {4, 0, 4}};
    const BezierPath legs = BezierPath::FromControlPoints(points, false);
    const PathView view(legs, PathTransform{.scale = {1, 1, 10}});
    // In world space the legs end at (0, 0, 40) and run to (4, 0, 40). The world point (3, 0, 30)
    // is 3 from the first leg but 10 from the second; a projection done in local space would
    // wrongly pick the second leg (local point (3, 0, 3) lies 1 from it).
    const PathProjection hit = view.ProjectPoint({3, 0, 30});
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    ExpectNear(hit.point, {0, 0, 30}, 1e-3f);
    EXPECT_NEAR(hit.separation, 3.0f, 1e-3f);
    ExpectNear(view.GetDirectionAtDistance(1.0f), {0, 0, 1}, 1e-5f);
}

TEST_F(PathViewTest, MatrixAndTransformAgreeAndACollapsedScaleStaysFinite) {
    const PathView fromMatrix(path_, transform_.ToMatrix());
    const PathView fromTransform(path_, transform_);
    ExpectNear(fromMatrix.GetPointAtDistance(6.0f), fromTransform.GetPointAtDistance(6.0f), 0.0f);

    const PathView flat(path_, PathTransform{.scale = {1, 0, 0}});
    const glm::quat r = flat.GetRotationAtDistance(2.0f);
    EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z) &&
                std::isfinite(r.w));
    EXPECT_NEAR(glm::length(flat.GetDirectionAtDistance(2.0f)), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
