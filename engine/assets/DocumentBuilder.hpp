#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentReport.hpp"
#include "engine/assets/JsonFieldReader.hpp"

namespace engine {

class AssetDatabase;
class GameObject;
class Object;
class Scene;
class Transform;
class World;

// Builds object trees from their JSON description (one template instance or one scene).
// Objects are built under an inactive root, their fields read and references resolved, and
// only then is the root activated, so every Awake sees a complete tree.
class DocumentBuilder final : public ReferenceResolver {
public:
    // With `oneScope` every root built shares one id scope (the roots of a scene can refer to
    // each other); otherwise each root is its own document (template instances).
    DocumentBuilder(AssetDatabase& database, World& world, ContentReport& report,
                    bool oneScope = false);

    // Builds one object tree. `parent` null: a root of `scene`.
    GameObject* BuildObject(const nlohmann::json& description, const std::string& file,
                            const std::string& path, Transform* parent, Scene* scene);
    // Resolves the references gathered so far, then activates the built roots as authored
    // (unless `activate` is false, as when only validating).
    void Finish(bool activate);

    void Resolve(const nlohmann::json& value, const ReferenceSlot& slot,
                 const std::string& path) override;

private:
    struct PendingReference {
        ReferenceSlot slot;
        std::string id;
        std::string file;
        std::string path;
        int scope;
    };
    struct BuiltRoot {
        GameObject* object;
        bool active;
    };

    GameObject* Build(const nlohmann::json& description, const std::string& path, Transform* parent,
                      Scene* scene, int depth, bool isRoot);
    void ReadPose(const nlohmann::json& description, const std::string& path, GameObject& object);
    void AddComponents(const nlohmann::json& list, const std::string& path, GameObject& object);
    void Error(const std::string& path, std::string message);

    AssetDatabase& database_;
    World& world_;
    ContentReport& report_;
    std::string file_;
    // Local ids live in scopes: each template instance has its own.
    int scope_ = 0;
    int nextScope_ = 0;
    bool oneScope_ = false;
    bool rootActive_ = true;  // the authored active flag of the root being built
    std::map<std::pair<int, std::string>, Object*> ids_;
    std::vector<PendingReference> pending_;
    std::vector<BuiltRoot> roots_;
};

}  // namespace engine
