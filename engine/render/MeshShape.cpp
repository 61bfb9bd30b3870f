/*
 * Maps authored fields to a call of the matching mesh builder. VisitFields exposes the values, and
 * Build picks the builder by an exact, case-sensitive match on kind. Range checks are left to the
 * builders.
 */
#include "engine/render/MeshShape.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/MeshBuilders.hpp"

namespace engine {

void MeshShape::VisitFields(FieldVisitor& v) {
    Field(v, "kind", kind);
    Field(v, "size", size);
    Field(v, "radius", radius);
    Field(v, "innerRadius", innerRadius);
    Field(v, "height", height);
    Field(v, "depth", depth);
    Field(v, "segments", segments);
    Field(v, "subdivisions", subdivisions);
    Field(v, "rings", rings);
    Field(v, "flat", flat);
    Field(v, "color", color);
    Field(v, "profile", profile);
    Field(v, "outline", outline);
}

// An empty kind also ends in the error branch, so MeshFilter tests for it before calling.
std::unique_ptr<Mesh> MeshShape::Build() const {
    namespace B = MeshBuilders;
    std::unique_ptr<Mesh> mesh;
    if (kind == "box") {
        mesh = B::Box(size, flat);
    } else if (kind == "sphere") {
        mesh = B::Sphere(radius, subdivisions, flat);
    } else if (kind == "capsule") {
        // With the default radius 0.5 and height 1 the straight part vanishes and the capsule is a
        // sphere.
        mesh = B::Capsule(radius, height, segments, rings, flat);
    } else if (kind == "cylinder") {
        mesh = B::Cylinder(radius, height, segments, flat);
    } else if (kind == "cone") {
        mesh = B::Cone(radius, height, segments, flat);
    } else if (kind == "tube") {
        mesh = B::Tube(radius, innerRadius, height, segments, flat);
    } else if (kind == "lathe") {
        mesh = B::Lathe(profile, segments, flat);
    } else if (kind == "extrusion") {
        mesh = B::Extrusion(outline, depth, flat);
    } else if (kind == "plane") {
        // The plane lies in XZ, so size.y is ignored; the quad below ignores size.z.
        mesh = B::Plane(size.x, size.z, subdivisions);
    } else if (kind == "quad") {
        mesh = B::Quad(size.x, size.y);
    } else {
        Log::Error(
            "Mesh shape kind '{0}' is not one of box, sphere, capsule, cylinder, cone, "
            "tube, lathe, extrusion, plane, quad",
            kind);
        return nullptr;
    }
    // White needs no colour array, because BindForDraw fills in white for vertices without one.
    if (color != glm::vec4(1.0f)) {
        mesh->SetColor(color);
    }
    return mesh;
}

}  // namespace engine
