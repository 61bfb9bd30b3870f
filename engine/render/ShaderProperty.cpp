/*
 * Hashes property names to integer ids and remembers each name, so an id can be turned back into
 * text and two names with one hash are noticed.
 */
#include "engine/render/ShaderProperty.hpp"

#include <cstdint>
#include <unordered_map>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

// Built on first use, so ids can be taken while statics of other files are still being
// initialised.
std::unordered_map<PropertyId, std::string>& Names() {
    static std::unordered_map<PropertyId, std::string> names;
    return names;
}

}  // namespace

PropertyId PropertyToID(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    const auto id = static_cast<PropertyId>(hash);
    auto [it, added] = Names().try_emplace(id, name);
    // The first name keeps the id.
    if (!added && it->second != name) {
        Log::Error("Material property names '{0}' and '{1}' share the id {2}; rename one",
                   it->second, name, id);
    }
    return id;
}

const std::string& PropertyName(PropertyId id) {
    static const std::string none;
    auto it = Names().find(id);
    return it == Names().end() ? none : it->second;
}

}  // namespace engine
