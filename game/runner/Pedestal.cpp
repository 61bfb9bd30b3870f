/*
 * Raises and lowers one podium step by changing only the vertical scale of `scaledPart`. Reset and
 * the tween started by Lift both go through SetHeight, which corrects the anchor's scale in the
 * same call, so the two never drift apart during a rise.
 */
#include "game/runner/Pedestal.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/tween/Tweens.hpp"

namespace splice {

float Pedestal::Height() const {
    return scaledPart ? scaledPart->localScale().y : 0.0f;
}

void Pedestal::SetHeight(float scaleY) {
    engine::Transform* part = scaledPart.Get();
    if (!part) {
        return;
    }
    glm::vec3 scale = part->localScale();
    scale.y = scaleY;
    part->SetLocalScale(scale);
    engine::Transform* anchor = runnerAnchor.Get();
    // An anchor that is the part itself or lies outside it does not inherit the part's scale and
    // is left alone.
    if (anchor && anchor != part && anchor->IsChildOf(*part)) {
        glm::vec3 anchorScale = anchor->localScale();
        // At a part scale of 0.4 the anchor gets 2.5, and 0.4 * 2.5 = 1. Near zero the reciprocal
        // would blow up, so 1 is used.
        anchorScale.y = std::abs(scaleY) > 1e-4f ? 1.0f / scaleY : 1.0f;
        anchor->SetLocalScale(anchorScale);
    }
}

void Pedestal::Reset() {
    scaleTweener.Kill();
    scaleTweener = {};
    SetHeight(minScale);
}

void Pedestal::Lift(bool playCompleteEffect) {
    scaleTweener.Kill();
    if (!scaledPart) {
        scaleTweener = {};
        return;
    }
    engine::Ref<engine::ParticleSystem> effect = playCompleteEffect ? completeEffect : nullptr;
    engine::Ref<Pedestal> self(this);
    // Speed based, so the time follows from the distance: from 0.3 to 1.0 at 0.4 per second takes
    // 1.75 s, and a restart halfway takes less. Both callbacks check `self` before using it.
    scaleTweener = engine::Tweens::To<float>([self] { return self ? self->Height() : 0.0f; },
                                             [self](const float& y) {
                                                 if (self) {
                                                     self->SetHeight(y);
                                                 }
                                             },
                                             maxScale, kLiftSpeed)
                       .SetSpeedBased()
                       .SetTarget(*this)
                       .OnComplete([effect] {
                           if (engine::ParticleSystem* particles = effect.Get()) {
                               particles->Play();
                           }
                       });
}

void Pedestal::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "placeNumber", placeNumber);
    engine::Field(v, "runnerAnchor", runnerAnchor);
    engine::Field(v, "minScale", minScale);
    engine::Field(v, "maxScale", maxScale);
    engine::Field(v, "scaledPart", scaledPart);
    engine::Field(v, "completeEffect", completeEffect);
}

}  // namespace splice
