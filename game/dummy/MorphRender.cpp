/*
 * Turns one morph weight into per-renderer shader values. Each sub-morph's curve is evaluated once
 * and the result goes to all of that sub-morph's renderers through one shared block.
 */
#include "game/dummy/MorphRender.hpp"

namespace splice {

MorphRender::MorphRender()
    : weightProprety(engine::PropertyToID("_Weight")),
      useDitheringProprety(engine::PropertyToID("_UseDithering")) {
    receivesTicks_ = false;
}

void MorphRender::SubMorph::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "useDithering", useDithering);
    engine::Field(v, "curve", curve);
    engine::Field(v, "renderers", renderers);
}

void MorphRender::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "weight", weight);
    engine::Field(v, "morphs", morphs);
}

void MorphRender::SetWeight(float value) {
    weight = value;
    for (SubMorph& subMorph : morphs) {
        const float amount = subMorph.curve.Evaluate(value);
        for (const auto& renderer : subMorph.renderers) {
            if (!renderer) {
                continue;
            }
            // The block still holds the previous renderer's values, so it is reloaded from this
            // one before the two writes; otherwise overrides would carry over between renderers.
            renderer->GetPropertyBlock(block_);
            block_.SetFloat(weightProprety, amount);
            block_.SetFloat(useDitheringProprety, subMorph.useDithering ? 1.0f : 0.0f);
            renderer->SetPropertyBlock(block_);
        }
    }
}

}  // namespace splice
