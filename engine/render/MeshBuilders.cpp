/*
 * Turns size parameters into triangle meshes. Solid shapes and flat ones alike push corners into a
 * Soup, and its Build makes the Mesh, either with separate corners for flat shading or with welded
 * vertices for smooth shading. Cylinder, Cone, Capsule and Tube compute a profile and hand it to
 * Lathe, then rename the result. Extrusion cuts its caps with Triangulate and adds walls along the
 * outline. Unusable sizes are replaced before geometry is made, and unusable outlines or profiles
 * log an error and give an empty mesh, not null.
 */
#include "engine/render/MeshBuilders.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include <glm/geometric.hpp>

#include "engine/core/Log.hpp"

namespace engine::MeshBuilders {

namespace {

constexpr float kPi = 3.14159265358979f;

// Replaces NaN, infinity, zero, negatives and values up to 1e-5 with the fallback, so a radius of
// -2 becomes the caller's default, not a tiny radius.
float Positive(float value, float fallback) {
    return std::isfinite(value) && value > 1e-5f ? value : fallback;
}

// Triangles as a list of corners; welded into shared vertices for smooth shading.
class Soup {
public:
    void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                  const glm::vec2& ua = {}, const glm::vec2& ub = {}, const glm::vec2& uc = {}) {
        // The cross product's length is twice the triangle's area. Dropping slivers here lets
        // callers emit collapsed quads without checking for them, and keeps faces with no usable
        // normal out of the mesh.
        if (glm::length(glm::cross(b - a, c - a)) < 1e-10f) {
            return;  // degenerate (a pole of a lathe)
        }
        // Positions and UVs grow in step, three per triangle; Build relies on equal indices in
        // both.
        positions_.insert(positions_.end(), {a, b, c});
        uvs_.insert(uvs_.end(), {ua, ub, uc});
    }

    // A quad of corners in order around it; reversed if that does not face `outward`.
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
              const glm::vec3& outward, const std::array<glm::vec2, 4>& uv = {}) {
        // Summing the normals of both halves gives a direction even if one half has collapsed to a
        // line.
        const glm::vec3 n = glm::cross(b - a, c - a) + glm::cross(c - a, d - a);
        if (glm::dot(n, outward) >= 0.0f) {
            Triangle(a, b, c, uv[0], uv[1], uv[2]);
            Triangle(a, c, d, uv[0], uv[2], uv[3]);
        } else {
            // Reversing the corner order flips the facing, and the UVs are permuted the same way
            // so they stay with their corners.
            Triangle(a, d, c, uv[0], uv[3], uv[2]);
            Triangle(a, c, b, uv[0], uv[2], uv[1]);
        }
    }

    // Leaves the soup unchanged. Vertices and triangles must be set before RecalculateNormals,
    // which derives the normals from them.
    std::unique_ptr<Mesh> Build(std::string name, bool flat) const {
        auto mesh = std::make_unique<Mesh>(std::move(name));
        std::vector<std::uint32_t> indices;
        if (flat) {
            // With no shared vertices the index list is just 0, 1, 2 and so on, so neighbouring
            // faces keep separate normals along an edge.
            indices.resize(positions_.size());
            for (size_t i = 0; i < indices.size(); ++i) {
                indices[i] = static_cast<std::uint32_t>(i);
            }
            mesh->SetVertices(positions_);
            mesh->SetUVs(uvs_);
        } else {
            std::map<std::array<long long, 3>, std::uint32_t> welded;
            std::vector<glm::vec3> positions;
            std::vector<glm::vec2> uvs;
            for (size_t i = 0; i < positions_.size(); ++i) {
                const glm::vec3& p = positions_[i];
                // Rounds to a grid of 1e-5 units, so corners that differ by float noise usually
                // share a key: x = 0.5 becomes 50000. Positions closer than the grid can resolve
                // merge too.
                const std::array<long long, 3> key{
                    std::llround(p.x * 1e5f), std::llround(p.y * 1e5f), std::llround(p.z * 1e5f)};
                // The candidate index is the next free slot, used only if the key is new. A
                // repeated position keeps the UV of the first corner seen there, whatever UV later
                // corners carry.
                auto [it, added] =
                    welded.try_emplace(key, static_cast<std::uint32_t>(positions.size()));
                if (added) {
                    positions.push_back(p);
                    uvs.push_back(uvs_[i]);
                }
                indices.push_back(it->second);
            }
            mesh->SetVertices(std::move(positions));
            mesh->SetUVs(std::move(uvs));
        }
        mesh->SetTriangles(std::move(indices));
        mesh->RecalculateNormals(flat);
        return mesh;
    }

private:
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec2> uvs_;
};

