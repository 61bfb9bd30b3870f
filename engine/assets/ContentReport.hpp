#pragma once

#include <string>
#include <vector>

namespace engine {

// One fault in authored content: which file, where in it (a JSON pointer), and what is wrong.
struct ContentError {
    std::string file;
    std::string path;
    std::string message;
    std::string ToString() const;
};

// Collects every content error of a load or validation so they can be shown all at once.
class ContentReport {
public:
    void Add(std::string file, std::string path, std::string message);
    bool ok() const { return errors_.empty(); }
    const std::vector<ContentError>& errors() const { return errors_; }
    // Logs every error, one line each.
    void LogAll() const;

private:
    std::vector<ContentError> errors_;
};

}  // namespace engine
