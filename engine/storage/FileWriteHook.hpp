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

// A failing disk on demand, for tests: while `error` is an errno value (ENOSPC for a full disk,
// EROFS for a folder remounted read-only), every later write of the player's files fails with
// it where the system would report it, after the file was opened and before a byte reaches it.
// 0 (the default) lets writes through again. Main thread only; reading it costs one load per
// write of a file, never anything per frame.
void SetSimulatedWriteError(int error);
// The error a write of the player's files must fail with now, or 0.
int SimulatedWriteError();

}  // namespace engine
