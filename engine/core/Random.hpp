#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

// Seeded pseudo-random numbers (xoshiro128**). Whole numbers are drawn from a lower bound up
// to but not including an upper bound; floats from a closed range.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint32_t NextUInt();

    // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // [minInclusive, maxInclusive]; the bounds may come in either order.
    float Range(float minInclusive, float maxInclusive);
    // [0, 1]
    float Value();
    glm::vec3 InsideUnitSphere();
    glm::vec3 OnUnitSphere();

private:
    std::uint32_t state_[4];
};

}  // namespace engine
