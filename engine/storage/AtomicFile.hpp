#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces `target` with `content` so that a kill or power loss at any moment leaves either the
// old or the new file: the bytes go to "<target>.tmp-<pid>" in the same folder, are flushed to
// the device, and the temporary file is renamed over `target`. Returns an empty string on
// success, otherwise what went wrong (the temporary file is removed again). A success is told
// to the file-written handler (FileWriteHook.hpp). A `target` that exists and is not a regular
// file (a device such as /dev/null, a pipe) is written in place: renaming over it would replace
// the device with a plain file.
std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view content);

// Removes the temporary files of `target` that a writer killed before its rename left behind.
// One data folder serves one game process, so every such file is stale. Returns how many.
int RemoveStaleTemporaryFiles(const std::filesystem::path& target);

}  // namespace engine
