#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Mesh.hpp"

namespace engine::MeshBuilders {

// Low-poly primitives centred on the origin with Y up. Flat (the default) gives every face
// its own vertices and face normal; smooth shares vertices between faces. Every builder but
// Plane and Quad makes a closed surface with outward normals. Bad sizes (negative, NaN) and
// too few segments are clamped to the smallest usable value.

std::unique_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f), bool flat = true);
// An icosphere: 20 faces at 0 subdivisions, x4 per subdivision (at most 4).
std::unique_ptr<Mesh> Sphere(float radius = 0.5f, int subdivisions = 1, bool flat = true);
// Total height including both caps (at least 2 x radius).
std::unique_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12,
                              int capRings = 3, bool flat = true);
std::unique_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 12,
                               bool flat = true);
// Base at -height/2, apex at +height/2.
std::unique_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 12,
                           bool flat = true);
// A thick-walled pipe along Y.
std::unique_ptr<Mesh> Tube(float outerRadius = 0.5f, float innerRadius = 0.3f, float height = 1.0f,
                           int segments = 12, bool flat = true);
// Revolves a profile of (radius, height) points around Y. A profile that starts and ends on
// the axis (radius 0), or that returns to its first point, gives a closed surface; walk it
// bottom to top on the outside so the normals face out.
std::unique_ptr<Mesh> Lathe(const std::vector<glm::vec2>& profile, int segments = 12,
                            bool flat = true);
// A simple polygon in the XY plane (either winding, concave allowed) extruded along Z over
// `depth`, centred on z = 0.
std::unique_ptr<Mesh> Extrusion(const std::vector<glm::vec2>& outline, float depth = 1.0f,
                                bool flat = true);
// In the XZ plane facing +Y.
std::unique_ptr<Mesh> Plane(float width = 1.0f, float depth = 1.0f, int subdivisions = 1);
// In the XY plane facing -Z (towards a camera looking along +Z).
std::unique_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);

}  // namespace engine::MeshBuilders
