#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "engine/tween/Tween.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/PropertyData.hpp"
#include "game/dummy/PropertyModifier.hpp"
#include "game/laboratory/CameraController.hpp"
#include "game/runner/DummyBehaviour.hpp"
#include "game/runner/IDummyController.hpp"
#include "game/runner/PathMovement.hpp"

namespace splice {

class Level;

// One racer (the player's or a bot's): owns its dummy body, its path movement and, for the
// player, the camera follow and the steering. A behaviour stack ordered by Order() decides how
// it moves (the last entry is active); ability modifiers give its speed and damage.
//
// The stack keeps at most one entry per Order, sorted ascending. AddBehaviour puts a new entry
// in its order's place: an entry of the same order is replaced (stopped first when it was the
// active one, then told OnRemove); a new top entry stops the one below it and is started.
// RemoveBehaviour of the active entry stops it, tells it OnRemove and starts the new top;
// removing an entry below the top neither stops it nor tells it anything.
//
// Ownership: the controller owns every entry of its stack, the per-racer copies it makes of
// behaviour assets and the plain objects handed to it alike, and frees an entry once it has
// left the stack (or when the controller goes). A removal made from inside a behaviour's own
// hook (a stun ending itself in its Update) is freed only after that hook has returned. A
// reference to a removed entry must not be used afterwards; RemoveBehaviour never reads
// through a reference that is not on the stack, so handing it a stale one is harmless.
//
// Modifiers: AddModify(ability) adds a copy of the ability's default modifier and of the
// dummy's last matching morph modifier (when not of type Default), both keyed by the
// ability's instance id; GetModifyValue(type) is the product of the active values of a type.
// Modifiers handed in with AddPropertyModify stay their owner's.
class DummyController : public engine::Component, public IDummyController {
public:
    inline static float XInputSensitivity = 4.0f;

    DummyController();
    ~DummyController() override;

    bool IsPlayer() const override { return isPlayer_; }
    void OnRegister(Level& /*level*/) override {}
    void OnUnregister(Level& /*level*/) override {}

    PathMovement* Movement();
    splice::Dummy* Dummy();
    splice::CameraController* CameraController();
    const glm::vec2& InputVelocity() const { return inputVelocity_; }
    // (lateral input rate, 0, forward speed = GetModifyValue(Speed)).
    glm::vec3 TargetVelocity();

    // Called once by the course start: tags the collision volume, takes the dummy as a child,
    // hooks the input (player) or drops the camera controller (bot), puts the racer on
    // `pathSegment` and turns the authored behaviours into per-racer copies.
    void Initialize(Level& level, PathSegment& pathSegment, splice::Dummy& dummy, bool isPlayer);

    // Adds a per-racer copy of the behaviour asset.
    void AddBehaviour(DummyBehaviour& behaviour);
    // Adds a plain behaviour object, used as given (the controller takes it over).
    void AddBehaviour(std::unique_ptr<IDummyBehaviour> behaviour);
    void RemoveBehaviour(IDummyBehaviour& behaviour);
    // Removes every entry whose exact type is `type` (subtypes do not count), in stack order.
    void RemoveBehaviour(const std::type_info& type);
    template <typename T>
    void RemoveBehaviour() {
        RemoveBehaviour(typeid(T));
    }
    template <typename T>
    bool HasBehaviour() const {
        for (IDummyBehaviour* b : behaviours) {
            if (dynamic_cast<T*>(b) != nullptr) {
                return true;
            }
        }
        return false;
    }
    IDummyBehaviour* ActiveBehaviour() const {
        return behaviours.empty() ? nullptr : behaviours.back();
    }
    const std::vector<IDummyBehaviour*>& Behaviours() const { return behaviours; }

    float GetModifyValue(PropertyType propertyType) const;
    void AddModify(PropertyData* propertyData);
    void RemoveModify(PropertyData* propertyData);
    void AddPropertyModify(IPropertyModifier& modifier);
    void RemovePropertyModify(IPropertyModifier& modifier);
    // Removes every active modifier with that id.
    void RemovePropertyModify(int id);
    const std::vector<IPropertyModifier*>& Modifiers() const { return modifiers; }

    // The branch condition: the dummy carries a non-fighting modifier linking the segment's
    // ability.
    bool Condition(const PathSegment::ProjectData& data);

    // Turns the body so that `axisY` points along (velocity.x, 0, velocity.z); a velocity of
    // (almost) nothing leaves it as it is.
    void DummyTill(const glm::vec3& velocity, const glm::vec3& axisY);
    // Tweens the body's tilt back to none over 0.3 s.
    void ResetTill();

    void Update() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v) override;

    // The stack; the active behaviour is the last entry.
    std::vector<IDummyBehaviour*> behaviours;
    // Authored entries of the template, copied onto the stack by Initialize.
    std::vector<engine::Ref<DummyBehaviour>> authoredBehaviours;
    // Maps the normalised drag (-1..1) to a lateral input factor.
    engine::AnimationCurve controllCurve;
    engine::Ref<PathMovement> pathMovement;
    engine::Ref<splice::Dummy> dummy;
    engine::Ref<splice::CameraController> cameraController;
    bool isHolding = false;
    // The active modifiers.
    std::vector<IPropertyModifier*> modifiers;

private:
    // Calls a hook of a behaviour; frees removed entries only once no hook is on the stack.
    template <typename F>
    void InHook(F&& hook);
    void Release(IDummyBehaviour* behaviour);
    void FlushReleased();
    void Stop(IDummyBehaviour* behaviour);
    void Start(IDummyBehaviour* behaviour);
    void Insert(IDummyBehaviour* behaviour);
    void Steer();
    void OnEnterSegment(PathSegment& segment);
    void OnExitSegment(PathSegment& segment);

    bool isPlayer_ = false;
    glm::vec2 inputVelocity_{0.0f};
    // Where the held finger was at the previous tick: steering follows its movement per tick.
    glm::vec2 lastHoldPosition_{0.0f};
    bool hasHoldPosition_ = false;

    std::vector<std::unique_ptr<IDummyBehaviour>> owned_;
    std::vector<std::unique_ptr<IDummyBehaviour>> released_;
    int hookDepth_ = 0;
    std::vector<std::unique_ptr<IPropertyModifier>> ownedModifiers_;
    engine::Tween tillTween_;

    engine::Subscription startHold_;
    engine::Subscription stopHold_;
    engine::Subscription centerSegment_;
    engine::Subscription enterSegment_;
    engine::Subscription endSegments_;
    engine::Subscription exitSegment_;
};

}  // namespace splice
