/*
 * Runs a game frame by frame and owns its scenes, objects and frame systems. Step fixes the order:
 * clock, starts, fixed steps, updates, routines, late updates, render hooks, then queued destroys.
 * Activity changes put components on the tick and start lists or take them off; the lists hold
 * plain pointers, so a component must leave them before it is freed. Hooks may add or remove
 * components during a pass, so passes walk by index and blank slots instead of erasing them.
 */
#include "engine/core/World.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/SafeCall.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine {
namespace {

World* g_current = nullptr;

}  // namespace

World::World(WorldOptions options) : options_(options), random_(options.seed) {
    previous_ = g_current;
    g_current = this;
    PublishClock();
    // First in systems_, so its frame hooks run ahead of those of later systems, and the
    // destructor, working from the back, removes it last.
    AddSystem(std::make_unique<TweenManager>(*this));
}

World::~World() {
    // Scenes first, while every service the components may call is still alive.
    while (!scenes_.empty()) {
        UnloadScene(*scenes_.back());
    }
    routines_.StopAll();
    // Last added first, one at a time: a system that looks up another while it goes (a view
    // unhooking itself from the input) finds only live ones.
    while (!systems_.empty()) {
        std::unique_ptr<FrameSystem> system = std::move(systems_.back());
        systems_.pop_back();
        system.reset();
    }
    if (g_current == this) {
        g_current = previous_;
    }
}

World* World::Current() {
    return g_current;
}

void World::PublishClock() const {
    RoutineScheduler::SetClock({time_.frameCount(), time_.time(), time_.unscaledTime()});
}

Scene& World::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name)));
    Scene& scene = *scenes_.back();
    if (!activeScene_) {
        activeScene_ = &scene;
    }
    return scene;
}

// Built on first use. CreateScene would make it active when no scene is, so the earlier pointer,
// possibly null, is put back.
Scene& World::persistentScene() {
    if (!persistentScene_) {
        Scene* previousActive = activeScene_;
        persistentScene_ = &CreateScene("DontDestroyOnLoad");
        activeScene_ = previousActive;  // never the active scene: new objects do not go there
    }
    return *persistentScene_;
}

// Moves the whole tree, not just the object: called on a grandchild, it climbs two parents and
// moves that root. A tree already there keeps its place.
void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) {
        root = root->parent_;
    }
    Scene& target = persistentScene();
    if (root->scene_ == &target) {
        return;
    }
    AttachTo(DetachFromOwner(*root), nullptr, &target);
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (scene->name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

// Both scene pointers are cleared before the erase frees the scene, and the caller's reference is
// dead afterwards. If the active scene went, the oldest remaining one other than the persistent
// scene takes over; with none left, activeScene_ stays null and the next parentless
// CreateGameObject makes a scene.
void World::UnloadScene(Scene& scene) {
    while (!scene.roots_.empty()) {
        DestroyImmediate(*scene.roots_.back());
    }
    if (activeScene_ == &scene) {
        activeScene_ = nullptr;
    }
    if (persistentScene_ == &scene) {
        persistentScene_ = nullptr;
    }
    std::erase_if(scenes_, [&](const auto& owned) { return owned.get() == &scene; });
    if (!activeScene_) {
        for (const auto& other : scenes_) {
            if (other.get() != persistentScene_) {
                activeScene_ = other.get();
                break;
            }
        }
    }
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    if (parent) {
        AttachTo(std::move(object), parent->gameObject(), parent->gameObject()->scene_);
    } else {
        if (!activeScene_) {
            CreateScene("Untitled");
        }
        AttachTo(std::move(object), nullptr, activeScene_);
    }
    return ref;
}

GameObject& World::CreateGameObject(std::string name, Scene& scene) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    AttachTo(std::move(object), nullptr, &scene);
    return ref;
}

GameObject* World::Find(std::string_view name) const {
    GameObject* found = nullptr;
    VisitObjects(false, [&](GameObject& object) {
        if (object.name() == name) {
            found = &object;
        }
        return found != nullptr;
    });
    return found;
}

// Hands ownership to the caller and clears parent_, but leaves scene_ and the active flags as they
// were; AttachTo updates those.
std::unique_ptr<GameObject> World::DetachFromOwner(GameObject& object) {
    auto& siblings = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& owned) { return owned.get() == &object; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    object.parent_ = nullptr;
    return owned;
}

void World::AttachTo(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene) {
    const size_t end = parent ? parent->children_.size() : scene->roots_.size();
    AttachTo(std::move(object), parent, scene, end);
}

// An index past the end is clamped: 10 among 3 siblings becomes 3 and appends. The parent, and the
// scene of the whole subtree, are set before activation hooks run, so hooks see the new place.
void World::AttachTo(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene,
                     size_t index) {
    GameObject& ref = *object;
    auto& siblings = parent ? parent->children_ : scene->roots_;
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
    ref.parent_ = parent;
    // The whole subtree now belongs to the new scene.
    std::vector<GameObject*> stack{&ref};
    while (!stack.empty()) {
        GameObject* node = stack.back();
        stack.pop_back();
        node->scene_ = scene;
        for (const auto& child : node->children_) {
            stack.push_back(child.get());
        }
    }
    ref.transform().MarkDirty();
    // A root follows its own activeSelf_ alone. Moving an active object under an inactive parent
    // gives false here and switches it off; if nothing changes, no hooks run.
    const bool shouldBeActive = ref.activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    if (shouldBeActive != ref.activeInHierarchy_) {
        SetActiveInHierarchy(ref, shouldBeActive);
    }
}

