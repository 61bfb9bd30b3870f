/*
 * Loads JSON content and owns the resulting assets, templates and scene definitions. Loading has
 * two phases: LoadDocument creates assets and keeps their fields aside as pending, then
 * ResolveAssets fills those fields once the names they refer to can be found. Templates and scenes
 * stay as JSON until Instantiate or BuildScene hands them to a DocumentBuilder. Content errors go
 * into a ContentReport and the faulty entry is skipped, so one run can report many problems.
 */
#include "engine/assets/AssetDatabase.hpp"

#include <algorithm>
#include <fstream>

#include <fmt/format.h>

#include "engine/assets/ContentValidator.hpp"
#include "engine/assets/DocumentBuilder.hpp"
#include "engine/assets/JsonFieldReader.hpp"
#include "engine/assets/TypeRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {

using nlohmann::json;

namespace {

// Not owned. The destructor clears it when it points to the database being destroyed, so Current
// does not return a dead one.
AssetDatabase* g_current = nullptr;

// Data assets refer to other assets and templates by name only.
class NameResolver final : public ReferenceResolver {
public:
    NameResolver(const AssetDatabase& database, const std::string& file, ContentReport& report)
        : database_(database), file_(file), report_(report) {}

    // Sets the slot only when a target that fits it is found; otherwise the field is left alone
    // and the problem is reported.
    void Resolve(const json& value, const ReferenceSlot& slot, const std::string& path) override {
        if (!value.is_string()) {
            report_.Add(
                file_, path,
                "data assets refer to assets and templates by name; found " + DescribeJson(value));
            return;
        }
        const std::string name = value.get<std::string>();
        if (Object* target = database_.FindForSlot(name, slot)) {
            slot.set(slot.field, target);
        } else {
            report_.Add(file_, path,
                        fmt::format("no {0} named '{1}'", UnqualifiedTypeName(*slot.type), name));
        }
    }

private:
    const AssetDatabase& database_;
    // Held by reference, so the file name passed in must outlive the resolver.
    const std::string& file_;
    ContentReport& report_;
};

// On failure the problem is reported and name is left unchanged; callers then skip the entry.
bool ReadName(const json& entry, const std::string& file, const std::string& path,
              ContentReport& report, std::string& name) {
    if (!entry.contains("name") || !entry["name"].is_string() ||
        entry["name"].get<std::string>().empty()) {
        report.Add(file, path + "/name", "expected a non-empty name");
        return false;
    }
    name = entry["name"].get<std::string>();
    return true;
}

// An unknown field is reported but does not stop the entry from loading, so a misspelt optional
// field shows up in the report instead of being silently ignored.
void CheckKeys(const json& entry, std::initializer_list<const char*> allowed,
               const std::string& file, const std::string& path, ContentReport& report) {
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (std::none_of(allowed.begin(), allowed.end(),
                         [&](const char* key) { return it.key() == key; })) {
            report.Add(file, path + "/" + it.key(), fmt::format("unknown field '{0}'", it.key()));
        }
    }
}

}  // namespace

AssetDatabase::AssetDatabase() = default;

// The check lets a database that is not the current one be destroyed without clearing the current
// one.
AssetDatabase::~AssetDatabase() {
    if (g_current == this) {
        g_current = nullptr;
    }
}

AssetDatabase* AssetDatabase::Current() {
    return g_current;
}
void AssetDatabase::SetCurrent(AssetDatabase* database) {
    g_current = database;
}

void AssetDatabase::LoadFolder(const std::filesystem::path& folder, ContentReport& report) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        report.Add(folder.string(), "", "the content folder does not exist");
        return;
    }
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    // Directory iteration has no specified order. Sorting makes it repeatable which of two
    // duplicates is loaded first and kept, and the order in which problems are reported.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        // Names in reports begin with the content folder itself: for the folder game/content, the
        // file game/content/ui/menu.json becomes content/ui/menu.json.
        const std::string name = path.lexically_relative(folder.parent_path()).generic_string();
        std::ifstream stream(path, std::ios::binary);
        if (!stream) {
            report.Add(name, "", "cannot be read");
            continue;
        }
        // Read in one piece (no stream-to-string copies): the largest file is megabytes.
        std::string text;
        stream.seekg(0, std::ios::end);
        const std::streamoff size = stream.tellg();
        stream.seekg(0, std::ios::beg);
        if (size > 0) {
            text.resize(static_cast<size_t>(size));
            stream.read(text.data(), size);
        }
        // One check covers the seeks and the read, as a failed stream stays failed. An empty file
        // passes here with empty text and is then reported by the parser as invalid JSON.
        if (!stream) {
            report.Add(name, "", "cannot be read");
            continue;
        }
        json document;
        try {
            document = json::parse(text);
            // Frees the text before the document is loaded, so both are not held in memory
            // together.
            text = std::string();
        } catch (const json::exception& parseError) {  // also number overflow
            report.Add(name, "", fmt::format("not valid JSON: {0}", parseError.what()));
            continue;
        }
        LoadDocument(document, name, report);
    }
    // Runs after the last file, so that an asset may refer to one defined in a later file.
    ResolveAssets(report);
}