// Works on unit directions and scales by the radius at the leaves. Normalizing an edge midpoint
// pushes it out onto the sphere; neighbouring faces compute the same midpoint from the same two
// corners, so no cracks open. The four children keep the parent's winding, and depth must not be
// negative or the recursion misses its end.
void Subdivide(Soup& soup, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int depth,
               float radius) {
    if (depth == 0) {
        soup.Triangle(a * radius, b * radius, c * radius);
        return;
    }
    const glm::vec3 ab = glm::normalize(a + b);
    const glm::vec3 bc = glm::normalize(b + c);
    const glm::vec3 ca = glm::normalize(c + a);
    Subdivide(soup, a, ab, ca, depth - 1, radius);
    Subdivide(soup, ab, b, bc, depth - 1, radius);
    Subdivide(soup, ca, bc, c, depth - 1, radius);
    Subdivide(soup, ab, bc, ca, depth - 1, radius);
}

// Shoelace formula: positive for counter-clockwise, negative for clockwise. The square (0,0),
// (1,0), (1,1), (0,1) sums to 2 and returns 1. An empty polygon returns 0.
float SignedArea(const std::vector<glm::vec2>& polygon) {
    float area = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2& p = polygon[i];
        const glm::vec2& q = polygon[(i + 1) % polygon.size()];
        area += p.x * q.y - q.x * p.y;
    }
    return area * 0.5f;
}

// Twice the signed area of abc, positive when c lies to the left of the line from a to b.
float Cross2(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a vertex touching a
// candidate ear blocks it.
bool InTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return Cross2(a, b, p) >= 0.0f && Cross2(b, c, p) >= 0.0f && Cross2(c, a, p) >= 0.0f;
}

