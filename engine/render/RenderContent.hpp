#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The content folder shaders (shaders/NAME.glsl) and texture files are read from. Defaults to
// the source tree's content/ folder; the app sets the one it runs with.
void SetRenderContentDirectory(const std::filesystem::path& directory);
const std::filesystem::path& RenderContentDirectory();

// A content-relative file path made absolute. Absolute paths, "..", empty names and names
// with characters outside [A-Za-z0-9_./-] are refused with a message in `error`.
bool ResolveRenderContentFile(std::string_view relative, std::filesystem::path& out,
                              std::string& error);

}  // namespace engine
