/*
 * Checks authored runner courses for broken wiring and reports problems with the file and path
 * they sit at. A course's JSON is first flattened into object and component nodes, with nested
 * templates expanded and ids recorded per scope. One pass over the components then gathers
 * segments, start, finish and road splits, and notes which segments lead into a split. A second
 * pass looks for segments where the road ends without reason, which needs the complete set of
 * those split entrances. The nodes point into the JSON, so the descriptions are held for as long
 * as the nodes are used.
 */
#include "game/runner/CourseCheck.hpp"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/flow/LevelType.hpp"

namespace splice {

namespace {

using nlohmann::json;

// Levels 0 to 64 are read. Depth also counts steps into nested templates, so a template that
// contains itself ends here instead of recursing without end.
constexpr int kMaxDepth = 64;

struct ObjectNode;

// A component with what a report and a reference lookup need: file and path name the place where
// it was authored, which for a nested template is that template's own file, and scope is the id
// scope its references are looked up in. The pointers fields and object are borrowed, from the
// JSON and from the model.
struct ComponentNode {
    std::string type;
    const json* fields = nullptr;  // null when the component has none
    std::string file;
    std::string path;
    int scope = 0;
    ObjectNode* object = nullptr;
};

struct ObjectNode {
    std::string name;
    std::vector<ComponentNode*> components;

    const ComponentNode* Find(std::string_view type) const {
        for (const ComponentNode* component : components) {
            if (component->type == type) {
                return component;
            }
        }
        return nullptr;
    }
};

// The authored tree of one template, as the builder would see it, with its id scopes.
class CourseModel {
public:
    explicit CourseModel(const engine::AssetDatabase& database) : database_(database) {}

    // Returns null when the root cannot be read. The model takes no hold on description, so the
    // caller must keep it alive while the nodes are used.
    ObjectNode* Read(const json& description, const std::string& file, const std::string& path) {
        return Walk(description, file, path, NewScope(), 0);
    }

    const std::vector<std::unique_ptr<ComponentNode>>& components() const { return components_; }

    // The object a {"ref": "id"} of `scope` stands for (a component's id stands for its object).
    const ObjectNode* Resolve(const json& value, int scope) const {
        if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string()) {
            return nullptr;
        }
        // Ids match within one scope only: if "a" is used inside a nested template, an outer
        // {"ref": "a"} finds just an "a" of the outer scope.
        auto it = ids_.find({scope, value["ref"].get<std::string>()});
        return it == ids_.end() ? nullptr : it->second;
    }

private:
    int NewScope() { return nextScope_++; }

    // Returns the object that description makes, or null if it makes none. A description with
    // "template" yields that template's root, read in a fresh scope, and its own "components" and
    // "children" are not read; otherwise a new object is made. In both cases the name and id are
    // applied last.
    ObjectNode* Walk(const json& description, const std::string& file, const std::string& path,
                     int scope, int depth) {
        if (!description.is_object() || depth > kMaxDepth) {
            return nullptr;  // the builder reports these
        }
        ObjectNode* object = nullptr;
        if (description.contains("template")) {
            const json& name = description["template"];
            const engine::Template* source =
                name.is_string() ? database_.FindTemplate(name.get<std::string>()) : nullptr;
            if (!source) {
                return nullptr;
            }
            // The nodes point into the description: keep it for as long as the model.
            descriptions_.push_back(source->root());
            // The vector may grow during this call, but the referenced JSON stays put because
            // shared pointers own it on the heap.
            object = Walk(*descriptions_.back(), source->file(), source->jsonPath() + "/root",
                          NewScope(), depth + 1);
            if (!object) {
                return nullptr;
            }
        } else {
            objects_.push_back(std::make_unique<ObjectNode>());
            object = objects_.back().get();
            object->name = "GameObject";
            const json* components = Member(description, "components");
            if (components && components->is_array()) {
                for (size_t i = 0; i < components->size(); ++i) {
                    const json& entry = (*components)[i];
                    // The index counts skipped entries too, so the path keeps the authored
                    // position: a valid entry after one malformed entry is components/1.
                    if (!entry.is_object() || !entry.contains("type") ||
                        !entry["type"].is_string()) {
                        continue;
                    }
                    auto component = std::make_unique<ComponentNode>();
                    component->type = entry["type"].get<std::string>();
                    component->fields = Member(entry, "fields");
                    component->file = file;
                    component->path = fmt::format("{0}/components/{1}", path, i);
                    component->scope = scope;
                    component->object = object;
                    object->components.push_back(component.get());
                    if (const json* id = Member(entry, "id"); id && id->is_string()) {
                        // emplace keeps the first holder of an id in a scope. An object's own id
                        // is entered after those of its components and children, so on a duplicate
                        // theirs win.
                        ids_.emplace(std::make_pair(scope, id->get<std::string>()), object);
                    }
                    components_.push_back(std::move(component));
                }
            }
            const json* children = Member(description, "children");
            if (children && children->is_array()) {
                for (size_t i = 0; i < children->size(); ++i) {
                    Walk((*children)[i], file, fmt::format("{0}/children/{1}", path, i), scope,
                         depth + 1);
                }
            }
        }
        // For a template instance this replaces the name of the template's root, and the id below
        // goes into the outer scope, where the surrounding course can refer to it. The root also
        // keeps the id it has inside the template.
        if (const json* name = Member(description, "name"); name && name->is_string()) {
            object->name = name->get<std::string>();
        }
        if (const json* id = Member(description, "id"); id && id->is_string()) {
            ids_.emplace(std::make_pair(scope, id->get<std::string>()), object);
        }
        return object;
    }

