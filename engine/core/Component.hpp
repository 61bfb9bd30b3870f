#pragma once

#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
class FieldVisitor;

// A piece of behaviour attached to a game object. The world calls the hooks below while the
// component is enabled and its game object is active in the hierarchy:
//   Awake (once, on creation or first activation) -> OnEnable -> Start (once, before the first
//   tick) -> FixedUpdate / Update / LateUpdate every frame -> OnDisable -> OnDestroy.
// An exception thrown from a hook is logged with the component's type name; the frame goes on.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    World* world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return callbacksEnabled_; }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Trigger contact with another collider (both objects' components hear it).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // The component's declared fields, for loading, validation and the debug console.
    virtual void VisitFields(FieldVisitor& /*visitor*/) {}

    // Starts a routine owned by this component. It runs at once up to its first wait, then
    // from the world's routine step. It stops when the game object goes inactive or this
    // component is destroyed. Starting on an inactive object logs a warning and does nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

protected:
    // Engine parts with no per-frame work (transforms, colliders, renderers) turn this off
    // so the world does not list them for ticks.
    bool receivesTicks_ = true;

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool callbacksEnabled_ = false;
    bool destroyRequested_ = false;
    int tickSlot_ = -1;
    int startSlot_ = -1;
    std::vector<RoutineEntry*> routines_;
};

}  // namespace engine

#include "engine/core/GameObject.hpp"

namespace engine {

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
