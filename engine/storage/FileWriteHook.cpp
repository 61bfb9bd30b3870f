#include "engine/storage/FileWriteHook.hpp"

namespace engine {
namespace {
FileWrittenHandler g_handler = nullptr;
}

void SetFileWrittenHandler(FileWrittenHandler handler) {
    g_handler = handler;
}

void NotifyFileWritten(const std::filesystem::path& file) {
    if (g_handler) {
        g_handler(file);
    }
}

}  // namespace engine
