#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The name hash of animation states, layers and parameters: 32-bit FNV-1a over the name's
// bytes (offset basis 2166136261, prime 16777619), read as a signed int. Stable across runs
// and builds, and constexpr so callers can keep hashes as constants. "Base Layer.Idle" (a
// state's full path) and "Idle" (its short name) hash differently.
constexpr int AnimatorNameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

}  // namespace engine
