#pragma once

#include <glm/vec3.hpp>

#include <span>
#include <string>
#include <vector>

#include "engine/path/PathSample.hpp"

namespace engine {

// One cubic piece of a spline: anchor, out-control, in-control, next anchor.
struct CubicSegment {
    glm::dvec3 p0{0.0};
    glm::dvec3 c0{0.0};
    glm::dvec3 c1{0.0};
    glm::dvec3 p1{0.0};
};

struct PathSamplerOptions {
    double maxSpacing = 0.05;      // largest distance between neighbouring samples
    double maxTurnDegrees = 5.0;   // tangent turn between neighbours that triggers refinement
    glm::dvec3 up{0.0, 1.0, 0.0};  // reference up for the frame at the start
    bool closed = false;           // the last segment ends where the first begins
    std::size_t maxSamples = std::size_t{1} << 20;
};

struct PathSamplerResult {
    std::vector<PathSample> samples;  // never empty when `segments` is not empty
    double length = 0.0;
    std::string warning;  // empty unless the options had to be relaxed
};

// Builds the arc-length table of a chain of cubic segments: samples evenly spaced by distance
// (at most maxSpacing apart), with extra evenly spaced samples inside any interval where the
// tangent turns by more than maxTurnDegrees. Each sample holds the exact curve point, its unit
// tangent and an up vector carried along as a rotation-minimising frame.
PathSamplerResult SamplePath(std::span<const CubicSegment> segments,
                             const PathSamplerOptions& options);

}  // namespace engine
