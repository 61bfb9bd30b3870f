#pragma once

#include <string>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/SafeCall.hpp"
#include "engine/core/World.hpp"

namespace splice {

// Base of the manager components: `class AudioManager : public Singleton<AudioManager>`.
//
// - The first T to awake registers itself and runs its Setup(); any later T is left alone
//   (neither registered nor destroyed). A derived class that overrides Awake() must call
//   Singleton<T>::Awake() first.
// - Instance() returns the registered T. With none registered it looks through the loaded scenes
//   of World::Current(): a T on an active object first, else a T on an inactive object (one that
//   has not awoken yet because its part of the scene is still being activated). The one found is
//   registered and set up, so Setup() can run before that component's own Awake. With no T
//   anywhere it creates a scene object "[T]" in the active scene holding a fresh T.
// - Setup() runs at most once per component.
// - The registration is a Ref, so it clears itself when the registered component is destroyed,
//   including when its world is torn down; an instance that belongs to a world other than the
//   current one is also dropped. Worlds created one after another (as tests do) never see a
//   stale instance.
// - Instance() returns null, with an error in the log, only when no world exists.
template <typename T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        engine::World* world = engine::World::Current();
        if (T* registered = Registered()) {
            if (registered->world() == world) {
                return registered;
            }
            _instance = nullptr;
        }
        if (!world) {
            engine::Log::Error("{0}.Instance: there is no world to look in", TypeLabel());
            return nullptr;
        }
        T* found = world->template FindObjectOfType<T>(false);
        if (!found) {
            found = world->template FindObjectOfType<T>(true);
        }
        if (found) {
            Register(*found);
            return found;
        }
        engine::GameObject& holder = world->CreateGameObject(fmt::format("[{0}]", TypeLabel()));
        T* created = holder.AddComponent<T>();
        if (Registered() != created) {
            // Its Awake did not register it (an override that skipped the base).
            Register(*created);
        }
        return created;
    }

protected:
    // The manager's own set-up; runs once, when this component becomes the registered instance.
    virtual void Setup() {}

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!Registered()) {
            Register(*self);
        }
    }

private:
    static T* Registered() { return _instance.Get(); }

    static void Register(T& component) {
        _instance = &component;
        Singleton& base = component;
        if (!base.setUp_) {
            base.setUp_ = true;
            engine::SafeCall(component, "Setup", [&] { base.Setup(); });
        }
    }

    static std::string TypeLabel() { return engine::UnqualifiedTypeName(typeid(T)); }

    inline static engine::Ref<T> _instance;
    bool setUp_ = false;  // a component registered again (another world came and went) keeps it
};

}  // namespace splice
