/*
 * Holds the scene graph as a tree in which parents own their children and objects own their
 * components. Components enter through AddComponent, which hands them to AttachComponent to be
 * stored and, on an active object, activated. The lookup templates walk that storage by dynamic
 * type, down through children_ or up through parent_. By default they judge objects by
 * activeInHierarchy_, not by activeSelf_.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

// Component stays incomplete in this header, so code that instantiates the lookup templates must
// also have its full definition.
class Component;
class Transform;
class World;
class Scene;

// A node of the scene graph: a name, tag, layer, active flag, a transform and components.
// Created through World::CreateGameObject; owned by its parent (or its scene when a root).
class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return *world_; }
    Scene* scene() const { return scene_; }
    Transform& transform() const { return *transform_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // On an active object the component is activated before this returns, so set up what its
    // activation needs through the constructor arguments. The returned pointer does not own the
    // component.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* component = owned.get();
        AttachComponent(std::move(owned));
        return component;
    }

    // Returns the first match in storage order, or null. T may be a base class or an interface,
    // since the match is by dynamic_cast.
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }

    // Appends to `out` without clearing it, so one vector can gather from several objects.
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                out.push_back(match);
            }
        }
    }

    // This object first, then its descendants depth first in sibling order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search of its whole branch, since its descendants are
        // inactive too.
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    // Appends in the same order and with the same pruning as GetComponentInChildren.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        GetComponents<T>(out);
        for (const auto& child : children_) {
            child->GetComponentsInChildren<T>(out, includeInactive);
        }
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }

    // This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* node = this; node; node = node->parent_) {
            if (!includeInactive && !node->activeInHierarchy_) {
                // Skips this object but keeps climbing, because an ancestor of an inactive object
                // may still be active.
                continue;
            }
            if (T* found = node->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // Adding a component can reallocate this vector, so don't hold iterators into it across
    // AddComponent.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The hierarchy; Transform offers the same with poses.
    GameObject* Parent() const { return parent_; }
    size_t ChildCount() const { return children_.size(); }
    // `index` must be below ChildCount(); it is not checked.
    GameObject* Child(size_t index) const { return children_[index].get(); }

private:
    friend class Transform;
    friend class World;
    friend class Scene;

    void AttachComponent(std::unique_ptr<Component> component);

    World* world_;
    Scene* scene_ = nullptr;
    // Points at an entry of components_, which owns the transform.
    Transform* transform_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Starts false even though activeSelf_ starts true: a new object has neither a parent nor a
    // scene yet.
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
