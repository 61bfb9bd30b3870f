/*
 * Turns one 64-bit seed into a repeatable stream of numbers. Every draw goes through NextUInt, so
 * the order of calls decides the results. The sphere methods retry until a point fits and so use a
 * varying number of draws.
 */
#include "engine/core/Random.hpp"

#include <cmath>

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// `k` must be 1 to 31, since a shift by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    std::uint64_t a = SplitMix64(seed);
    // SplitMix64 advances `seed`, so this second call gives a different value. The two can't both
    // be zero, which matters because an all-zero state would yield zeros forever.
    std::uint64_t b = SplitMix64(seed);
    state_[0] = static_cast<std::uint32_t>(a);
    state_[1] = static_cast<std::uint32_t>(a >> 32);
    state_[2] = static_cast<std::uint32_t>(b);
    state_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened first because the difference can exceed an int. For Range(-5, 5) the span is 10, and
    // a draw of 0x80000000 scales to 5, giving 0.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the draw unbiased enough for game ranges and is branch-free.
    const std::uint64_t scaled = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(scaled));
}

float Random::Value() {
    return static_cast<float>(NextUInt() / 4294967295.0);
}

// Reversed bounds only make the difference negative: Range(2, -2) with a Value of 0.25 gives 1.
float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Dropping the cube's corners keeps the points evenly spread; about half the tries pass.
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) {
            return p;
        }
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        glm::vec3 p = InsideUnitSphere();
        float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // Points too near the centre are redrawn, as dividing by a tiny length would be imprecise
        // or undefined.
        if (length > 1e-4f) {
            return p / length;
        }
    }
}

}  // namespace engine