// Ear clipping of a counter-clockwise simple polygon; counter-clockwise index triples.
std::vector<std::array<size_t, 3>> Triangulate(const std::vector<glm::vec2>& polygon) {
    std::vector<std::array<size_t, 3>> triangles;
    // Indices into the polygon that are not yet clipped, in outline order; the polygon itself is
    // left alone so the triples stay valid.
    std::vector<size_t> remaining(polygon.size());
    for (size_t i = 0; i < remaining.size(); ++i) {
        remaining[i] = i;
    }
    size_t guard = 0;
    // A pass either clips one corner or leaves the loop, so n points need at most n - 3 passes.
    // For a square, the first ear is {3, 0, 1}, and the remaining 1, 2, 3 go to the fan below.
    while (remaining.size() > 3 && guard < polygon.size() * polygon.size()) {
        ++guard;
        bool clipped = false;
        for (size_t i = 0; i < remaining.size(); ++i) {
            const size_t ia = remaining[(i + remaining.size() - 1) % remaining.size()];
            const size_t ib = remaining[i];
            const size_t ic = remaining[(i + 1) % remaining.size()];
            const glm::vec2 &a = polygon[ia], &b = polygon[ib], &c = polygon[ic];
            if (Cross2(a, b, c) <= 1e-9f) {
                continue;  // reflex or flat corner
            }
            bool empty = true;
            for (size_t other : remaining) {
                if (other != ia && other != ib && other != ic &&
                    InTriangle(polygon[other], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (empty) {
                triangles.push_back({ia, ib, ic});
                // Erasing shifts the later corners, so the search starts again from the front
                // instead of continuing with i.
                remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
        }
        if (!clipped) {
            Log::Warning("Extrusion outline is not a simple polygon; its caps are fanned");
            break;
        }
    }
    // Normally three corners are left and this adds the last triangle. After the warning above it
    // fans whatever remains from its first corner.
    for (size_t i = 1; i + 1 < remaining.size(); ++i) {
        triangles.push_back({remaining[0], remaining[i], remaining[i + 1]});
    }
    return triangles;
}

}  // namespace

std::unique_ptr<Mesh> Box(const glm::vec3& size, bool flat) {
    const glm::vec3 h(Positive(size.x, 1.0f) * 0.5f, Positive(size.y, 1.0f) * 0.5f,
                      Positive(size.z, 1.0f) * 0.5f);
    Soup soup;
    const std::array<glm::vec2, 4> uv{glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1),
                                      glm::vec2(1, 0)};
    // Two faces per axis, with u and v as the other two axes in cyclic order. The corner order
    // suits just one of the two sides, so Soup::Quad flips the other by comparing with outward.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 corner[4];
            const float us[4] = {-1, -1, 1, 1};
            const float vs[4] = {-1, 1, 1, -1};
            for (int k = 0; k < 4; ++k) {
                corner[k][axis] = side * h[axis];
                corner[k][u] = us[k] * h[u];
                corner[k][v] = vs[k] * h[v];
            }
            glm::vec3 outward(0.0f);
            outward[axis] = side;
            soup.Quad(corner[0], corner[1], corner[2], corner[3], outward, uv);
        }
    }
    return soup.Build("Box", flat);
}

std::unique_ptr<Mesh> Sphere(float radius, int subdivisions, bool flat) {
    radius = Positive(radius, 0.5f);
    // Triangles grow fourfold per level, so the cap of 4 means at most 20 * 256 = 5120.
    subdivisions = subdivisions < 0 ? 0 : (subdivisions > 4 ? 4 : subdivisions);
    // The golden ratio; with it the twelve points below are the corners of a regular icosahedron,
    // all equally far from the centre.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    const glm::vec3 v[12] = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                             {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                             {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                              {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                              {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                              {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    Soup soup;
    for (const auto& face : faces) {
        glm::vec3 a = glm::normalize(v[face[0]]);
        glm::vec3 b = glm::normalize(v[face[1]]);
        glm::vec3 c = glm::normalize(v[face[2]]);
        // The sphere is centred on the origin, so a + b + c points outward; a face whose normal
        // disagrees has two corners swapped.
        if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0.0f) {
            std::swap(b, c);
        }
        Subdivide(soup, a, b, c, subdivisions, radius);
    }
    return soup.Build("Sphere", flat);
}

