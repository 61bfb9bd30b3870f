#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshShape.hpp"

namespace engine {

// Holds the mesh a MeshRenderer draws: one made in code, one shared with others, or one
// built at wake-up from the authored `shape`.
class MeshFilter final : public Component {
public:
    MeshFilter();

    Mesh* mesh() const { return mesh_.Get(); }
    // Shared: owned elsewhere.
    void SetMesh(Mesh* mesh);
    // Owned by this filter.
    Mesh* SetMesh(std::unique_ptr<Mesh> mesh);

    MeshShape shape;

    void Awake() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    Ref<Mesh> mesh_;
    std::unique_ptr<Mesh> owned_;
};

}  // namespace engine
