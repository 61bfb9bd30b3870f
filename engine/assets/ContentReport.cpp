/*
 * Keeps content errors in the order they were added and formats each as one line, such as "a.json:
 * /assets/0: message", dropping the path when it is empty.
 */
#include "engine/assets/ContentReport.hpp"

#include "engine/core/Log.hpp"

namespace engine {

std::string ContentError::ToString() const {
    return path.empty() ? file + ": " + message : file + ": " + path + ": " + message;
}

void ContentReport::Add(std::string file, std::string path, std::string message) {
    errors_.push_back({std::move(file), std::move(path), std::move(message)});
}

void ContentReport::LogAll() const {
    for (const ContentError& error : errors_) {
        Log::Error("Content error: {0}", error.ToString());
    }
}

}  // namespace engine
