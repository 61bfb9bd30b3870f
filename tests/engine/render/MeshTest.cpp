/*
 * Builds meshes from procedural shapes and judges them as plain geometry: a closed surface, faces
 * that wind outwards, and the expected counts and bounds. A table of cases drives one
 * parameterised test, which calls the case's build function and passes the mesh to helpers that
 * walk the index list three entries at a time. Separate tests cover outline direction, normal
 * recalculation, refused input and the shape record. Nothing here opens a window or creates a
 * world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Log.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshBuilders.hpp"
#include "engine/render/MeshShape.hpp"

using namespace engine;

namespace {

using Key = std::tuple<long, long, long>;

Key Weld(const glm::vec3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Closed and consistently wound: welding by position, every directed edge has exactly one
// reverse twin.
void ExpectClosed(const Mesh& mesh) {
    std::map<std::pair<Key, Key>, int> edges;
    const auto& idx = mesh.indices();
    // The loop reads idx[t + 2], so a partial last triangle has to end the helper here. ASSERT
    // returns from this function only; the calling test carries on.
    ASSERT_EQ(idx.size() % 3, 0u);
    for (size_t t = 0; t < idx.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const Key a = Weld(mesh.vertices()[idx[t + k]]);
            // The modulo wraps the last corner to the first, giving the edges 0-1, 1-2 and 2-0 in
            // winding order.
            const Key b = Weld(mesh.vertices()[idx[t + (k + 1) % 3]]);
            ++edges[{a, b}];
        }
    }
    // Two neighbours wound alike walk their shared edge in opposite directions, giving {p, q} once
    // and {q, p} once. If one of them is flipped, {p, q} counts 2 and has no twin; at a hole it
    // counts 1 and has no twin.
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << "an edge is used twice the same way";
        auto twin = edges.find({edge.second, edge.first});
        ASSERT_NE(twin, edges.end()) << "an open edge";
        EXPECT_EQ(twin->second, 1);
    }
}

// Flat faces whose normals point away from `centre` (convex shapes).
void ExpectOutwardFlatNormals(const Mesh& mesh, const glm::vec3& centre = glm::vec3(0.0f)) {
    const auto& idx = mesh.indices();
    for (size_t t = 0; t < idx.size(); t += 3) {
        const glm::vec3 a = mesh.vertices()[idx[t]], b = mesh.vertices()[idx[t + 1]],
                        c = mesh.vertices()[idx[t + 2]];
        // The winding alone decides this direction, so comparing it with the stored normal catches
        // a normal and an index order that disagree.
        const glm::vec3 faceNormal = glm::normalize(glm::cross(b - a, c - a));
        const glm::vec3 n = mesh.normals()[idx[t]];
        EXPECT_NEAR(glm::dot(n, faceNormal), 1.0f, 1e-4f);
        // The vector from the centre to the middle of the face has to lean the same way as the
        // normal. A face whose plane passes through `centre` gives 0 and fails, so the centre must
        // lie strictly inside.
        EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - centre), 0.0f) << "face " << t / 3;
    }
}

// One row of the table. `triangles` counts triangles, not indices, and `convex` switches on the
// outward check around the origin. Lathe leaves it off because its bottom cap lies in the plane y
// = 0, which holds the origin; the inner wall of Tube faces its own axis.
struct Case {
    const char* name;
    std::function<std::unique_ptr<Mesh>()> build;
    size_t triangles;
    glm::vec3 min, max;
    bool convex;
};

// GoogleTest finds this overload by argument type and prints the name in its messages in place of
// the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class MeshBuilderTest : public ::testing::TestWithParam<Case> {};

TEST_P(MeshBuilderTest, ClosedWithTheRightCountsAndBounds) {
    const Case& c = GetParam();
    auto mesh = c.build();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->indices().size(), c.triangles * 3);
    EXPECT_EQ(mesh->vertexCount(), c.triangles * 3);  // flat: own vertices per face
    ASSERT_EQ(mesh->subMeshes().size(), 1u);
    EXPECT_EQ(mesh->subMeshes()[0].indexCount, c.triangles * 3);
    ExpectClosed(*mesh);
    if (c.convex) {
        ExpectOutwardFlatNormals(*mesh);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh->bounds().min()[axis], c.min[axis], 1e-4f) << c.name << " axis " << axis;
        EXPECT_NEAR(mesh->bounds().max()[axis], c.max[axis], 1e-4f) << c.name << " axis " << axis;
    }
}

// With six segments and a corner on the x axis, the corners next to the z axis stand at 60 and 120
// degrees and reach sin 60 = cos 30 = 0.866.
const float kCos30 = std::cos(glm::radians(30.0f));  // a hexagon's x extent of its radius

// The expected counts follow from the shapes: the six-sided cylinder has 6 * 2 wall triangles and
// 6 in each cap, 24 in all, and two subdivisions of an icosahedron give 20 * 4 * 4 = 320. The
// lambda at the end turns each case name into the test name suffix, so names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Builders, MeshBuilderTest,
    ::testing::Values(
        Case{"Box",
             [] {
                 return MeshBuilders::Box({2, 1, 4});
             },
             12,
             {-1, -0.5f, -2},
             {1, 0.5f, 2},
             true},
        Case{"Ico", [] { return MeshBuilders::Sphere(1.0f, 0); }, 20, glm::vec3(-0.8507f),
             glm::vec3(0.8507f), true},
        Case{"Sphere", [] { return MeshBuilders::Sphere(2.0f, 2); }, 320, glm::vec3(-2.0f),
             glm::vec3(2.0f), true},
        Case{"Cylinder",
             [] { return MeshBuilders::Cylinder(1.0f, 2.0f, 6); },
             24,
             {-1, -1, -kCos30},
             {1, 1, kCos30},
             true},
        Case{"Cone",
             [] { return MeshBuilders::Cone(1.0f, 3.0f, 6); },
             12,
             {-1, -1.5f, -kCos30},
             {1, 1.5f, kCos30},
             true},
        // Five bands around, less one triangle per segment at each pole.
        Case{"Capsule",
             [] { return MeshBuilders::Capsule(0.5f, 3.0f, 8, 2); },
             8 * (2 * 5 - 2),
             {-0.5f, -1.5f, -0.5f},
             {0.5f, 1.5f, 0.5f},
             true},
        Case{"Tube",
             [] { return MeshBuilders::Tube(1.0f, 0.5f, 1.0f, 6); },
             48,
             {-1, -0.5f, -kCos30},
             {1, 0.5f, kCos30},
             false},
        Case{"Lathe",
             [] {
                 // Five profile points make four bands. The first and last touch the axis and give
                 // one triangle per segment, the middle two give two: 4 * (1 + 2 + 2 + 1) = 24.
                 return MeshBuilders::Lathe({{0, 0}, {1, 0}, {1.5f, 1}, {0.5f, 2}, {0, 2}}, 4);
             },
             4 * 2 * 3,
             {-1.5f, 0, -1.5f},
             {1.5f, 2, 1.5f},
             false},
        Case{"ExtrudedL",
             [] {
                 // A six-cornered outline splits into 4 triangles for each of the two faces, and
                 // each of its 6 edges adds a wall of 2, so 20 in all.
                 return MeshBuilders::Extrusion({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
                                                0.5f);
             },
             4 * 2 + 6 * 2,
             {0, 0, -0.25f},
             {2, 3, 0.25f},
             false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshTest, ExtrusionOfAClockwiseOutlineFacesOutToo) {
    auto mesh = MeshBuilders::Extrusion({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, 2.0f);
    ExpectClosed(*mesh);
    ExpectOutwardFlatNormals(*mesh);
}

TEST(MeshTest, PlaneAndQuadFaceTheirDocumentedWay) {
    auto plane = MeshBuilders::Plane(2.0f, 2.0f, 3);
    // Three cells along each side, two triangles per cell: 54 indices.
    EXPECT_EQ(plane->indices().size(), 3u * 3u * 6u);
    for (const glm::vec3& n : plane->normals()) {
        EXPECT_NEAR(n.y, 1.0f, 1e-6f);
    }
    auto quad = MeshBuilders::Quad(1.0f, 2.0f);
    EXPECT_EQ(quad->indices().size(), 6u);
    for (const glm::vec3& n : quad->normals()) {
        EXPECT_NEAR(n.z, -1.0f, 1e-6f);
    }
}

TEST(MeshTest, RecalculateNormalsOnASharedVertexCube) {
    // Eight shared corners: smooth normals point along the diagonals; flat ones split the
    // cube into 36 vertices with the six axis normals.
    auto box = MeshBuilders::Box(glm::vec3(2.0f), false);
    ASSERT_EQ(box->vertexCount(), 8u);
    for (size_t i = 0; i < box->vertexCount(); ++i) {
        // The three faces meeting at a corner of a cube centred on the origin sum to its diagonal,
        // so the normalised position is the expected normal: (1, 1, 1) gives about 0.577 on each
        // axis.
        const glm::vec3 expected = glm::normalize(box->vertices()[i]);
        EXPECT_NEAR(glm::dot(box->normals()[i], expected), 1.0f, 1e-4f);
    }
    // Set before the split, so the recalculation has to carry the colours over to the 36 new
    // vertices.
    box->SetColor(glm::vec4(1, 0, 0, 1));
    box->RecalculateNormals(true);
    EXPECT_EQ(box->vertexCount(), 36u);
    EXPECT_EQ(box->colors().size(), 36u);
    std::map<Key, int> axes;
    for (const glm::vec3& n : box->normals()) {
        // For a unit vector this sum is 1 only along an axis; a leftover diagonal normal would
        // give about 1.73.
        EXPECT_NEAR(std::abs(n.x) + std::abs(n.y) + std::abs(n.z), 1.0f, 1e-5f);
        ++axes[Weld(n)];
    }
    EXPECT_EQ(axes.size(), 6u);
    for (const auto& [axis, count] : axes) {
        // Two triangles of three corners on each side of the cube.
        EXPECT_EQ(count, 6);
    }
    ExpectClosed(*box);
}

TEST(MeshTest, BadInputIsRefusedWithAMessage) {
    LogCapture log;
    auto mesh = MeshBuilders::Box();
    // One delta for a mesh with more vertices than that: the call returns -1 and no shape is
    // added.
    EXPECT_EQ(mesh->AddBlendShape("Short", {glm::vec3(1.0f)}), -1);
    EXPECT_EQ(mesh->blendShapeCount(), 0);
    auto broken = std::make_unique<Mesh>("Broken");
    broken->SetVertices({glm::vec3(0), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)});
    broken->SetTriangles({0, 1, 7});
    broken->RecalculateNormals(true);  // index out of range: left alone, not a crash
    EXPECT_EQ(broken->vertexCount(), 3u);
    auto sphere = MeshBuilders::Sphere(-3.0f, 99);  // clamped to something usable
    EXPECT_GT(sphere->vertexCount(), 0u);
    MeshShape shape;
    shape.kind = "teapot";
    EXPECT_EQ(shape.Build(), nullptr);
    // Counts the messages of the whole test, so it does not tell which call wrote which.
    EXPECT_GE(log.Entries().size(), 3u);
}

TEST(MeshTest, ShapeRecordBuildsTheNamedPrimitiveInItsColour) {
    MeshShape shape;
    shape.kind = "cylinder";
    shape.radius = 0.25f;
    shape.height = 3.0f;
    shape.segments = 5;
    shape.color = glm::vec4(0, 1, 0, 1);
    auto mesh = shape.Build();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->indices().size(), 5u * 4u * 3u);
    // Extents are half sizes: a height of 3 gives 1.5.
    EXPECT_NEAR(mesh->bounds().extents.y, 1.5f, 1e-5f);
    EXPECT_EQ(mesh->colors().front(), glm::vec4(0, 1, 0, 1));
}

}  // namespace