// Adds the document's entries, skipping those it reports as unusable. Asset fields are not filled
// in here; whoever calls this directly must call ResolveAssets afterwards.
void AssetDatabase::LoadDocument(const json& document, const std::string& file,
                                 ContentReport& report) {
    if (!document.is_object()) {
        report.Add(file, "", "expected an object with \"assets\", \"templates\" or \"scenes\"");
        return;
    }
    CheckKeys(document, {"assets", "templates", "scenes", "comment"}, file, "", report);
    // A list that is absent is fine and gives null silently; one that is not an array is reported
    // and gives null as well.
    auto list = [&](const char* key) -> const json* {
        if (!document.contains(key)) {
            return nullptr;
        }
        if (!document[key].is_array()) {
            report.Add(file, std::string("/") + key, "expected an array");
            return nullptr;
        }
        return &document[key];
    };

    if (const json* assets = list("assets")) {
        for (size_t i = 0; i < assets->size(); ++i) {
            const json& entry = (*assets)[i];
            const std::string path = fmt::format("/assets/{0}", i);
            if (!entry.is_object()) {
                report.Add(file, path, "expected an object");
                continue;
            }
            CheckKeys(entry, {"type", "name", "fields"}, file, path, report);
            if (!entry.contains("type") || !entry["type"].is_string()) {
                report.Add(file, path + "/type", "expected the asset's type name");
                continue;
            }
            const std::string type = entry["type"].get<std::string>();
            const TypeRegistry::AssetFactory* factory = TypeRegistry::Global().FindAsset(type);
            if (!factory) {
                report.Add(file, path + "/type", fmt::format("unknown asset type '{0}'", type));
                continue;
            }
            std::string name;
            if (!ReadName(entry, file, path, report, name)) {
                continue;
            }
            std::unique_ptr<DataAsset> asset = (*factory)(name);
            // Names need only be unique within one asset type, so two assets of different types
            // may share a name. The first one loaded is kept.
            const bool duplicate = std::any_of(assets_.begin(), assets_.end(), [&](const auto& a) {
                return a->name() == name && a->TypeName() == asset->TypeName();
            });
            if (duplicate) {
                report.Add(file, path + "/name",
                           fmt::format("duplicate {0} named '{1}'", type, name));
                continue;
            }
            // The pointer is taken before the asset is moved into assets_. It stays valid because
            // moving a unique_ptr does not move the object it owns. Missing fields become an empty
            // object, so the asset goes through the same reading step as the others.
            pending_.push_back({asset.get(), file, path,
                                entry.contains("fields") ? entry["fields"] : json::object()});
            assets_.push_back(std::move(asset));
        }
    }
    if (const json* templates = list("templates")) {
        for (size_t i = 0; i < templates->size(); ++i) {
            const json& entry = (*templates)[i];
            const std::string path = fmt::format("/templates/{0}", i);
            if (!entry.is_object()) {
                report.Add(file, path, "expected an object");
                continue;
            }
            CheckKeys(entry, {"name", "root"}, file, path, report);
            std::string name;
            if (!ReadName(entry, file, path, report, name)) {
                continue;
            }
            if (FindTemplate(name)) {
                report.Add(file, path + "/name",
                           fmt::format("duplicate template named '{0}'", name));
                continue;
            }
            if (!entry.contains("root") || !entry["root"].is_object()) {
                report.Add(file, path + "/root", "expected the template's root object");
                continue;
            }
            // Each template is allocated separately, so pointers handed out by FindTemplate
            // survive the growth of templates_.
            templates_.push_back(std::make_unique<Template>(name, file, path, entry["root"]));
        }
    }
    if (const json* scenes = list("scenes")) {
        for (size_t i = 0; i < scenes->size(); ++i) {
            const json& entry = (*scenes)[i];
            const std::string path = fmt::format("/scenes/{0}", i);
            if (!entry.is_object()) {
                report.Add(file, path, "expected an object");
                continue;
            }
            CheckKeys(entry, {"name", "objects"}, file, path, report);
            std::string name;
            if (!ReadName(entry, file, path, report, name)) {
                continue;
            }
            if (FindScene(name)) {
                report.Add(file, path + "/name", fmt::format("duplicate scene named '{0}'", name));
                continue;
            }
            if (!entry.contains("objects") || !entry["objects"].is_array()) {
                report.Add(file, path + "/objects", "expected an array of objects");
                continue;
            }
            scenes_.push_back({name, file, path, entry["objects"]});
        }
    }
}

