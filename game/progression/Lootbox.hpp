#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/events/Event.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace splice {

// The box of the lootbox widget, with the loot model it carries.
//
// Spawn() clears the box for a new model (a model left in it is destroyed), hides the opening
// effect and plays the box trigger "spawn". PackLoot(model) puts every part of the model on the
// interface layer (kInterfaceLayer, the one the widget's camera draws over the interface),
// moves it to `lootPoint`, parents it there and scales it to 0. Open() plays "open" and starts
// the drop: 1.5 s later the opening effect shows, 1.5 s after that the loot trigger "drop"
// plays, the model is scaled to 1 and the effect shows again; 0.5 s later OnLootDrooped is
// raised. Hide() plays the box trigger "hide". HideLoot() plays the loot trigger "hide",
// scales the model to 1.1 over 0.1 s, then plays "hide" again and scales it to 0 over 0.3 s.
// HideBack() puts the loot back: box "open", 0.3 s, loot "lose", 0.7 s, box "hide", 1 s, then
// OnLootBackHided.
//
// Showing the opening effect activates `openFx` and restarts every particle system below it.
// Missing animators or anchors are skipped: the timings and events stay the same.
class Lootbox : public engine::Component {
public:
    static constexpr int kInterfaceLayer = 5;
    static constexpr float kDropFxDelay = 1.5f;
    static constexpr float kDropDelay = 1.5f;
    static constexpr float kDroppedDelay = 0.5f;
    static constexpr float kLootPopScale = 1.1f;
    static constexpr float kLootPopDuration = 0.1f;
    static constexpr float kLootShrinkDuration = 0.3f;

    engine::Event<> OnLootDrooped;
    engine::Event<> OnLootBackHided;

    engine::Ref<engine::GameObject> box;
    engine::Ref<engine::Transform> lootCenter;
    engine::Ref<engine::Transform> lootPoint;
    engine::Ref<engine::Animator> boxAnimator;
    engine::Ref<engine::Animator> lootAnimator;
    engine::Ref<engine::GameObject> openFx;
    // The model in the box, once packed.
    engine::Ref<engine::GameObject> loot;

    Lootbox();

    void VisitFields(engine::FieldVisitor& visitor) override;

    void Spawn();
    void PackLoot(engine::GameObject& model);
    void Open();
    void Hide();
    void HideBack();
    void HideLoot();

    // Puts `object` and everything below it on `layer`.
    static void SetLayerRecursively(engine::GameObject& object, int layer);

private:
    engine::Routine Dropping();
    engine::Routine HidingBack();
    void ShowOpenFx();
    void BoxTrigger(int id);
    void LootTrigger(int id);

    engine::RoutineHandle dropRoutine_;
    engine::RoutineHandle hideBackRoutine_;
    engine::Tween lootTween_;
    int spawnId_;
    int openId_;
    int hideId_;
    int dropId_;
    int loseId_;
};

}  // namespace splice
