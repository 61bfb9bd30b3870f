/*
 * Turns one weight into blend shape weights from 0 to 100, for each listed mesh along its own
 * curve and shape list.
 */
#include "game/dummy/MorphBlendShapes.hpp"

#include <algorithm>

namespace splice {

void MorphBlendShapes::SubMorph::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "curve", curve);
    engine::Field(v, "meshRenderer", meshRenderer);
    engine::Field(v, "blendes", blendes);
}

void MorphBlendShapes::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "weight", weight);
    engine::Field(v, "morphs", morphs);
}

void MorphBlendShapes::SetWeight(float value) {
    weight = value;
    for (SubMorph& subMorph : morphs) {
        engine::SkinnedMeshRenderer* mesh = subMorph.meshRenderer.Get();
        if (!mesh) {
            continue;
        }
        const int count = static_cast<int>(subMorph.blendes.size());
        const float played = subMorph.curve.Evaluate(value) * static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            // With three shapes and a curve value of 0.5, `played` is 1.5: shape 0 has t = 1.5 and
            // falls at 50, shape 1 has t = 0.5 and rises at 50, and shape 2 is clamped to 0.
            const float t = std::clamp(played - static_cast<float>(i), 0.0f, 2.0f);
            const float pingPong = t <= 1.0f ? t : 2.0f - t;
            mesh->SetBlendShapeWeight(subMorph.blendes[static_cast<size_t>(i)],
                                      std::clamp(pingPong, 0.0f, 1.0f) * 100.0f);
        }
    }
}

}  // namespace splice