// Sets the flag first, so hooks see the new state and a hook that reverses it is noticed. Only
// children whose state changes are entered: when a parent wakes, a child with activeSelf_ false
// stays off.
void World::SetActiveInHierarchy(GameObject& object, bool active) {
    object.activeInHierarchy_ = active;
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (!object.activeInHierarchy_ && active) {
            break;  // a hook deactivated the object again
        }
        if (active) {
            ActivateComponent(component);
        } else {
            DisableCallbacks(component);
            // Routines stop when the object goes inactive; DisableCallbacks alone leaves them
            // running.
            if (!component.routines_.empty()) {
                routines_.StopAllOwnedBy(component);
            }
        }
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        GameObject& child = *object.children_[i];
        // Read afresh: a hook may have deactivated the object, and its children stay with it.
        const bool childActive = active && object.activeInHierarchy_ && child.activeSelf_;
        if (child.activeInHierarchy_ != childActive) {
            SetActiveInHierarchy(child, childActive);
        }
    }
}

// Awake runs even for a disabled component, and its flag is set first so a nested activation
// cannot repeat it. The other conditions are read after Awake, which may disable the component,
// deactivate the object or request destruction.
void World::ActivateComponent(Component& component) {
    if (!component.awoken_) {
        component.awoken_ = true;
        SafeCall(component, "Awake", [&] { component.Awake(); });
    }
    if (component.enabled_ && component.gameObject_->activeInHierarchy_ &&
        !component.destroyRequested_) {
        EnableCallbacks(component);
    }
}

// Registers before calling OnEnable, so an OnEnable that disables its own component finds slots to
// clear. A component that has started goes on the tick list only, so enabling it again does not
// repeat Start.
void World::EnableCallbacks(Component& component) {
    if (component.callbacksEnabled_) {
        return;
    }
    component.callbacksEnabled_ = true;
    if (component.receivesTicks_) {
        component.tickSlot_ = static_cast<int>(tickList_.size());
        tickList_.push_back(&component);
        if (!component.started_) {
            component.startSlot_ = static_cast<int>(startList_.size());
            startList_.push_back(&component);
        }
    }
    SafeCall(component, "OnEnable", [&] { component.OnEnable(); });
}

// Slots are blanked because other components store their own indexes and a pass may be walking the
// list. With components at 0, 1 and 2, disabling the middle one leaves the third at 2 until
// CompactTickList. If Start has not run yet, started_ is still false and the next enable queues it
// again.
void World::DisableCallbacks(Component& component) {
    if (!component.callbacksEnabled_) {
        return;
    }
    component.callbacksEnabled_ = false;
    if (component.tickSlot_ >= 0) {
        tickList_[component.tickSlot_] = nullptr;
        component.tickSlot_ = -1;
        tickListHasHoles_ = true;
    }
    if (component.startSlot_ >= 0) {
        startList_[component.startSlot_] = nullptr;
        component.startSlot_ = -1;
    }
    SafeCall(component, "OnDisable", [&] { component.OnDisable(); });
}

void World::Destroy(GameObject& object) {
    if (!object.destroyRequested_) {
        object.destroyRequested_ = true;
        destroyObjects_.emplace_back(&object);
    }
}

void World::Destroy(Component& component) {
    if (&component == &component.gameObject_->transform()) {
        Log::Error("Destroying the transform of '{0}' is not allowed; destroy the object instead",
                   component.gameObject_->name());
        return;
    }
    if (!component.destroyRequested_) {
        component.destroyRequested_ = true;
        destroyComponents_.emplace_back(&component);
    }
}

// Calls hooks and stops routines but frees nothing; DestroyImmediate does that afterwards.
// Children go before their parent's own components, both last to first. A component that never had
// Awake gets no OnDestroy.
void World::DestroyTree(GameObject& object) {
    object.destroyRequested_ = true;
    for (size_t i = object.children_.size(); i-- > 0;) {
        DestroyTree(*object.children_[i]);
    }
    for (size_t i = object.components_.size(); i-- > 0;) {
        Component& component = *object.components_[i];
        if (component.awoken_ && &component != object.transform_) {
            SafeCall(component, "OnDestroy", [&] { component.OnDestroy(); });
        }
        if (!component.routines_.empty()) {
            routines_.StopAllOwnedBy(component);
        }
    }
}

void World::DestroyImmediate(GameObject& object) {
    // Runs the tree's OnDisable hooks ahead of its OnDestroy hooks and clears its tick and start
    // slots, which would otherwise point at freed components.
    if (object.activeInHierarchy_) {
        SetActiveInHierarchy(object, false);
    }
    DestroyTree(object);
    // A hook may have destroyed or moved it already; detach only if still attached.
    std::unique_ptr<GameObject> owned = DetachFromOwner(object);
    owned.reset();
}

