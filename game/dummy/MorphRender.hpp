#pragma once

#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"
#include "engine/render/RendererComponent.hpp"
#include "engine/render/ShaderProperty.hpp"
#include "game/dummy/ISubMoprh.hpp"

namespace splice {

// Dissolves the morph's renderers as the weight rises: writes curve(weight) as "_Weight" and
// the dithering switch as "_UseDithering" into each renderer's own overrides, leaving the
// shared material untouched.
class MorphRender : public engine::Component, public ISubMoprh {
public:
    struct SubMorph {
        bool useDithering = false;
        engine::AnimationCurve curve = engine::AnimationCurve::Default();
        std::vector<engine::Ref<engine::RendererComponent>> renderers;

        void VisitFields(engine::FieldVisitor& v);
    };

    MorphRender();

    float weight = 0.0f;
    const engine::PropertyId weightProprety;
    const engine::PropertyId useDitheringProprety;
    std::vector<SubMorph> morphs;

    void Setup(MorphObject& /*morph*/) override {}
    void SetWeight(float value) override;
    float GetWeight() const override { return weight; }

    void VisitFields(engine::FieldVisitor& v) override;

private:
    engine::MaterialPropertyBlock block_;  // reused so a weight change does not allocate
};

}  // namespace splice
