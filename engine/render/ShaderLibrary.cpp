/*
 * Turns a shader name into a Shader, loading its source on the first request and keeping it for
 * later ones. Find checks the name, has ReadSource splice in includes recursively, and passes the
 * text to Add, which stores it or updates the shader already under that name. A failed load is
 * stored the same way with the fallback source, so later requests find it without reading or
 * logging again.
 */
#include "engine/render/ShaderLibrary.hpp"

#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/render/RenderContent.hpp"

namespace engine {

namespace {

// Declares no underscore-named uniform and no variant marker, so it has no material properties and
// its variants are the shader itself.
constexpr const char* kFallbackSource = R"(
uniform mat4 u_ViewProj;
uniform mat4 u_Model;
#ifdef VERTEX
in vec3 a_Position;
void main() { gl_Position = u_ViewProj * u_Model * vec4(a_Position, 1.0); }
#endif
#ifdef FRAGMENT
out vec4 o_Color;
void main() { o_Color = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
)";

}  // namespace

ShaderLibrary& ShaderLibrary::Global() {
    static ShaderLibrary library;
    return library;
}

std::string ShaderLibrary::ReadSource(const std::string& file, int depth, std::string& error) {
    // The top file is depth 0, so eight levels of includes are allowed. The limit also ends a file
    // that includes itself.
    if (depth > 8) {
        error = "includes nest deeper than 8 files at '" + file + "'";
        return {};
    }
    std::filesystem::path path;
    if (!ResolveRenderContentFile("shaders/" + file, path, error)) {
        return {};
    }
    std::ifstream in(path);
    if (!in) {
        error = "cannot read '" + path.string() + "'";
        return {};
    }
    std::ostringstream out;
    std::string line;
    const std::string directive = "#pragma include";
    while (std::getline(in, line)) {
        if (line.rfind(directive, 0) == 0) {
            const size_t open = line.find('"');
            const size_t close = line.rfind('"');
            // With a single quote mark both searches find the same position, so close <= open
            // catches a missing closing quote.
            if (open == std::string::npos || close <= open) {
                error = "'" + file + "': an include needs a quoted file name";
                return {};
            }
            const std::string included =
                ReadSource(line.substr(open + 1, close - open - 1), depth + 1, error);
            if (!error.empty()) {
                return {};
            }
            out << included << "\n";
        } else {
            out << line << "\n";
        }
    }
    return out.str();
}

Shader* ShaderLibrary::Find(std::string_view name) {
    if (auto it = shaders_.find(name); it != shaders_.end()) {
        return it->second.get();
    }
    std::string error;
    std::string source;
    bool nameOk = !name.empty();
    for (char c : name) {
        // The name becomes part of a path, so separators and dots are refused. The cast is needed
        // because isalnum is undefined for negative values.
        nameOk = nameOk && (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-');
    }
    if (!nameOk) {
        error = "a shader name may hold only letters, digits, '_' and '-'";
    } else {
        source = ReadSource(std::string(name) + ".glsl", 0, error);
    }
    if (!error.empty()) {
        Log::Error("Shader '{0}': {1}; drawing with the fallback shader", name, error);
        source = kFallbackSource;
    }
    return Add(std::string(name), std::move(source));
}

Shader* ShaderLibrary::Add(std::string name, std::string source) {
    if (auto it = shaders_.find(name); it != shaders_.end()) {
        it->second->SetSource(std::move(source));
        return it->second.get();
    }
    // The name is copied here because it is moved into the map key below.
    auto shader = std::make_unique<Shader>(name, std::move(source));
    Shader* raw = shader.get();
    shaders_[std::move(name)] = std::move(shader);
    return raw;
}

}  // namespace engine
