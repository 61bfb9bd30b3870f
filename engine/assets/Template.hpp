#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.hpp"

namespace engine {

// An authored object tree that is instantiated (a prefab). It keeps its JSON description;
// every instantiation builds fresh objects from it.
//
// A parsed JSON tree takes several times the memory of its text, and most of the content's
// bytes are in a few large templates (whole levels) that are built once in a while. So a large
// description is kept packed (MessagePack, which reads back to the very same JSON values) and
// unpacked for each use; a small one, cheap to keep and often built, stays parsed. While
// anyone holds the description root() returned, further calls share it instead of unpacking
// again (a level that nests the same template many times unpacks it once). Use it from the
// thread that builds objects.
class Template : public Object {
public:
    // Descriptions whose packed form is at least this many bytes are kept packed.
    static constexpr std::size_t kPackThreshold = 2048;

    Template(std::string name, std::string file, std::string path, const nlohmann::json& root);

    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return path_; }

    // The root object's description. Keep the pointer for as long as the JSON is read: a
    // packed description lives only while someone holds it.
    std::shared_ptr<const nlohmann::json> root() const;

    // Whether the description is kept packed.
    bool isPacked() const { return !packed_.empty(); }

private:
    std::string file_;
    std::string path_;
    std::shared_ptr<const nlohmann::json> parsed_;  // small descriptions
    std::vector<std::uint8_t> packed_;              // large ones
    mutable std::weak_ptr<const nlohmann::json> unpacked_;
};

}  // namespace engine
