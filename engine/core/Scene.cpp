/*
 * Finds a scene's root objects by name, and destroys them where GameObject is a complete type.
 */
#include "engine/core/Scene.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

Scene::~Scene() = default;

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : roots_) {
        if (root->name() == name) {
            return root.get();
        }
    }
    return nullptr;
}

}  // namespace engine
