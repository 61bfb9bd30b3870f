/*
 * Maps type names to functions that create components or data assets, so objects can be built from
 * names known only at run time. Each registration wraps its type in a lambda and the lookups
 * return the stored function, so a type must be registered before it is looked up.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/DataAsset.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

// The component and data-asset types content may name, by their type names.
class TypeRegistry {
public:
    using ComponentFactory = std::function<Component*(GameObject&)>;
    using AssetFactory = std::function<std::unique_ptr<DataAsset>(std::string name)>;

    static TypeRegistry& Global();

    template <typename T>
    void RegisterComponent(std::string name) {
        // Registering the same name again replaces the earlier factory.
        components_[std::move(name)] = [](GameObject& object) -> Component* {
            return object.AddComponent<T>();
        };
    }
    template <typename T>
    void RegisterAsset(std::string name) {
        assets_[std::move(name)] = [](std::string assetName) -> std::unique_ptr<DataAsset> {
            auto asset = std::make_unique<T>();
            asset->SetName(std::move(assetName));
            return asset;
        };
    }

    const ComponentFactory* FindComponent(std::string_view name) const;
    const AssetFactory* FindAsset(std::string_view name) const;

private:
    // std::less<> lets find() take a string_view without building a std::string.
    std::map<std::string, ComponentFactory, std::less<>> components_;
    std::map<std::string, AssetFactory, std::less<>> assets_;
};

}  // namespace engine