std::unique_ptr<Mesh> Lathe(const std::vector<glm::vec2>& profile, int segments, bool flat) {
    // Fewer than three segments cannot enclose a volume.
    segments = segments < 3 ? 3 : segments;
    Soup soup;
    if (profile.size() < 2) {
        Log::Error("Lathe needs at least two profile points, got {0}", profile.size());
        return soup.Build("Lathe", flat);
    }
    // The modulo makes the last column reuse angle 0 exactly: with 12 segments, j = 12 gives the
    // same point as j = 0 and the seam closes without a gap. Negative radii are pulled to the
    // axis.
    const auto point = [&](size_t i, int j) {
        const float angle =
            2.0f * kPi * static_cast<float>(j % segments) / static_cast<float>(segments);
        const float r = std::max(profile[i].x, 0.0f);
        return glm::vec3(r * std::cos(angle), profile[i].y, r * std::sin(angle));
    };
    // At least 1 because of the size check above, so the divisions below are defined. V advances
    // evenly by profile point, not by distance along the profile.
    const float last = static_cast<float>(profile.size() - 1);
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int j = 0; j < segments; ++j) {
            const float u0 = static_cast<float>(j) / static_cast<float>(segments);
            const float u1 = static_cast<float>(j + 1) / static_cast<float>(segments);
            const float v0 = static_cast<float>(i) / last;
            const float v1 = static_cast<float>(i + 1) / last;
            // Walking the profile up on the outside, (a, b, c) and (a, c, d) face outward.
            const glm::vec3 a = point(i, j), b = point(i + 1, j);
            const glm::vec3 c = point(i + 1, j + 1), d = point(i, j + 1);
            // Where a profile point lies on the axis, one of these two triangles collapses and
            // Soup drops it. A 12-segment cylinder thus has 12 + 24 + 12 = 48 triangles.
            soup.Triangle(a, b, c, {u0, v0}, {u0, v1}, {u1, v1});
            soup.Triangle(a, c, d, {u0, v0}, {u1, v1}, {u1, v0});
        }
    }
    return soup.Build("Lathe", flat);
}

std::unique_ptr<Mesh> Cylinder(float radius, float height, int segments, bool flat) {
    const float r = Positive(radius, 0.5f);
    const float h = Positive(height, 1.0f) * 0.5f;
    // Starting and ending on the axis adds the two end discs; the order, bottom to top on the
    // outside, makes the faces point out.
    auto mesh = Lathe({{0, -h}, {r, -h}, {r, h}, {0, h}}, segments, flat);
    mesh->SetName("Cylinder");
    return mesh;
}

std::unique_ptr<Mesh> Cone(float radius, float height, int segments, bool flat) {
    const float r = Positive(radius, 0.5f);
    const float h = Positive(height, 1.0f) * 0.5f;
    auto mesh = Lathe({{0, -h}, {r, -h}, {0, h}}, segments, flat);
    mesh->SetName("Cone");
    return mesh;
}

std::unique_ptr<Mesh> Capsule(float radius, float height, int segments, int capRings, bool flat) {
    const float r = Positive(radius, 0.5f);
    // A height below the diameter is raised to it: radius 0.5 and height 0.6 give h = 0.5, which
    // is a sphere. The band between the two equators then has no height, and Soup discards its
    // triangles.
    const float h = std::max(Positive(height, 2.0f), 2.0f * r) * 0.5f;
    capRings = capRings < 1 ? 1 : capRings;
    std::vector<glm::vec2> profile;
    // With r = 0.5 and h = 1 this runs from y = -1 at the pole to y = -0.5 at the equator. The
    // step from here to the first point of the top cap forms the straight wall.
    for (int k = 0; k <= capRings; ++k) {  // bottom cap, pole to equator
        const float a = -0.5f * kPi + 0.5f * kPi * static_cast<float>(k) / capRings;
        profile.emplace_back(r * std::cos(a), -h + r + r * std::sin(a));
    }
    for (int k = 0; k <= capRings; ++k) {  // top cap, equator to pole
        const float a = 0.5f * kPi * static_cast<float>(k) / capRings;
        profile.emplace_back(r * std::cos(a), h - r + r * std::sin(a));
    }
    // The cosine of a rounded quarter turn is not exactly 0, so the poles are pinned to the axis
    // to close the surface.
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    auto mesh = Lathe(profile, segments, flat);
    mesh->SetName("Capsule");
    return mesh;
}

std::unique_ptr<Mesh> Tube(float outerRadius, float innerRadius, float height, int segments,
                           bool flat) {
    const float ro = Positive(outerRadius, 0.5f);
    float ri = Positive(innerRadius, ro * 0.5f);
    // The wall needs some thickness: an outer radius of 0.5 with an inner one of 0.6 gives an
    // inner radius of 0.25.
    if (ri >= ro) {
        ri = ro * 0.5f;
    }
    const float h = Positive(height, 1.0f) * 0.5f;
    // Goes out along the bottom, up the outside, in along the top and down the inside. Repeating
    // the first point closes the loop, and the downward leg makes the bore face the axis.
    auto mesh = Lathe({{ri, -h}, {ro, -h}, {ro, h}, {ri, h}, {ri, -h}}, segments, flat);
    mesh->SetName("Tube");
    return mesh;
}

