#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Shader.hpp"

namespace engine {

// Every shader by name, read on first request from the content folder's shaders/NAME.glsl.
// `#pragma include "file.glsl"` pulls in a shared piece of the same folder. A missing or
// unreadable shader is reported once and replaced by a plain magenta one.
class ShaderLibrary {
public:
    static ShaderLibrary& Global();

    // Never null.
    Shader* Find(std::string_view name);
    // A shader made in code (tools, tests). One of the same name keeps its address and takes
    // the new source, so materials holding it see the change.
    Shader* Add(std::string name, std::string source);

private:
    std::string ReadSource(const std::string& file, int depth, std::string& error);

    std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders_;
};

}  // namespace engine
