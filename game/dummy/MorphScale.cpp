/*
 * Stores the weight, evaluates each sub-morph's curve once and sets the result as a uniform local
 * scale on its roots.
 */
#include "game/dummy/MorphScale.hpp"

namespace splice {

void MorphScale::SubMorph::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "curve", curve);
    engine::Field(v, "roots", roots);
}

void MorphScale::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "weight", weight);
    engine::Field(v, "morphs", morphs);
}

void MorphScale::SetWeight(float value) {
    weight = value;
    for (SubMorph& subMorph : morphs) {
        if (subMorph.roots.empty()) {
            continue;
        }
        // A curve value of 0.25 gives scale 0.75; a value of 1 collapses the roots to a point.
        const float scale = 1.0f - subMorph.curve.Evaluate(value);
        for (const auto& root : subMorph.roots) {
            if (root) {
                root->SetLocalScale(glm::vec3(scale));
            }
        }
    }
}

}  // namespace splice
