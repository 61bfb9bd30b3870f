/*
 * Checks how a road mesh is assembled from begin, middle and end tiles laid along a curve. A road
 * is set up on an inactive object and built when the object is activated, so the tiles and the
 * path must be in place before that. Since all tiles end up in one mesh, the tests tell them apart
 * by vertex colour or by their order in the vertex list. The remaining tests cover sets of tiles
 * that give no mesh, rebuilding after the curve changes, and a curve that bends.
 */
#include <algorithm>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/runner/PathMesh.hpp"
#include "tests/game/runner/PathTestWorld.hpp"

using namespace splice;
using splice::test::ExpectNear;

namespace {

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kGreen{0, 1, 0, 1};
const glm::vec4 kBlue{0, 0, 1, 1};

engine::MeshShape Tile(float depth, glm::vec4 color, float height = 0.2f) {
    engine::MeshShape shape;
    shape.kind = "box";
    shape.size = {2.0f, height, depth};
    shape.color = color;
    return shape;
}

struct Range {
    // The limits start reversed so that the first vertex replaces both; with no matching vertex
    // the count stays 0 and the range means nothing.
    float minZ = std::numeric_limits<float>::max();
    float maxZ = -std::numeric_limits<float>::max();
    int count = 0;
};

// The z range of the vertices of one colour, that is of one kind of tile.
Range RangeOf(const engine::Mesh& mesh, const glm::vec4& color) {
    Range range;
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        // Exact comparison of floats works here because the tile colours are plain zeros and ones
        // that arrive in the mesh unchanged.
        if (mesh.colors()[i] == color) {
            range.minZ = std::min(range.minZ, mesh.vertices()[i].z);
            range.maxZ = std::max(range.maxZ, mesh.vertices()[i].z);
            ++range.count;
        }
    }
    return range;
}

class PathMeshTest : public test::PathTestWorld {
protected:
    // A straight road of `length` along +Z with the tiles `setup` gives, built on enabling.
    PathMesh& MakeRoad(float length, const std::function<void(PathMesh&)>& setup) {
        engine::GameObject& object = world.CreateGameObject("Road");
        // Keeps the road from being built until setup has filled in the tiles; activating the
        // object at the end triggers the build.
        object.SetActive(false);
        auto* creator = object.AddComponent<engine::PathCreator>();
        creator->SetAnchors({{0, 0, 0}, {0, 0, length}});
        PathMesh* mesh = object.AddComponent<PathMesh>();
        mesh->path = creator;
        setup(*mesh);
        object.SetActive(true);
        return *mesh;
    }
};

TEST_F(PathMeshTest, AMiddleTileRepeatsAlongTheCurveAndTheLastOneIsFlattenedPastTheEnd) {
    PathMesh& road = MakeRoad(10.0f, [](PathMesh& mesh) {
        // On a curve of length 10, tiles of depth 4 start at 0, 4 and 8, so the third would reach
        // 12 and has to be cut back.
        mesh.middleMesh = Tile(4.0f, kGreen, 1.0f);
        mesh.clipScaleY = true;
    });
    const engine::Mesh* mesh = road.InstanceMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name(), "Mesh Road");
    // Three boxes of 12 triangles, one vertex per corner of each triangle (flat shading).
    EXPECT_EQ(mesh->vertexCount(), 3u * 36u);
    EXPECT_EQ(mesh->subMeshes().size(), 1u);
    // Relies on the tiles' vertices being stored one tile after another, in order along the curve.
    const size_t perTile = mesh->vertexCount() / 3;
    for (int tile = 0; tile < 3; ++tile) {
        float minZ = 1e9f;
        float maxZ = -1e9f;
        for (size_t i = tile * perTile; i < (tile + 1) * perTile; ++i) {
            minZ = std::min(minZ, mesh->vertices()[i].z);
            maxZ = std::max(maxZ, mesh->vertices()[i].z);
        }
        EXPECT_NEAR(minZ, 4.0f * tile, 1e-3f) << "tile " << tile;
        // For the third tile this is min(10, 12) = 10, the end of the curve; the first two end at
        // 4 and 8.
        EXPECT_NEAR(maxZ, std::min(10.0f, 4.0f * tile + 4.0f), 1e-3f) << "tile " << tile;
    }
    // Past the curve's end the third tile collapses to the end section at height 0.
    for (size_t i = 0; i < mesh->vertexCount(); ++i) {
        if (mesh->vertices()[i].z > 10.0f - 1e-3f) {
            EXPECT_NEAR(mesh->vertices()[i].y, 0.0f, 1e-5f);
        }
    }
    EXPECT_NEAR(mesh->bounds().max().z, 10.0f, 1e-3f);
    // Half of the tile height of 1, reached by the first two tiles, which are not flattened.
    EXPECT_NEAR(mesh->bounds().max().y, 0.5f, 1e-3f);
    // Flat normals: the top faces point up.
    const auto top = std::count_if(mesh->normals().begin(), mesh->normals().end(),
                                   [](const glm::vec3& n) { return n.y > 0.99f; });
    // A top face is two triangles, so six vertices for each of the three tiles; more may point up
    // where the last tile is flattened.
    EXPECT_GE(top, 3 * 6);
}

