#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Template.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class FieldVisitor;

// Authored data loaded with the content: shared, read-only at run time (by convention).
class DataAsset : public Object {
public:
    using Object::Object;
    virtual void VisitFields(FieldVisitor& /*visitor*/) {}
};

// An authored scene: its root objects.
struct SceneDefinition {
    std::string name;
    std::string file;
    std::string path;
    nlohmann::json objects;
};

}  // namespace engine
