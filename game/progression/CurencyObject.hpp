#pragma once

#include <string>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "game/progression/AnimatedType.hpp"
#include "game/progression/CurencyWidget.hpp"

namespace engine {
class Transform;
}

namespace splice {

// A currency pick-up on the race course (it carries a trigger volume). It idles by turning
// (`rotateSpeed` x 2 degrees per frame tick about its up axis) and/or bobbing (an offset
// between -jumpVelocity/100 and +jumpVelocity/100 picked by the ping-ponged curve, added every
// frame). A body tagged "Player" entering the trigger calls OnPlayer, one tagged "Enemy" calls
// OnFolover; each pick-up reacts once. With the remote switch `enabledDNA` not 1 the pick-up
// deactivates itself at start.
class CurencyObject : public engine::Component {
public:
    AnimatedType animatedType = AnimatedType::NONE;
    std::string nameFX = "Default";
    engine::Ref<engine::Transform> mowmentTransform;
    float rotateSpeed = 1.0f;
    float jumpVelocity = 0.1f;
    engine::AnimationCurve animationCurveSlider;
    float speedAnimation = 1.0f;
    float _durationSlider = 0.0f;
    engine::Ref<engine::GameObject> fx;
    engine::Ref<CurencyWidget> curencyWidget;

    virtual void OnPlayer();
    virtual void OnFolover();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    bool collected_ = false;

private:
    void Turn();
    void Bob();
};

}  // namespace splice