TEST_F(PathMeshTest, BeginMiddleAndEndTilesCoverTheCurveExactly) {
    PathMesh& road = MakeRoad(10.0f, [](PathMesh& mesh) {
        // The depths add up to the curve's length, 4 + 4 + 2 = 10, so exactly one middle tile fits
        // between the other two.
        mesh.beginMesh = Tile(4.0f, kRed);
        mesh.middleMesh = Tile(4.0f, kGreen);
        mesh.endMesh = Tile(2.0f, kBlue);
        mesh.scaleXY = {2.0f, 1.0f};
        mesh.offset = {0.0f, 1.0f, 0.0f};
    });
    const engine::Mesh& mesh = *road.InstanceMesh();
    const Range begin = RangeOf(mesh, kRed);
    const Range middle = RangeOf(mesh, kGreen);
    const Range end = RangeOf(mesh, kBlue);
    EXPECT_EQ(begin.count, 36);
    EXPECT_EQ(middle.count, 36);
    EXPECT_EQ(end.count, 36);
    EXPECT_NEAR(begin.minZ, 0.0f, 1e-3f);
    EXPECT_NEAR(begin.maxZ, 4.0f, 1e-3f);
    EXPECT_NEAR(middle.minZ, 4.0f, 1e-3f);
    EXPECT_NEAR(middle.maxZ, 8.0f, 1e-3f);
    EXPECT_NEAR(end.minZ, 8.0f, 1e-3f);
    EXPECT_NEAR(end.maxZ, 10.0f, 1e-3f);
    // Width scaled by 2, lifted by the offset.
    EXPECT_NEAR(mesh.bounds().size().x, 4.0f, 1e-3f);
    EXPECT_NEAR(mesh.bounds().min().y, 0.9f, 1e-3f);
}

TEST_F(PathMeshTest, ACurveShorterThanTheEndTileGetsOnlyTheEndTile) {
    // The curve is 1 long and the end tile 2, so there is no room left for a begin or middle tile.
    PathMesh& road = MakeRoad(1.0f, [](PathMesh& mesh) {
        mesh.beginMesh = Tile(4.0f, kRed);
        mesh.middleMesh = Tile(4.0f, kGreen);
        mesh.endMesh = Tile(2.0f, kBlue);
    });
    const engine::Mesh& mesh = *road.InstanceMesh();
    EXPECT_EQ(RangeOf(mesh, kRed).count, 0);
    EXPECT_EQ(RangeOf(mesh, kGreen).count, 0);
    const Range end = RangeOf(mesh, kBlue);
    EXPECT_EQ(end.count, 36);
    EXPECT_NEAR(end.minZ, 0.0f, 1e-3f);
    EXPECT_NEAR(end.maxZ, 1.0f, 1e-3f);  // the curve query stops at the end
}

