#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/FrameSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

struct WorldOptions {
    std::uint64_t seed = 1;
    // Frame time used by StepFrames and RunFor (the headless clock).
    float fixedFrameTime = 1.0f / 60.0f;
};

// One running game: scenes and their objects, the clock, the seeded random, routines and the
// frame systems. The most recently created live world is World::Current(), which the
// engine's static-style helpers (singletons, finds) use.
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }
    const WorldOptions& options() const { return options_; }

    // Scenes. The first scene created becomes the active scene; new objects go there.
    Scene& CreateScene(std::string name);
    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
    // Objects kept across scene changes live here.
    Scene& persistentScene();
    void DontDestroyOnLoad(GameObject& object);
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    Scene* FindScene(std::string_view name) const;
    // Destroys every object of the scene at once and forgets it.
    void UnloadScene(Scene& scene);

    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // A new root object of the given scene.
    GameObject& CreateGameObject(std::string name, Scene& scene);

    // Deferred to the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitObjects(includeInactive, [&](GameObject& object) {
            found = object.GetComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitObjects(includeInactive, [&](GameObject& object) {
            object.GetComponents<T>(found);
            return false;
        });
        return found;
    }
    // The first object named so in the loaded scenes (active ones only), or null.
    GameObject* Find(std::string_view name) const;

    // Frame systems, called in the order added.
    template <typename T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <typename T>
    T* GetSystem() const {
        for (const auto& system : systems_) {
            if (auto* match = dynamic_cast<T*>(system.get())) {
                return match;
            }
        }
        return nullptr;
    }

    // One frame that took `rawSeconds` of real time.
    void Step(float rawSeconds);
    // Headless helpers with the fixed frame time.
    void StepFrames(int frames);
    void RunFor(double seconds);
    // Steps frames until `done` holds or `seconds` of game time have passed; true if it held.
    bool RunUntil(const std::function<bool()>& done, double seconds);

    size_t TickingComponentCount() const { return tickList_.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // Visits objects depth first; stops when `visit` returns true.
    template <typename F>
    void VisitObjects(bool includeInactive, F&& visit) const;
    template <typename F>
    static bool VisitTree(GameObject& object, bool includeInactive, F& visit);

    void SetActiveInHierarchy(GameObject& object, bool active);
    void ActivateComponent(Component& component);
    void EnableCallbacks(Component& component);
    void DisableCallbacks(Component& component);
    void DestroyTree(GameObject& object);
    std::unique_ptr<GameObject> DetachFromOwner(GameObject& object);
    void AttachTo(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene);
    void AttachTo(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene,
                  size_t index);
    void RunStarts();
    void RunTicks(void (Component::*hook)());
    void FlushDestroys();
    void CompactTickList();
    void PublishClock() const;

    WorldOptions options_;
    Time time_;
    Random random_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<FrameSystem>> systems_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    std::vector<Component*> tickList_;
    std::vector<Component*> startList_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    bool tickListHasHoles_ = false;
    double fixedAccumulator_ = 0.0;
    World* previous_ = nullptr;
};

template <typename F>
bool World::VisitTree(GameObject& object, bool includeInactive, F& visit) {
    if (!includeInactive && !object.activeInHierarchy()) {
        return false;
    }
    if (visit(object)) {
        return true;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (VisitTree(*object.Child(i), includeInactive, visit)) {
            return true;
        }
    }
    return false;
}

template <typename F>
void World::VisitObjects(bool includeInactive, F&& visit) const {
    for (const auto& scene : scenes_) {
        for (size_t i = 0; i < scene->rootCount(); ++i) {
            if (VisitTree(*scene->GetRoot(i), includeInactive, visit)) {
                return;
            }
        }
    }
}

}  // namespace engine
