#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Types.hpp"

namespace engine {

// A material of an interface graphic: which shader draws it and its named values. The
// renderer reads the properties it knows; the rest are carried along for game code (for
// example a shine offset that a widget animates).
class UiMaterial {
public:
    UiMaterial() = default;
    explicit UiMaterial(std::string shader) : shader_(std::move(shader)) {}

    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    float GetFloat(std::string_view name, float fallback = 0.0f) const {
        const auto it = floats_.find(name);
        return it == floats_.end() ? fallback : it->second;
    }
    void SetColor(std::string_view name, const Vec4& value) { colors_[std::string(name)] = value; }
    Vec4 GetColor(std::string_view name, const Vec4& fallback = Vec4(1.0f)) const {
        const auto it = colors_.find(name);
        return it == colors_.end() ? fallback : it->second;
    }
    bool HasProperty(std::string_view name) const {
        return floats_.find(name) != floats_.end() || colors_.find(name) != colors_.end();
    }

    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, Vec4, std::less<>>& colors() const { return colors_; }

private:
    std::string shader_ = "ui/default";
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vec4, std::less<>> colors_;
};

}  // namespace engine