std::unique_ptr<Mesh> Extrusion(const std::vector<glm::vec2>& outline, float depth, bool flat) {
    std::vector<glm::vec2> polygon = outline;
    // An outline that repeats its first point at the end would otherwise add an edge of zero
    // length.
    if (polygon.size() > 1 && polygon.front() == polygon.back()) {
        polygon.pop_back();
    }
    Soup soup;
    if (polygon.size() < 3 || std::abs(SignedArea(polygon)) < 1e-9f) {
        Log::Error("Extrusion needs an outline of at least three points enclosing an area");
        return soup.Build("Extrusion", flat);
    }
    // Triangulate and the wall directions below both depend on counter-clockwise order.
    if (SignedArea(polygon) < 0.0f) {
        std::reverse(polygon.begin(), polygon.end());
    }
    const float z = Positive(depth, 1.0f) * 0.5f;
    // Caps take their XY coordinates as UVs, so a texture repeats per unit of length and is not
    // stretched to fit the outline.
    const auto uv = [](const glm::vec2& p) { return p; };
    for (const auto& t : Triangulate(polygon)) {
        const glm::vec2 &a = polygon[t[0]], &b = polygon[t[1]], &c = polygon[t[2]];
        // Counter-clockwise in XY faces +Z; reversed it faces -Z.
        soup.Triangle({a, z}, {b, z}, {c, z}, uv(a), uv(b), uv(c));
        soup.Triangle({a, -z}, {c, -z}, {b, -z}, uv(a), uv(c), uv(b));
    }
    for (size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2& p = polygon[i];
        const glm::vec2& q = polygon[(i + 1) % polygon.size()];
        // The edge turned a quarter clockwise, which points away from a counter-clockwise polygon:
        // the edge (0,0) to (1,0) gives (0,-1).
        const glm::vec3 outward(q.y - p.y, p.x - q.x, 0.0f);
        soup.Quad({p, -z}, {q, -z}, {q, z}, {p, z}, outward,
                  {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)});
    }
    return soup.Build("Extrusion", flat);
}

std::unique_ptr<Mesh> Plane(float width, float depth, int subdivisions) {
    const float w = Positive(width, 1.0f);
    const float d = Positive(depth, 1.0f);
    // The cap of 256 limits the grid to 256 * 256 * 2 = 131072 triangles.
    const int n = subdivisions < 1 ? 1 : (subdivisions > 256 ? 256 : subdivisions);
    Soup soup;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const float u0 = static_cast<float>(i) / n, u1 = static_cast<float>(i + 1) / n;
            const float v0 = static_cast<float>(j) / n, v1 = static_cast<float>(j + 1) / n;
            const float x0 = (u0 - 0.5f) * w, x1 = (u1 - 0.5f) * w;
            const float z0 = (v0 - 0.5f) * d, z1 = (v1 - 0.5f) * d;
            soup.Quad({x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}, {0, 1, 0},
                      {glm::vec2(u0, v0), glm::vec2(u1, v0), glm::vec2(u1, v1), glm::vec2(u0, v1)});
        }
    }
    return soup.Build("Plane", true);
}

std::unique_ptr<Mesh> Quad(float width, float height) {
    const float w = Positive(width, 1.0f) * 0.5f;
    const float h = Positive(height, 1.0f) * 0.5f;
    Soup soup;
    // These corners run clockwise as seen from +Z, so they already face -Z and Soup::Quad keeps
    // their order.
    soup.Quad({-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}, {0, 0, -1},
              {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)});
    return soup.Build("Quad", true);
}

}  // namespace engine::MeshBuilders
