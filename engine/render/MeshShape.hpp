#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Mesh.hpp"

namespace engine {

class FieldVisitor;

// An authored primitive: {"kind": "sphere", "radius": 0.5, "subdivisions": 1, "color": [...]}.
// Kinds: box, sphere, capsule, cylinder, cone, tube, lathe, extrusion, plane, quad; each reads
// the fields that matter to it (size; radius, innerRadius, height, segments, subdivisions,
// rings; profile for a lathe; outline and depth for an extrusion; flat).
struct MeshShape {
    std::string kind;  // empty: no mesh
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    float innerRadius = 0.3f;
    float height = 1.0f;
    float depth = 1.0f;
    int segments = 12;
    int subdivisions = 1;
    int rings = 3;
    bool flat = true;
    glm::vec4 color{1.0f};
    std::vector<glm::vec2> profile;
    std::vector<glm::vec2> outline;

    void VisitFields(FieldVisitor& visitor);
    // Null (with a logged error) for an unknown kind.
    std::unique_ptr<Mesh> Build() const;
};

}  // namespace engine
