/*
 * Stores a JSON description in one of two forms, chosen once by its packed size, and hands it out
 * as a shared pointer either way.
 */
#include "engine/assets/Template.hpp"

#include "engine/core/Log.hpp"

namespace engine {

using nlohmann::json;

Template::Template(std::string name, std::string file, std::string path, const json& root)
    : Object(std::move(name)), file_(std::move(file)), path_(std::move(path)) {
    // The tree is packed first to measure it: at 2047 bytes the packed copy is dropped and the
    // tree kept, at 2048 the bytes are kept.
    std::vector<std::uint8_t> packed = json::to_msgpack(root);
    if (packed.size() >= kPackThreshold) {
        packed.shrink_to_fit();
        packed_ = std::move(packed);
    } else {
        parsed_ = std::make_shared<const json>(root);
    }
}

std::shared_ptr<const json> Template::root() const {
    if (parsed_) {
        return parsed_;
    }
    if (auto shared = unpacked_.lock()) {
        return shared;
    }
    std::shared_ptr<const json> unpacked;
    try {
        unpacked = std::make_shared<const json>(json::from_msgpack(packed_));
    } catch (const json::exception& error) {
        // Cannot happen for bytes this class wrote; an empty description reports itself as such.
        Log::Error("Template '{0}': its stored description cannot be read: {1}", name(),
                   error.what());
        unpacked = std::make_shared<const json>(json());
    }
    // Only a weak reference stays here, so the unpacked tree is freed when its last holder lets
    // go.
    unpacked_ = unpacked;
    return unpacked;
}

}  // namespace engine
