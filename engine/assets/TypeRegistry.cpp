/*
 * Holds the process-wide registry and finds factories by type name; an unregistered name gives
 * null, so check the result before calling it.
 */
#include "engine/assets/TypeRegistry.hpp"

#include "engine/core/Component.hpp"

namespace engine {

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

// The pointer leads into the map and stays valid while other names are registered.
const TypeRegistry::ComponentFactory* TypeRegistry::FindComponent(std::string_view name) const {
    auto it = components_.find(name);
    return it == components_.end() ? nullptr : &it->second;
}

const TypeRegistry::AssetFactory* TypeRegistry::FindAsset(std::string_view name) const {
    auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : &it->second;
}

}  // namespace engine
