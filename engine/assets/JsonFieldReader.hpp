#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentReport.hpp"
#include "engine/assets/FieldVisitor.hpp"

namespace engine {

// Resolves reference fields while reading: `value` is the authored JSON for the field.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    virtual void Resolve(const nlohmann::json& value, const ReferenceSlot& slot,
                         const std::string& path) = 0;
};

// Reads declared fields from a JSON object, reporting wrong types and unknown fields (with
// their JSON paths) into a ContentReport. Fields absent from the JSON keep their defaults.
class JsonFieldReader final : public FieldVisitor {
public:
    JsonFieldReader(const nlohmann::json& fields, std::string file, std::string path,
                    ContentReport& report, ReferenceResolver* resolver);

    // Reports the keys of the outermost object that no field declaration read.
    void Finish();

    void Visit(std::string_view name, bool& value) override;
    void Visit(std::string_view name, int& value) override;
    void Visit(std::string_view name, float& value) override;
    void Visit(std::string_view name, std::string& value) override;
    void Visit(std::string_view name, glm::vec2& value) override;
    void Visit(std::string_view name, glm::vec3& value) override;
    void Visit(std::string_view name, glm::vec4& value) override;
    void Visit(std::string_view name, glm::quat& value) override;
    void Visit(std::string_view name, AnimationCurve& value) override;
    void VisitReference(std::string_view name, const ReferenceSlot& slot) override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;
    long BeginList(std::string_view name, size_t currentSize) override;
    void BeginElement(size_t index) override;
    void EndElement() override;
    void EndList() override;

private:
    struct Frame {
        const nlohmann::json* node;
        std::string path;
        std::vector<std::string> visited;  // keys read, for objects
        bool isObject;
    };

    // The JSON for a field of the current frame, or null when absent.
    const nlohmann::json* Lookup(std::string_view name, std::string& path);
    void Error(const std::string& path, std::string message);
    template <int N>
    bool ReadFloats(const nlohmann::json& node, const std::string& path, float (&out)[N],
                    const char* what);
    void CheckUnknown(const Frame& frame);

    std::string file_;
    ContentReport& report_;
    ReferenceResolver* resolver_;
    std::vector<Frame> frames_;
};

// A name for the JSON kind of a node, for messages ("a string", "an array").
std::string DescribeJson(const nlohmann::json& node);

}  // namespace engine