    static const json* Member(const json& object, const char* key) {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    const engine::AssetDatabase& database_;
    std::vector<std::shared_ptr<const json>> descriptions_;
    int nextScope_ = 0;
    std::vector<std::unique_ptr<ObjectNode>> objects_;
    std::vector<std::unique_ptr<ComponentNode>> components_;
    // Keyed by scope and id, because two instances of one template repeat the same ids.
    std::map<std::pair<int, std::string>, const ObjectNode*> ids_;
};

// Null means absent; a field authored as null comes back as a pointer to a JSON null, so callers
// test for that or for the type they need.
const json* Field(const ComponentNode& component, const char* name) {
    if (!component.fields || !component.fields->is_object()) {
        return nullptr;
    }
    auto it = component.fields->find(name);
    return it == component.fields->end() ? nullptr : &*it;
}

bool IsFinish(const ObjectNode& object) {
    return object.Find("PathFinish") || object.Find("PathFinishPedestals");
}

bool IsRunnerLevel(const ObjectNode* root) {
    const ComponentNode* level = root ? root->Find("Level") : nullptr;
    if (!level) {
        return false;
    }
    // A level without levelType counts as a runner level; one whose type is another number, or not
    // an integer, is left unchecked.
    const json* type = Field(*level, "levelType");
    return !type ||
           (type->is_number_integer() && type->get<int>() == static_cast<int>(LevelType::Runner));
}

// Every entry of a list of segment references must name an object with a PathSegment.
// Returns the segments named.
std::vector<const ObjectNode*> CheckSegmentList(const CourseModel& model,
                                                const ComponentNode& component, const char* field,
                                                engine::ContentReport& report) {
    std::vector<const ObjectNode*> named;
    const json* list = Field(component, field);
    if (!list || !list->is_array()) {
        return named;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const ObjectNode* target = model.Resolve(entry, component.scope);
        if (target && target->Find("PathSegment")) {
            named.push_back(target);
            continue;
        }
        report.Add(component.file, fmt::format("{0}/fields/{1}/{2}", component.path, field, i),
                   fmt::format("{0}[{1}] of {2} on '{3}' names no PathSegment ({4})", field, i,
                               component.type, component.object->name, entry.dump()));
    }
    return named;
}

}  // namespace

void CheckCourse(const engine::Template& course, const engine::AssetDatabase& database,
                 engine::ContentReport& report) {
    CourseModel model(database);
    // The model holds only the JSON of nested templates. This pointer holds the course's own,
    // which the nodes use until the function returns.
    const std::shared_ptr<const nlohmann::json> description = course.root();
    const ObjectNode* root = model.Read(*description, course.file(), course.jsonPath() + "/root");
    if (!IsRunnerLevel(root)) {
        return;
    }
    const std::string rootPath = course.jsonPath() + "/root";
    std::vector<const ComponentNode*> segments;
    bool hasStart = false;
    bool hasFinish = false;
    // Filled in the pass below and read after it, because a PathSplit may come later in the tree
    // than the segment it names.
    std::vector<const ObjectNode*> enterSegments;
    for (const auto& component : model.components()) {
        if (component->type == "PathSegment") {
            segments.push_back(component.get());
        } else if (component->type == "PathStart") {
            hasStart = true;
        } else if (component->type == "PathFinish" || component->type == "PathFinishPedestals") {
            hasFinish = true;
        } else if (component->type == "PathSplit") {
            const std::string at = component->path + "/fields";
            const json* enter = Field(*component, "enterPath");
            if (!enter || enter->is_null()) {
                report.Add(component->file, at + "/enterPath",
                           fmt::format("PathSplit on '{0}' has no enterPath (the segment leading "
                                       "into the fork)",
                                       component->object->name));
            } else {
                const ObjectNode* target = model.Resolve(*enter, component->scope);
                const ComponentNode* enterSegment = target ? target->Find("PathSegment") : nullptr;
                if (enterSegment) {
                    enterSegments.push_back(target);
                    const json* children = Field(*enterSegment, "childSegments");
                    if (children && children->is_array() && !children->empty()) {
                        report.Add(enterSegment->file, enterSegment->path + "/fields/childSegments",
                                   fmt::format("PathSegment on '{0}' leads into the road split of "
                                               "'{1}' and must have no childSegments (the choice "
                                               "adds the chosen branch)",
                                               target->name, component->object->name));
                    }
                } else {
                    report.Add(component->file, at + "/enterPath",
                               fmt::format("enterPath of PathSplit on '{0}' names no PathSegment "
                                           "({1})",
                                           component->object->name, enter->dump()));
                }
            }
            const json* exits = Field(*component, "exitPaths");
            // A missing or non-array exitPaths counts as 0. With three entries the count is
            // reported and each entry is still checked below.
            const size_t count = exits && exits->is_array() ? exits->size() : 0;
            if (count != 2) {
                report.Add(component->file, at + "/exitPaths",
                           fmt::format("PathSplit on '{0}' needs exactly two exitPaths (left, "
                                       "right), found {1}",
                                       component->object->name, count));
            }
            CheckSegmentList(model, *component, "exitPaths", report);
        }
    }
    if (segments.empty()) {
        report.Add(course.file(), rootPath,
                   fmt::format("the runner course '{0}' has no PathSegment", course.name()));
    }
    if (!hasStart) {
        report.Add(course.file(), rootPath,
                   fmt::format("the runner course '{0}' has no PathStart", course.name()));
    }
    if (!hasFinish) {
        report.Add(course.file(), rootPath,
                   fmt::format("the runner course '{0}' has no PathFinish or PathFinishPedestals",
                               course.name()));
    }
    for (const ComponentNode* segment : segments) {
        const std::vector<const ObjectNode*> children =
            CheckSegmentList(model, *segment, "childSegments", report);
        const json* list = Field(*segment, "childSegments");
        // Counts entries as authored, not as resolved: a list whose only reference is broken has
        // been reported by the call above and is not reported again as a dead end.
        const bool hasChildren = list && list->is_array() && !list->empty();
        if (hasChildren || IsFinish(*segment->object)) {
            continue;
        }
        bool isEnter = false;
        for (const ObjectNode* enter : enterSegments) {
            isEnter = isEnter || enter == segment->object;
        }
        if (!isEnter) {
            report.Add(segment->file, segment->path,
                       fmt::format("PathSegment on '{0}' has no childSegments and is neither a "
                                   "road split's enterPath nor a finish: racers would stop at "
                                   "its end",
                                   segment->object->name));
        }
    }
}

void CheckCourses(const engine::AssetDatabase& database, engine::ContentReport& report) {
    // CheckCourse returns early unless the root has a runner Level, so other templates pass
    // through without a report. A template nested in two courses is read again under each, so a
    // problem inside it is added for both.
    for (const engine::Template* course : database.Templates()) {
        CheckCourse(*course, database, report);
    }
}

}  // namespace splice
