#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentReport.hpp"
#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"

namespace engine {

class World;
class Transform;
class GameObject;
class Scene;

// Every loaded data asset, template and scene definition, looked up by type and name.
//
// Content files are JSON objects with any of these lists:
//   {"assets":    [{"type": "IngredientData", "name": "Frog", "fields": {...}}],
//    "templates": [{"name": "Dummy", "root": <object>}],
//    "scenes":    [{"name": "Main", "objects": [<object>, ...]}]}
// An object is
//   {"name": "...", "id": "local id", "active": true, "tag": "...", "layer": 0,
//    "position": [x,y,z], "rotation": [x,y,z] (Euler degrees), "scale": [x,y,z],
//    "components": [{"type": "Runtime", "id": "...", "enabled": true, "fields": {...}}],
//    "children": [<object>, ...]}
// or a nested template instance {"template": "Name", "name", "id", "active", "position", ...}.
// Reference fields hold the name of an asset or template ("Frog"), or {"ref": "id"} for an
// object or component of the same template or scene, or null.
class AssetDatabase {
public:
    AssetDatabase();
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // The database the game runs with (set by the app; tests may install their own).
    static AssetDatabase* Current();
    static void SetCurrent(AssetDatabase* database);

    // Loads every *.json below the folder (sorted by path). Errors go to the report.
    void LoadFolder(const std::filesystem::path& folder, ContentReport& report);
    // Loads one document; `file` names it in messages.
    void LoadDocument(const nlohmann::json& document, const std::string& file,
                      ContentReport& report);
    // Reads the fields of every asset loaded so far (after all documents are in, so that
    // assets may refer to each other in any order).
    void ResolveAssets(ContentReport& report);
    // Called by Validate with each built root object (a template's root or a scene's root
    // object), the file it came from and its JSON path, before the object is thrown away.
    using BuiltObjectInspector =
        std::function<void(GameObject& root, const std::string& file, const std::string& path)>;

    // Called by Validate with each template after its build, built or not, while its
    // description is still unpacked: a further check of the template reads it without
    // unpacking it again.
    using TemplateInspector = std::function<void(const Template& source)>;

    // Builds every template and scene in a scratch world and reports what is wrong; `inspect`
    // (optional) sees every built root, for checks of the built components' fields, and
    // `inspectTemplate` (optional) every template. A ContentValidator does the same a few
    // documents at a time.
    void Validate(ContentReport& report, const BuiltObjectInspector& inspect = {},
                  const TemplateInspector& inspectTemplate = {});

    template <typename T>
    T* Find(std::string_view name) const {
        for (const auto& asset : assets_) {
            if (asset->name() == name) {
                if (auto* match = dynamic_cast<T*>(asset.get())) {
                    return match;
                }
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindAll() const {
        std::vector<T*> found;
        for (const auto& asset : assets_) {
            if (auto* match = dynamic_cast<T*>(asset.get())) {
                found.push_back(match);
            }
        }
        return found;
    }
    Template* FindTemplate(std::string_view name) const;
    // Every loaded template, in load order.
    std::vector<const Template*> Templates() const;
    const SceneDefinition* FindScene(std::string_view name) const;
    // Any asset or template with this name that the slot accepts.
    Object* FindForSlot(std::string_view name, const ReferenceSlot& slot) const;

    // Adds an asset made in code (tools and tests).
    DataAsset& Add(std::unique_ptr<DataAsset> asset);

    // Builds a template's objects under `parent` (or as a root of the active scene), keeping
    // the template's local pose. Fields are set and references resolved before any Awake.
    // Errors are logged; null when the template cannot be built at all.
    GameObject* Instantiate(const Template& source, World& world, Transform* parent = nullptr);
    // Builds a scene definition's objects into a new scene of the world.
    Scene* BuildScene(const SceneDefinition& definition, World& world, ContentReport& report);

private:
    friend class ContentValidator;

    struct PendingAsset {
        DataAsset* asset;
        std::string file;
        std::string path;
        nlohmann::json fields;
    };

    std::vector<std::unique_ptr<DataAsset>> assets_;
    std::vector<std::unique_ptr<Template>> templates_;
    std::vector<SceneDefinition> scenes_;
    std::vector<PendingAsset> pending_;
};

}  // namespace engine