// Takes the pending list over first, so each asset is read once and a later call handles only
// assets loaded since.
void AssetDatabase::ResolveAssets(ContentReport& report) {
    std::vector<PendingAsset> pending;
    pending.swap(pending_);
    for (PendingAsset& entry : pending) {
        NameResolver resolver(*this, entry.file, report);
        JsonFieldReader reader(entry.fields, entry.file, entry.path + "/fields", report, &resolver);
        entry.asset->VisitFields(reader);
        reader.Finish();
    }
}

Template* AssetDatabase::FindTemplate(std::string_view name) const {
    for (const auto& source : templates_) {
        if (source->name() == name) {
            return source.get();
        }
    }
    return nullptr;
}

const SceneDefinition* AssetDatabase::FindScene(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (scene.name == name) {
            return &scene;
        }
    }
    return nullptr;
}

// The slot decides which objects fit, so same-named assets of other types are passed over. Assets
// are searched before templates: if both fit, the asset wins.
Object* AssetDatabase::FindForSlot(std::string_view name, const ReferenceSlot& slot) const {
    for (const auto& asset : assets_) {
        if (asset->name() == name && slot.accepts(*asset)) {
            return asset.get();
        }
    }
    for (const auto& source : templates_) {
        if (source->name() == name && slot.accepts(*source)) {
            return source.get();
        }
    }
    return nullptr;
}

// Takes ownership of an asset made in code. It is not checked for duplicates or queued for
// ResolveAssets, so its fields stay as the caller set them.
DataAsset& AssetDatabase::Add(std::unique_ptr<DataAsset> asset) {
    assets_.push_back(std::move(asset));
    return *assets_.back();
}

// Builds a copy of the template below parent or, without one, in the active scene, which is
// created if there is none. Problems go to the log, since the caller passes no report, and the
// root is returned even then.
GameObject* AssetDatabase::Instantiate(const Template& source, World& world, Transform* parent) {
    ContentReport report;
    DocumentBuilder builder(*this, world, report);
    Scene* scene = parent ? nullptr : world.activeScene();
    if (!parent && !scene) {
        scene = &world.CreateScene("Untitled");
    }
    // Holding the shared pointer keeps the description alive while the builder reads it.
    const std::shared_ptr<const json> description = source.root();
    GameObject* root = builder.BuildObject(*description, source.file(), source.jsonPath() + "/root",
                                           parent, scene);
    builder.Finish(true);
    if (!report.ok()) {
        report.LogAll();
    }
    return root;
}

// Makes the new scene active before any object is built. The scene is returned even if problems
// were found, so the caller must look at the report.
Scene* AssetDatabase::BuildScene(const SceneDefinition& definition, World& world,
                                 ContentReport& report) {
    Scene& scene = world.CreateScene(definition.name);
    world.SetActiveScene(scene);
    DocumentBuilder builder(*this, world, report, /*oneScope=*/true);
    for (size_t i = 0; i < definition.objects.size(); ++i) {
        builder.BuildObject(definition.objects[i], definition.file,
                            fmt::format("{0}/objects/{1}", definition.path, i), nullptr, &scene);
    }
    // Called once after the last object, so one Finish covers the whole scene.
    builder.Finish(true);
    return &scene;
}

// The pointers remain owned by the database and must not outlive it.
std::vector<const Template*> AssetDatabase::Templates() const {
    std::vector<const Template*> all;
    all.reserve(templates_.size());
    for (const auto& source : templates_) {
        all.push_back(source.get());
    }
    return all;
}

void AssetDatabase::Validate(ContentReport& report, const BuiltObjectInspector& inspect,
                             const TemplateInspector& inspectTemplate) {
    ContentValidator(*this, report, inspect, inspectTemplate).Continue({});
}

}  // namespace engine
