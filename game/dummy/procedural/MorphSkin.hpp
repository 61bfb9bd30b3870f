#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/MeshShape.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "game/dummy/ISubMoprh.hpp"

namespace splice {

class Dummy;
class DummyRestPose;

// A morph's skinned body part built from authored primitives. Each part sits on a joint of the
// dummy (placed in the joint's rest space) and is weighted to it, blending toward a second
// joint over a stretch of its height so the skin bends smoothly there. The mesh is built when
// the morph is set up on a dummy, in the dummy's rest pose, and skinned to the dummy's own
// joints. It carries four blend shapes (see ShapeIndex) that MorphBlendShapes can play.
class MorphSkin : public engine::Component, public ISubMoprh {
public:
    enum ShapeIndex { Muscle = 0, Fat = 1, Slim = 2, Shrink = 3 };

    struct Part {
        std::string bone;  // the dummy joint it follows
        engine::MeshShape shape;
        glm::vec3 position{0.0f};  // in the joint's rest space
        glm::vec3 rotation{0.0f};  // Euler degrees
        glm::vec3 scale{1.0f};
        // Weight toward `blendBone` rises from 0 at shape-space height blendStart to 0.5 at
        // blendEnd (either order).
        std::string blendBone;
        float blendStart = 0.0f;
        float blendEnd = 0.0f;
        // Offsets of the Muscle, Fat and Slim shapes along the part's outward direction.
        float muscle = 0.0f;
        float fat = 0.0f;
        float slim = 0.0f;

        void VisitFields(engine::FieldVisitor& v);
    };

    MorphSkin() { receivesTicks_ = false; }

    std::vector<Part> parts;
    // Where the mesh goes; the SkinnedMeshRenderer on this object when not set.
    engine::Ref<engine::SkinnedMeshRenderer> meshRenderer;

    void Setup(MorphObject& morph) override;
    void SetWeight(float /*weight*/) override {}
    float GetWeight() const override { return 0.0f; }

    // Builds the mesh in `restPose` and skins it to its joints. False (with an error) when
    // there is no renderer; parts on unknown joints are reported and left out.
    bool Build(const DummyRestPose& restPose, engine::Transform& dummyRoot);

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace splice
