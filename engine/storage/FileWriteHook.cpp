/*
 * Holds two process-wide settings in plain globals: a write handler, skipped while it is null, and
 * the error number that simulated write failures report.
 */
#include "engine/storage/FileWriteHook.hpp"

namespace engine {
namespace {
FileWrittenHandler g_handler = nullptr;
int g_simulatedWriteError = 0;
}  // namespace

void SetFileWrittenHandler(FileWrittenHandler handler) {
    g_handler = handler;
}

void NotifyFileWritten(const std::filesystem::path& file) {
    if (g_handler) {
        g_handler(file);
    }
}

void SetSimulatedWriteError(int error) {
    g_simulatedWriteError = error;
}

int SimulatedWriteError() {
    return g_simulatedWriteError;
}

}  // namespace engine
