#pragma once

#include <filesystem>

namespace engine {

// Told after each completed write of the player's files: an atomic replace
// (WriteFileAtomically) or a line appended and flushed to a log the game keeps. Where files
// live in memory until copied to lasting storage (a browser's IndexedDB), the handler starts
// that copy; elsewhere nothing listens. One handler for the process, called on the main thread;
// null removes it.
using FileWrittenHandler = void (*)(const std::filesystem::path& file);
void SetFileWrittenHandler(FileWrittenHandler handler);
void NotifyFileWritten(const std::filesystem::path& file);

}  // namespace engine