TEST_F(PathMeshTest, UnbuildableTileSetsBuildNothing) {
    // Each case gets a fresh road, so nothing built for one can carry over into the next.
    const auto build = [&](const std::function<void(PathMesh&)>& setup) {
        return MakeRoad(10.0f, setup).InstanceMesh();
    };
    EXPECT_EQ(build([](PathMesh&) {}), nullptr);
    // A middle and an end tile without a begin tile are not a valid set, although a middle tile
    // alone is.
    EXPECT_EQ(build([](PathMesh& m) {
                  m.middleMesh = Tile(4.0f, kGreen);
                  m.endMesh = Tile(2.0f, kBlue);
              }),
              nullptr);
    EXPECT_EQ(build([](PathMesh& m) {
                  m.middleMesh.kind = "quad";  // flat in x-y: no depth to repeat
              }),
              nullptr);
    EXPECT_EQ(build([](PathMesh& m) {
                  m.middleMesh = Tile(4.0f, kGreen);
                  // Clearing the field is not enough, since a road can also find the path creator
                  // on its own object; that one is emptied too.
                  m.path = nullptr;
                  m.gameObject()->GetComponent<engine::PathCreator>()->SetAnchors({});
              }),
              nullptr);
}

TEST_F(PathMeshTest, RebuildingReusesTheMeshAndTheRoadIsDrawnButNeverCollides) {
    engine::MeshRenderer* authored = nullptr;
    PathMesh& road = MakeRoad(10.0f, [&](PathMesh& mesh) {
        mesh.middleMesh = Tile(4.0f, kGreen);
        // Added before the first build, so the checks at the end show that building the road takes
        // the collider away.
        mesh.gameObject()->AddComponent<engine::MeshCollider>();
        authored = mesh.gameObject()->AddComponent<engine::MeshRenderer>();
    });
    const engine::Mesh* first = road.InstanceMesh();
    ASSERT_NE(first, nullptr);
    auto* filter = road.GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->mesh(), first);
    // The renderer that was already there is used rather than a second one being added.
    EXPECT_EQ(road.GetComponent<engine::MeshRenderer>(), authored);

    // The longer curve takes 20 / 4 = 5 tiles of 36 vertices each.
    road.GetComponent<engine::PathCreator>()->SetAnchors({{0, 0, 0}, {0, 0, 20}});
    road.PopulateMesh();
    // The mesh is refilled in place, so the filter's pointer and the one held in this test stay
    // valid.
    EXPECT_EQ(road.InstanceMesh(), first);
    EXPECT_EQ(first->vertexCount(), 5u * 36u);
    EXPECT_NEAR(first->bounds().max().z, 20.0f, 1e-3f);

    // Enabling the road again must also refill the same mesh rather than make a new one.
    road.SetEnabled(false);
    road.SetEnabled(true);
    EXPECT_EQ(road.InstanceMesh(), first);
    // The collider's removal takes effect at the end of a frame, so one is stepped before looking
    // for it.
    world.StepFrames(1);
    EXPECT_EQ(road.GetComponent<engine::MeshCollider>(), nullptr);
    std::vector<engine::MeshRenderer*> renderers;
    road.gameObject()->GetComponents<engine::MeshRenderer>(renderers);
    // Still a single renderer after the first build, the rebuild and the enabling.
    EXPECT_EQ(renderers.size(), 1u);
}

TEST_F(PathMeshTest, ABentRoadKeepsItsWidthAcrossTheCurve) {
    engine::GameObject& object = world.CreateGameObject("Bend");
    object.SetActive(false);
    auto* creator = object.AddComponent<engine::PathCreator>();
    creator->SetAnchors({{0, 0, 0}, {0, 0, 6}, {6, 0, 12}, {12, 0, 12}});
    PathMesh* road = object.AddComponent<PathMesh>();
    road->path = creator;
    // Tiles only 1 deep give many cross-sections, so the road can follow the bend closely.
    road->middleMesh = Tile(1.0f, kGreen);
    object.SetActive(true);
    const engine::Mesh& mesh = *road->InstanceMesh();
    const engine::BezierPath& curve = creator->Path();
    // Every vertex lies in the cross-section at its distance: within half the width of the
    // centre line, never folded inward.
    for (const glm::vec3& v : mesh.vertices()) {
        const engine::PathProjection near = curve.ProjectPoint(v);
        // A corner lies 1 to the side and 0.1 up or down, so its distance from the centre line is
        // the root of 1 + 0.01, about 1.005.
        EXPECT_LE(near.separation, std::sqrt(1.0f + 0.01f) + 1e-3f);
    }
    // The last anchor is at x = 12, and the road must reach it without running past.
    EXPECT_NEAR(mesh.bounds().max().x, 12.0f, 1e-2f);
}

}  // namespace
