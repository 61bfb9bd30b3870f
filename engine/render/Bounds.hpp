#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// An axis-aligned box: centre and half-size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
    }
    // The axis-aligned box around this one carried by `matrix`.
    Bounds Transformed(const glm::mat4& matrix) const;
};

// Opaque surfaces are drawn in bands of depth (half an octave each) by the far side of their
// bounds, `distance` being the bounds' centre's from the eye: small things in front draw
// before the big surfaces behind them (a ground plane spanning the view comes last and is
// shaded only where nothing covers it). 0 for bounds that reach no further than 1 m; at most 63.
std::uint64_t DepthBand(float distance, const Bounds& bounds);

}  // namespace engine
