/*
 * Plays the box's spawn, drop and hide steps by firing animator triggers, waiting in coroutines
 * and scaling the model with a tween. A normal run calls Spawn(), PackLoot() and then Open(),
 * whose routine reveals the model and raises the event. The steps share `loot`, which PackLoot()
 * sets, Dropping() and HideLoot() scale, and Spawn() destroys.
 */
#include "game/progression/Lootbox.hpp"

#include <glm/vec3.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/Tweens.hpp"

namespace splice {

// Trigger names are hashed once here and fired by id later. `hideId_` serves both the box and the
// loot animator.
Lootbox::Lootbox()
    : spawnId_(engine::Animator::StringToHash("spawn")),
      openId_(engine::Animator::StringToHash("open")),
      hideId_(engine::Animator::StringToHash("hide")),
      dropId_(engine::Animator::StringToHash("drop")),
      loseId_(engine::Animator::StringToHash("lose")) {
    receivesTicks_ = false;
}

void Lootbox::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "box", box);
    engine::Field(visitor, "lootCenter", lootCenter);
    engine::Field(visitor, "lootPoint", lootPoint);
    engine::Field(visitor, "boxAnimator", boxAnimator);
    engine::Field(visitor, "lootAnimator", lootAnimator);
    engine::Field(visitor, "openFx", openFx);
    engine::Field(visitor, "loot", loot);
}

void Lootbox::SetLayerRecursively(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        SetLayerRecursively(*object.Child(i), layer);
    }
}

void Lootbox::BoxTrigger(int id) {
    if (engine::Animator* animator = boxAnimator.Get()) {
        animator->SetTrigger(id);
    }
}

void Lootbox::LootTrigger(int id) {
    if (engine::Animator* animator = lootAnimator.Get()) {
        animator->SetTrigger(id);
    }
}

void Lootbox::Spawn() {
    // The tween scales the model's transform, so it ends before the model is destroyed.
    lootTween_.Kill();
    if (engine::GameObject* old = loot.Get()) {
        world()->Destroy(*old);
    }
    loot = nullptr;
    if (engine::GameObject* fx = openFx.Get()) {
        fx->SetActive(false);
    }
    BoxTrigger(spawnId_);
}

void Lootbox::PackLoot(engine::GameObject& model) {
    // A shrink still running would overwrite the zero scale set below.
    lootTween_.Kill();
    SetLayerRecursively(model, kInterfaceLayer);
    engine::Transform& target = model.transform();
    if (engine::Transform* point = lootPoint.Get()) {
        target.SetPosition(point->position());
        target.SetParent(point, true);
    }
    target.SetLocalScale(glm::vec3(0.0f));
    loot = &model;
}

void Lootbox::Open() {
    BoxTrigger(openId_);
    // Without this, a second Open() during a drop would leave two routines running, and
    // OnLootDrooped would be raised twice.
    StopRoutine(dropRoutine_);
    dropRoutine_ = StartRoutine(Dropping());
}

// The event comes 1.5 + 1.5 + 0.5 = 3.5 s after Open(), with or without a model. `loot` is read
// only after the first 3 s, so a model packed during the wait is still revealed.
engine::Routine Lootbox::Dropping() {
    co_await engine::Wait::Seconds{kDropFxDelay};
    ShowOpenFx();
    co_await engine::Wait::Seconds{kDropDelay};
    LootTrigger(dropId_);
    if (engine::GameObject* model = loot.Get()) {
        model->transform().SetLocalScale(glm::vec3(1.0f));
    }
    ShowOpenFx();
    co_await engine::Wait::Seconds{kDroppedDelay};
    OnLootDrooped.Invoke();
}

void Lootbox::Hide() {
    BoxTrigger(hideId_);
}

void Lootbox::HideBack() {
    StopRoutine(hideBackRoutine_);
    hideBackRoutine_ = StartRoutine(HidingBack());
}

// Takes 0.3 + 0.7 + 1.0 = 2 s in total and leaves `loot` and its scale untouched.
engine::Routine Lootbox::HidingBack() {
    BoxTrigger(openId_);
    co_await engine::Wait::Seconds{0.3f};
    LootTrigger(loseId_);
    co_await engine::Wait::Seconds{0.7f};
    BoxTrigger(hideId_);
    co_await engine::Wait::Seconds{1.0f};
    OnLootBackHided.Invoke();
}

void Lootbox::HideLoot() {
    engine::GameObject* model = loot.Get();
    if (!model) {
        return;
    }
    lootTween_.Kill();
    LootTrigger(hideId_);
    // The callback runs in a later frame, when the box may be gone, so it holds a Ref and tests
    // it.
    engine::Ref<Lootbox> self(this);
    engine::Transform& target = model->transform();
    engine::Sequence shrink = engine::Tweens::Sequence();
    shrink.Append(engine::Tweens::Scale(target, kLootPopScale, kLootPopDuration))
        .AppendCallback([self] {
            if (self) {
                self->LootTrigger(self->hideId_);
            }
        })
        .Append(engine::Tweens::Scale(target, 0.0f, kLootShrinkDuration))
        .SetTarget(*model);
    // Kept so that Spawn(), PackLoot() or another HideLoot() can stop it. The shrunken model stays
    // in `loot` until Spawn() destroys it.
    lootTween_ = shrink;
}

void Lootbox::ShowOpenFx() {
    engine::GameObject* fx = openFx.Get();
    if (!fx) {
        return;
    }
    fx->SetActive(true);
    for (engine::ParticleSystem* particles :
         fx->GetComponentsInChildren<engine::ParticleSystem>()) {
        // One drop shows the effect twice, 1.5 s apart, so particles left from the first burst are
        // removed before the second.
        particles->Clear();
        particles->Play();
    }
}

}  // namespace splice
