/*
 * Pairs response curves with groups of transforms, so one morph weight can shrink several groups
 * at different rates.
 */
#pragma once

#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "game/dummy/ISubMoprh.hpp"

namespace splice {

// Shrinks the morph's roots as the weight rises: scale 1 - curve(weight) on every axis.
class MorphScale : public engine::Component, public ISubMoprh {
public:
    struct SubMorph {
        engine::AnimationCurve curve = engine::AnimationCurve::Default();
        // Their local scale is overwritten, not multiplied, so an authored scale other than 1 is
        // lost at the first SetWeight.
        std::vector<engine::Ref<engine::Transform>> roots;

        void VisitFields(engine::FieldVisitor& v);
    };

    MorphScale() { receivesTicks_ = false; }

    // Visiting the fields can change this without rescaling any root; SetWeight does both.
    float weight = 0.0f;
    std::vector<SubMorph> morphs;

    void Setup(MorphObject& /*morph*/) override {}
    void SetWeight(float value) override;
    float GetWeight() const override { return weight; }

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace splice
