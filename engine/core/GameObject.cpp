/*
 * Builds a scene node around its transform, tears it down in a fixed order, and asks the world to
 * act when its effective active state changes.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"

namespace engine {

GameObject::GameObject(World& world, std::string name) : Object(std::move(name)), world_(&world) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->gameObject_ = this;
    transform_->awoken_ = true;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order of addition (the transform last).
    children_.clear();
    // Popping one at a time fixes the order, so a component's destructor can still reach those
    // added before it.
    while (!components_.empty()) {
        components_.pop_back();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    // A root counts as under an active parent once it has a scene. Activating a child of an
    // inactive parent sets only activeSelf_.
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr;
    const bool nowActive = active && parentActive;
    if (nowActive != activeInHierarchy_) {
        world_->SetActiveInHierarchy(*this, nowActive);
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.gameObject_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) {
        world_->ActivateComponent(added);
    }
}

}  // namespace engine