void World::DestroyImmediate(Component& component) {
    GameObject& object = *component.gameObject_;
    if (&component == object.transform_) {
        return;
    }
    DisableCallbacks(component);
    if (component.awoken_) {
        SafeCall(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    if (!component.routines_.empty()) {
        routines_.StopAllOwnedBy(component);
    }
    auto& list = object.components_;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& owned) { return owned.get() == &component; });
    if (it != list.end()) {
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
    }
}

// Swapping each queue into a local sends requests made by hooks to an empty queue, not to the
// vector being walked; the outer loop then takes another round. Components go before objects in a
// round.
void World::FlushDestroys() {
    // Destroy hooks may ask for more destroys; keep going until none is left.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroyComponents_);
        for (auto& ref : components) {
            if (Component* component = ref.Get()) {
                DestroyImmediate(*component);
            }
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyObjects_);
        for (auto& ref : objects) {
            if (GameObject* object = ref.Get()) {
                DestroyImmediate(*object);
            }
        }
    }
}

// The size is read again on each turn, so a component enabled by another's Start is started in
// this same pass. Slot and entry are cleared before the call, leaving DisableCallbacks no stale
// index if Start disables its component.
void World::RunStarts() {
    for (size_t i = 0; i < startList_.size(); ++i) {
        Component* component = startList_[i];
        if (!component) {
            continue;
        }
        startList_[i] = nullptr;
        component->startSlot_ = -1;
        component->started_ = true;
        SafeCall(*component, "Start", [&] { component->Start(); });
    }
    startList_.clear();
}

void World::RunTicks(void (Component::*hook)()) {
    // Components enabled during this pass wait for the next frame (they have not started).
    const size_t count = tickList_.size();
    const char* name = hook == &Component::Update       ? "Update"
                       : hook == &Component::LateUpdate ? "LateUpdate"
                                                        : "FixedUpdate";
    for (size_t i = 0; i < count; ++i) {
        Component* component = tickList_[i];
        if (component && component->started_) {
            SafeCall(*component, name, [&] { (component->*hook)(); });
        }
    }
}

// Closes gaps in place and keeps the order: [A, null, C] becomes [A, C], and C's slot goes from 2
// to 1. It must not run inside RunTicks, which walks by index.
void World::CompactTickList() {
    if (!tickListHasHoles_) {
        return;
    }
    size_t write = 0;
    for (size_t read = 0; read < tickList_.size(); ++read) {
        if (Component* component = tickList_[read]) {
            component->tickSlot_ = static_cast<int>(write);
            tickList_[write++] = component;
        }
    }
    tickList_.resize(write);
    tickListHasHoles_ = false;
}

void World::Step(float rawSeconds) {
    time_.BeginFrame(rawSeconds);
    PublishClock();
    for (size_t i = 0; i < systems_.size(); ++i) {  // a hook may add a system
        systems_[i]->OnFrameBegin();
    }

    RunStarts();
    fixedAccumulator_ += time_.deltaTime();
    const double fixedStep = Time::kFixedDeltaTime;
    // Runs as many fixed steps as fit and carries the rest over: from an empty accumulator, a
    // frame worth 2.5 steps runs two and leaves half a step. The tolerance counts a sum that
    // rounding left just short as a full step.
    while (fixedAccumulator_ + 1e-7 >= fixedStep) {
        fixedAccumulator_ -= fixedStep;
        RunTicks(&Component::FixedUpdate);
        for (size_t i = 0; i < systems_.size(); ++i) {  // a hook may add a system
            systems_[i]->OnFixedStep(Time::kFixedDeltaTime);
        }
    }

    RunStarts();  // components created by physics ticks
    RunTicks(&Component::Update);
    routines_.Step({time_.frameCount(), time_.time(), time_.unscaledTime()});
    for (size_t i = 0; i < systems_.size(); ++i) {  // a hook may add a system
        systems_[i]->OnAfterRoutines();
    }
    routines_.StepAfterTweens();
    RunTicks(&Component::LateUpdate);
    for (size_t i = 0; i < systems_.size(); ++i) {  // a hook may add a system
        systems_[i]->OnRender();
    }
    // Comes after the render hooks, so objects destroyed during the frame still take part in them.
    // Compaction follows because these destroys blank more tick slots.
    FlushDestroys();
    CompactTickList();
}

void World::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Step(options_.fixedFrameTime);
    }
}

// The small allowance avoids an extra frame when rounding leaves the clock a hair under the
// target. Zero or negative seconds run no frame.
void World::RunFor(double seconds) {
    const double end = time_.unscaledTime() + seconds - 1e-9;
    while (time_.unscaledTime() < end) {
        Step(options_.fixedFrameTime);
    }
}

// Tests the condition before the limit, so one met on the last frame still counts, and one that
// already holds needs no frame. The limit follows time(), while RunFor follows unscaledTime().
bool World::RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = time_.time() + seconds;
    while (!done()) {
        if (time_.time() >= end) {
            return false;
        }
        StepFrames(1);
    }
    return true;
}

}  // namespace engine
