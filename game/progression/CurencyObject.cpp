/*
 * Animates a pick-up and turns its first touch by a tagged body into one call of a virtual hook.
 * Start resolves the counter widget and the part that Turn rotates; Update then runs Turn, Bob or
 * both. OnTriggerEnter chooses between OnPlayer and OnFolover, which only log here and are meant
 * to be overridden.
 */
#include "game/progression/CurencyObject.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Vectors.hpp"
#include "engine/physics/Collider.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

void CurencyObject::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "animatedType", animatedType);
    engine::Field(v, "nameFX", nameFX);
    engine::Field(v, "mowmentTransform", mowmentTransform);
    engine::Field(v, "rotateSpeed", rotateSpeed);
    engine::Field(v, "jumpVelocity", jumpVelocity);
    engine::Field(v, "animationCurveSlider", animationCurveSlider);
    engine::Field(v, "speedAnimation", speedAnimation);
    engine::Field(v, "fx", fx);
}

void CurencyObject::Start() {
    if (Orvel::Kit().gameConfig().enabledDNA != 1) {
        gameObject()->SetActive(false);
        return;
    }
    if (UIScreens* screens = UIScreens::Instance()) {
        curencyWidget = screens->GetElement<CurencyWidget>();
    }
    if (!mowmentTransform) {
        mowmentTransform = transform();
    }
    // Bob lets _durationSlider grow without wrapping it; ping-pong evaluation runs the curve back
    // and forth past its end.
    animationCurveSlider.postWrapMode = engine::WrapMode::PingPong;
}

void CurencyObject::Update() {
    switch (animatedType) {
        case AnimatedType::NONE:
            break;
        case AnimatedType::ROTATE:
            Turn();
            break;
        case AnimatedType::JUMP:
            Bob();
            break;
        case AnimatedType::JUMPANDROTATE:
            Turn();
            Bob();
            break;
    }
}

// Only the chosen part turns, while Bob moves the whole object. If they are the same transform, a
// turn about Y leaves the up axis that Bob follows unchanged.
void CurencyObject::Turn() {
    if (engine::Transform* part = mowmentTransform.Get()) {
        part->Rotate(glm::vec3(0.0f, rotateSpeed * 2.0f, 0.0f), engine::Space::Self);
    }
}

void CurencyObject::Bob() {
    _durationSlider += speedAnimation * world()->time().deltaTime();
    const float c = animationCurveSlider.Evaluate(_durationSlider);
    // Maps a curve value of 0..1 to a step of -amplitude..+amplitude: with jumpVelocity 0.1 the
    // amplitude is 0.001, and c = 0.75 gives a step of +0.0005.
    const float amplitude = jumpVelocity / 100.0f;
    transform()->Translate(glm::vec3(0.0f, amplitude * (2.0f * c - 1.0f), 0.0f),
                           engine::Space::Self);
}

void CurencyObject::OnTriggerEnter(engine::Collider& other) {
    if (collected_ || !isActiveAndEnabled()) {
        return;
    }
    engine::GameObject* body = other.gameObject();
    if (body->CompareTag("Player")) {
        // Set before the hook runs, so a second body entering afterwards is ignored whatever the
        // hook does. Bodies with other tags leave the flag clear.
        collected_ = true;
        OnPlayer();
    } else if (body->CompareTag("Enemy")) {
        collected_ = true;
        OnFolover();
    }
}

void CurencyObject::OnPlayer() {
    engine::Log::Info("Player");
}

void CurencyObject::OnFolover() {
    engine::Log::Info("Folover");
}

}  // namespace splice
