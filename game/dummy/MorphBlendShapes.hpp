#pragma once

#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "game/dummy/ISubMoprh.hpp"

namespace splice {

// Plays blend shapes of the morph's meshes one after another as the weight goes from 0 to 1:
// shape i rises while curve(weight) x n goes from i to i + 1 and falls back over the next
// unit, so at 1 only the last shape is full and at 0 none is.
class MorphBlendShapes : public engine::Component, public ISubMoprh {
public:
    struct SubMorph {
        engine::AnimationCurve curve = engine::AnimationCurve::Default();
        engine::Ref<engine::SkinnedMeshRenderer> meshRenderer;
        // Blend shape indices of the mesh, in the order they are played.
        std::vector<int> blendes;

        void VisitFields(engine::FieldVisitor& v);
    };

    MorphBlendShapes() { receivesTicks_ = false; }

    float weight = 0.0f;
    std::vector<SubMorph> morphs;

    void Setup(MorphObject& /*morph*/) override {}
    void SetWeight(float value) override;
    float GetWeight() const override { return weight; }

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace splice
