/*
 * Filters a stored list of road turns before the strict reader sees it, which would otherwise
 * reject the whole list for one bad entry; only m_Value is replaced, and the other stored fields
 * are written back as they were.
 */
#include "game/data/RoadDirectionsResolver.hpp"

#include <cstdint>

#include "engine/core/Log.hpp"
#include "game/data/RoadDirection.hpp"
#include "game/data/StoredJson.hpp"

namespace splice {

bool RoadDirectionsResolver::Resolve(const std::string& data, std::string& resolvedData) {
    if (data.empty()) {
        return false;
    }
    using Json = stored_json::Json;
    Json stored = Json::parse(data, nullptr, false);
    if (stored.is_discarded() || !stored.is_object()) {
        return false;
    }
    const auto value = stored.find("m_Value");
    if (value == stored.end() || !value->is_array()) {
        return false;
    }
    Json kept = Json::array();
    size_t dropped = 0;
    for (const Json& entry : *value) {
        // The type test comes first because get would throw on a text. Comparing as 64-bit keeps
        // 4294967296 from wrapping to 0 and passing as Left.
        const bool walkable = entry.is_number_integer() &&
                              (entry.get<std::int64_t>() == static_cast<int>(RoadDirection::Left) ||
                               entry.get<std::int64_t>() == static_cast<int>(RoadDirection::Right));
        if (walkable) {
            kept.push_back(entry.get<int>());
        } else {
            ++dropped;
        }
    }
    if (dropped == 0) {
        return false;
    }
    // Logged before the move below, while value still holds the original list: [0, 2, 1] reports 1
    // of 3 dropped and 2 kept.
    engine::Log::Warning(
        "Stored \"roadDirections\" holds {0} of {1} turns that are neither Left (0) nor Right "
        "(1); they are left out and the other {2} kept",
        dropped, value->size(), kept.size());
    *value = std::move(kept);
    resolvedData = stored.dump(-1, ' ', false, Json::error_handler_t::replace);
    return true;
}

}  // namespace splice
