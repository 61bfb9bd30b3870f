/*
 * Turns JSON object descriptions into game objects with their components, children and nested
 * template instances. BuildObject starts one tree and Build recurses through it, creating an
 * object, then reading its components, children, pose, id and active flag. Resolve queues
 * references by id, because their target may not be built yet, and Finish connects them once the
 * caller has built its roots. Ids are kept per scope, so two instances of one template do not
 * clash. Faults go to the report, and building goes on with what can still be made.
 */
#include "engine/assets/DocumentBuilder.hpp"

#include <fmt/format.h>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/TypeRegistry.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Quaternions.hpp"

namespace engine {

using nlohmann::json;

namespace {

// The root has depth 0, so depth 64 is still built and 65 is refused. Going from an instance into
// its template's root also costs a level, which is what ends a template that includes itself.
constexpr int kMaxDepth = 64;

bool IsOneOf(const std::string& key, std::initializer_list<const char*> allowed) {
    for (const char* name : allowed) {
        if (key == name) {
            return true;
        }
    }
    return false;
}

}  // namespace

DocumentBuilder::DocumentBuilder(AssetDatabase& database, World& world, ContentReport& report,
                                 bool oneScope)
    : database_(database), world_(world), report_(report), oneScope_(oneScope) {
    // With one scope, the roots of all BuildObject calls share their ids; otherwise BuildObject
    // opens a new scope for each root.
    if (oneScope_) {
        scope_ = nextScope_++;
    }
}

// Reports against `file_`, the file of the description being read at the moment, so it must be
// right before any call that can fail.
void DocumentBuilder::Error(const std::string& path, std::string message) {
    report_.Add(file_, path, std::move(message));
}

// Without a parent, `scene` must not be null, as the root is created in it. The root comes back
// inactive; the active flag it asked for is remembered in `roots_` for Finish.
GameObject* DocumentBuilder::BuildObject(const json& description, const std::string& file,
                                         const std::string& path, Transform* parent, Scene* scene) {
    file_ = file;
    if (!oneScope_) {
        scope_ = nextScope_++;
    }
    rootActive_ = true;
    GameObject* root = Build(description, path, parent, scene, 0, /*isRoot=*/true);
    if (root) {
        roots_.push_back({root, rootActive_});
    }
    return root;
}

// Returns null only when this object cannot be made at all; a bad field is reported and the object
// kept.
GameObject* DocumentBuilder::Build(const json& description, const std::string& path,
                                   Transform* parent, Scene* scene, int depth, bool isRoot) {
    if (!description.is_object()) {
        Error(path, "expected an object, found " + DescribeJson(description));
        return nullptr;
    }
    if (depth > kMaxDepth) {
        Error(path, "objects nest too deep (does a template include itself?)");
        return nullptr;
    }
    GameObject* object = nullptr;
    if (description.contains("template")) {
        const json& name = description["template"];
        // A name that is not a string also ends up as null here, so both mistakes share the branch
        // below, each with its own message.
        Template* source =
            name.is_string() ? database_.FindTemplate(name.get<std::string>()) : nullptr;
        if (!source) {
            Error(path + "/template",
                  name.is_string() ? fmt::format("no template named '{0}'", name.get<std::string>())
                                   : "expected the name of a template");
            return nullptr;
        }
        // The template's content gets its own scope and file: two instances that both contain the
        // id "door" register it under different scopes, and errors inside name the template's
        // file.
        const int outerScope = scope_;
        const std::string outerFile = file_;
        scope_ = nextScope_++;
        file_ = source->file();
        // The instance's root is the root of this build when the instance is.
        const std::shared_ptr<const json> root = source->root();
        object = Build(*root, source->jsonPath() + "/root", parent, scene, depth + 1, isRoot);
        // Put back before the instance's own keys are read, so that its "id" is registered in the
        // surrounding scope and its errors name the surrounding file.
        scope_ = outerScope;
        file_ = outerFile;
        if (!object) {
            return nullptr;
        }
        // The template is built already, so an extra key is reported and otherwise ignored.
        for (auto it = description.begin(); it != description.end(); ++it) {
            if (!IsOneOf(it.key(),
                         {"template", "name", "id", "active", "position", "rotation", "scale"})) {
                Error(path + "/" + it.key(),
                      fmt::format("unknown field '{0}' (a template instance may set only its "
                                  "name, id, active flag and pose)",
                                  it.key()));
            }
        }
    } else {
        std::string name = "GameObject";
        if (description.contains("name")) {
            if (description["name"].is_string()) {
                name = description["name"].get<std::string>();
            } else {
                Error(path + "/name", "expected a string");
            }
        }
        object = parent ? &world_.CreateGameObject(name, parent)
                        : &world_.CreateGameObject(name, *scene);
        if (isRoot) {
            object->SetActive(false);  // activated by Finish, once the tree is complete
        }
        for (auto it = description.begin(); it != description.end(); ++it) {
            if (!IsOneOf(it.key(), {"name", "id", "active", "tag", "layer", "position", "rotation",
                                    "scale", "components", "children"})) {
                Error(path + "/" + it.key(), fmt::format("unknown field '{0}'", it.key()));
            }
        }
        if (description.contains("tag")) {
            if (description["tag"].is_string()) {
                object->SetTag(description["tag"].get<std::string>());
            } else {
                Error(path + "/tag", "expected a string");
            }
        }
        if (description.contains("layer")) {
            const json& layer = description["layer"];
            if (layer.is_number_integer() && layer.get<int>() >= 0 && layer.get<int>() < 32) {
                object->SetLayer(layer.get<int>());
            } else {
                Error(path + "/layer", "expected a whole number from 0 to 31");
            }
        }
        if (description.contains("components")) {
            AddComponents(description["components"], path + "/components", *object);
        }
        if (description.contains("children")) {
            const json& children = description["children"];
            if (!children.is_array()) {
                Error(path + "/children", "expected an array, found " + DescribeJson(children));
            } else {
                for (size_t i = 0; i < children.size(); ++i) {
                    // The result is not needed: the child is attached through the parent passed
                    // in, and one that fails leaves its siblings to be built.
                    Build(children[i], fmt::format("{0}/children/{1}", path, i),
                          &object->transform(), scene, depth + 1, /*isRoot=*/false);
                }
            }
        }
    }
    if (description.contains("name") && description["name"].is_string()) {
        object->SetName(description["name"].get<std::string>());  // an instance renames
    }
    // Runs for plain objects and instances alike. For an instance the template root's pose has
    // been set by the inner Build, so only the keys given here replace it.
    ReadPose(description, path, *object);
    if (description.contains("id")) {
        const json& id = description["id"];
        if (!id.is_string() || id.get<std::string>().empty()) {
            // The first holder of an id keeps it; a later duplicate is reported and cannot be
            // referred to by that id.
            Error(path + "/id", "expected a non-empty string");
        } else if (!ids_.emplace(std::make_pair(scope_, id.get<std::string>()), object).second) {
            Error(path + "/id", fmt::format("duplicate id '{0}'", id.get<std::string>()));
        }
    }
    if (description.contains("active")) {
        if (!description["active"].is_boolean()) {
            Error(path + "/active", "expected true or false");
        } else if (isRoot) {
            // An instance's flag is read after its template root's, so it wins: a root template
            // with false, used by an instance with true, ends as true.
            rootActive_ = description["active"].get<bool>();  // applied by Finish
        } else {
            object->SetActive(description["active"].get<bool>());
        }
    }
    return object;
}

// The three parts are independent: one that is absent or malformed leaves that part of the pose as
// it was, and the others still apply.
void DocumentBuilder::ReadPose(const json& description, const std::string& path,
                               GameObject& object) {
    // Writes `out` only when it returns true, which is why one variable can serve all three keys
    // below.
    auto read = [&](const char* key, glm::vec3& out) {
        if (!description.contains(key)) {
            return false;
        }
        const json& node = description[key];
        if (!node.is_array() || node.size() != 3 || !node[0].is_number() || !node[1].is_number() ||
            !node[2].is_number()) {
            Error(path + "/" + key, "expected an array of 3 numbers");
            return false;
        }
        out = glm::vec3(node[0].get<float>(), node[1].get<float>(), node[2].get<float>());
        return true;
    };
    glm::vec3 value(0.0f);
    if (read("position", value)) {
        object.transform().SetLocalPosition(value);
    }
    if (read("rotation", value)) {
        // The file gives Euler angles in degrees, while the transform stores a rotation built from
        // them.
        object.transform().SetLocalRotation(Quaternions::Euler(value));
    }
    if (read("scale", value)) {
        object.transform().SetLocalScale(value);
    }
}

// A bad entry is skipped and the rest are still added, so one load can report several faults.
void DocumentBuilder::AddComponents(const json& list, const std::string& path, GameObject& object) {
    if (!list.is_array()) {
        Error(path, "expected an array, found " + DescribeJson(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        const std::string entryPath = fmt::format("{0}/{1}", path, i);
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            Error(entryPath, "expected an object with a \"type\"");
            continue;
        }
        const std::string type = entry["type"].get<std::string>();
        const TypeRegistry::ComponentFactory* factory = TypeRegistry::Global().FindComponent(type);
        if (!factory) {
            Error(entryPath + "/type", fmt::format("unknown component type '{0}'", type));
            continue;
        }
        // The factory puts the component on the object, which is still without this entry's
        // settings; the enabled flag, id and fields follow.
        Component* component = (*factory)(object);
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (!IsOneOf(it.key(), {"type", "id", "enabled", "fields"})) {
                Error(entryPath + "/" + it.key(), fmt::format("unknown field '{0}'", it.key()));
            }
        }
        if (entry.contains("enabled")) {
            if (entry["enabled"].is_boolean()) {
                component->SetEnabled(entry["enabled"].get<bool>());
            } else {
                Error(entryPath + "/enabled", "expected true or false");
            }
        }
        if (entry.contains("id")) {
            const json& id = entry["id"];
            if (!id.is_string() || id.get<std::string>().empty()) {
                // Components and objects share one id table, so a component cannot reuse the id of
                // an object in the same scope.
                Error(entryPath + "/id", "expected a non-empty string");
            } else if (!ids_.emplace(std::make_pair(scope_, id.get<std::string>()), component)
                            .second) {
                Error(entryPath + "/id", fmt::format("duplicate id '{0}'", id.get<std::string>()));
            }
        }
        if (entry.contains("fields")) {
            // The reader gets this builder along with the report, so that reference fields can
            // come back to Resolve with the current file and scope.
            JsonFieldReader reader(entry["fields"], file_, entryPath + "/fields", report_, this);
            component->VisitFields(reader);
            reader.Finish();
        }
    }
}

// A plain name is looked up in the database and set at once, since assets and templates exist
// before any build. A {"ref": "id"} has to wait for Finish.
void DocumentBuilder::Resolve(const json& value, const ReferenceSlot& slot,
                              const std::string& path) {
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        if (Object* target = database_.FindForSlot(name, slot)) {
            slot.set(slot.field, target);
        } else {
            Error(path, fmt::format("no {0} named '{1}'", UnqualifiedTypeName(*slot.type), name));
        }
        return;
    }
    if (value.is_object() && value.size() == 1 && value.contains("ref") &&
        value["ref"].is_string()) {
        // File and scope are stored with the reference because both will have changed by the time
        // Finish runs.
        pending_.push_back({slot, value["ref"].get<std::string>(), file_, path, scope_});
        return;
    }
    Error(path, "expected a name, {\"ref\": \"id\"} or null, found " + DescribeJson(value));
}

