#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Object.hpp"

namespace engine {

class FieldVisitor;

// Authored data loaded with the content: shared, read-only at run time (by convention).
class DataAsset : public Object {
public:
    using Object::Object;
    virtual void VisitFields(FieldVisitor& /*visitor*/) {}
};

// An authored object tree that is instantiated (a prefab). It keeps its JSON description;
// every instantiation builds fresh objects from it.
class Template : public Object {
public:
    Template(std::string name, std::string file, std::string path, nlohmann::json root)
        : Object(std::move(name)),
          file_(std::move(file)),
          path_(std::move(path)),
          root_(std::move(root)) {}

    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return path_; }
    const nlohmann::json& root() const { return root_; }

private:
    std::string file_;
    std::string path_;
    nlohmann::json root_;
};

// An authored scene: its root objects.
struct SceneDefinition {
    std::string name;
    std::string file;
    std::string path;
    nlohmann::json objects;
};

}  // namespace engine
