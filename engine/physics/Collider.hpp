#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"

namespace engine {

class PhysicsWorld;
class PhysicsScene;
class Rigidbody;
struct PhysicsColliderEntry;

// A collider's shape in its own object's space, before the transform's scale is applied.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    glm::vec3 size{1.0f};  // box
    float radius = 0.5f;   // sphere, capsule
    float height = 2.0f;   // capsule, end to end
    int direction = 1;     // capsule axis: 0 x, 1 y, 2 z
    // Mesh: triangles as vertex index triples. `meshVersion` changes whenever they do.
    const std::vector<glm::vec3>* vertices = nullptr;
    const std::vector<int>* indices = nullptr;
    int meshVersion = 0;
};

// A volume in the physics world. It is added when enabled and removed when disabled or
// destroyed. Its layer is the game object's layer; the object's world (lossy) scale scales
// the shape. A non-trigger collider on an object with a Rigidbody, or below one, is part of
// that body; otherwise it stays where its transform puts it at every physics step.
// A trigger reports OnTriggerEnter / OnTriggerExit to the components of both objects.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    glm::vec3 center{0.0f};

    // The nearest enabled Rigidbody on this object or its ancestors, or null.
    Rigidbody* attachedRigidbody() const;
    int layer() const;

    virtual void DescribeShape(ColliderShape& out) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    // The fields every collider has; shape kinds declare theirs after these.
    void VisitColliderFields(FieldVisitor& visitor);

private:
    friend class PhysicsWorld;
    friend class PhysicsScene;

    PhysicsWorld* physics_ = nullptr;
    PhysicsColliderEntry* entry_ = nullptr;
};

}  // namespace engine
