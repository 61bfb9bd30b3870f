#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/Tween.hpp"

namespace splice {

// One numbered step of the podium. Its `scaledPart` stands lowered (vertical scale `minScale`)
// until the racer of its place has arrived on `runnerAnchor`; then it rises to `maxScale` at
// 0.4 scale units per second and plays `completeEffect` if asked.
//
// The anchor may sit below the scaled part, so that the racer standing on it rides up: the
// pedestal keeps the anchor's own vertical scale the reciprocal of the part's, so whatever
// stands on the anchor keeps its proportions while the part below it grows.
class Pedestal : public engine::Component {
public:
    static constexpr float kLiftSpeed = 0.4f;  // scale units per second

    int placeNumber = 1;
    engine::Ref<engine::Transform> runnerAnchor;
    float minScale = 0.3f;
    float maxScale = 1.0f;
    engine::Ref<engine::Transform> scaledPart;
    engine::Ref<engine::ParticleSystem> completeEffect;

    Pedestal() { receivesTicks_ = false; }

    int PlaceNumber() const { return placeNumber; }
    engine::Transform* RunnerAnchor() const { return runnerAnchor.Get(); }
    bool IsRising() const { return scaleTweener.IsActive(); }

    // Stops a rise and lowers the part at once.
    void Reset();
    // Raises the part from its current height; a rise under way starts again from there.
    void Lift(bool playCompleteEffect);

    void VisitFields(engine::FieldVisitor& v) override;

private:
    float Height() const;
    void SetHeight(float scaleY);

    engine::Tween scaleTweener;
};

}  // namespace splice