// Call after the last BuildObject, as an id built later would be reported as not found. A
// reference that fails is reported and its field left untouched, while the others are still
// connected.
void DocumentBuilder::Finish(bool activate) {
    for (const PendingReference& reference : pending_) {
        auto it = ids_.find({reference.scope, reference.id});
        if (it == ids_.end()) {
            report_.Add(reference.file, reference.path,
                        fmt::format("no object or component with id '{0}' here", reference.id));
            continue;
        }
        Object* target = it->second;
        // `object` is where to search if the target itself does not fit: the target when it is a
        // game object, or the owner when it is a component that the slot refuses.
        GameObject* object = dynamic_cast<GameObject*>(target);
        if (!object) {
            if (auto* component = dynamic_cast<Component*>(target)) {
                if (!reference.slot.accepts(*target)) {
                    object = component->gameObject();
                }
            }
        }
        // The target itself comes first, then the first fitting component on its object. So an id
        // on a game object can fill a component slot, and an id on one component can lead to
        // another beside it.
        Object* chosen = reference.slot.accepts(*target) ? target : nullptr;
        if (!chosen && object) {
            for (const auto& component : object->components()) {
                if (reference.slot.accepts(*component)) {
                    chosen = component.get();
                    break;
                }
            }
            // Matters when the id names a component but the slot wants a game object: the
            // component's owner is used.
            if (!chosen && reference.slot.accepts(*object)) {
                chosen = object;
            }
        }
        if (!chosen) {
            report_.Add(reference.file, reference.path,
                        fmt::format("'{0}' has no {1}", reference.id,
                                    UnqualifiedTypeName(*reference.slot.type)));
            continue;
        }
        reference.slot.set(reference.slot.field, chosen);
    }
    pending_.clear();
    // Activation comes after every reference is set, so that no component wakes up with a field
    // still unconnected. Roots whose description says "active": false stay inactive.
    if (activate) {
        for (const BuiltRoot& root : roots_) {
            if (root.active) {
                root.object->SetActive(true);
            }
        }
    }
    roots_.clear();
}

}  // namespace engine
