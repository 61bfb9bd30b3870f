/*
 * Answers path queries in world space by running them on the local path and carrying the result
 * through the transform. The matrix, its linear part and the stretch bound are set once in the
 * constructor and only read afterwards. The closest-point getters each run a full ProjectPoint, so
 * a caller that needs several of its answers does better to call that once.
 */
#include "engine/path/PathView.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {
namespace {

// Gershgorin bound of the largest eigenvalue of M^T M, whose square root is the spectral norm.
// It is exact for a rotation with any axis-aligned scale.
float Stretch(const glm::mat3& m) {
    float largest = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float row = 0.0f;
        for (int j = 0; j < 3; ++j) {
            // Entry (i, j) of M^T M is the dot product of columns i and j. A rotation with scale
            // (2, 3, 1) gives row sums 4, 9 and 1, hence a stretch of 3.
            const float entry = glm::dot(m[i], m[j]);
            row += i == j ? entry : std::abs(entry);
        }
        largest = std::max(largest, row);
    }
    return std::isfinite(largest) ? std::sqrt(largest) : 0.0f;
}

}  // namespace

// Members are initialized in declaration order, so linear_ must stay declared before stretch_,
// which is computed from it.
PathView::PathView(const BezierPath& path, const glm::mat4& localToWorld)
    : path_(&path),
      localToWorld_(localToWorld),
      linear_(localToWorld),
      stretch_(Stretch(linear_)) {}

PathView::PathView(const BezierPath& path, const PathTransform& localToWorld)
    : PathView(path, localToWorld.ToMatrix()) {}

glm::vec3 PathView::ToWorldPoint(const glm::vec3& local) const {
    // w = 1 applies the translation; directions use linear_ alone and ignore it.
    return glm::vec3(localToWorld_ * glm::vec4(local, 1.0f));
}

glm::vec3 PathView::ToWorldDirection(const glm::vec3& local) const {
    const glm::vec3 v = linear_ * local;
    const float length = glm::length(v);
    // A transform that collapses this axis leaves no world direction; keep the local one.
    return length > 1e-6f && std::isfinite(length) ? v / length : local;
}

glm::vec3 PathView::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    return ToWorldPoint(path_->GetPointAtDistance(distance, end));
}

glm::vec3 PathView::GetPointAtTime(float time, EndOfPathInstruction end) const {
    return ToWorldPoint(path_->GetPointAtTime(time, end));
}

glm::vec3 PathView::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
    return ToWorldDirection(path_->GetDirectionAtDistance(distance, end));
}

glm::vec3 PathView::GetDirectionAtTime(float time, EndOfPathInstruction end) const {
    return GetDirectionAtDistance(path_->TimeToDistance(time), end);
}

glm::vec3 PathView::GetUpAtDistance(float distance, EndOfPathInstruction end) const {
    const glm::vec3 forward = GetDirectionAtDistance(distance, end);
    const glm::vec3 up = ToWorldDirection(path_->GetUpAtDistance(distance, end));
    // Non-uniform scale can leave the transformed up no longer square to forward, so up is read
    // back from the rebuilt frame as the image of +Y. That keeps it in line with
    // GetRotationAtDistance.
    return glm::normalize(glm::vec3(glm::mat3_cast(RotationFromFrame(forward, up))[1]));
}

glm::quat PathView::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
    const glm::vec3 forward = GetDirectionAtDistance(distance, end);
    const glm::vec3 up = ToWorldDirection(path_->GetUpAtDistance(distance, end));
    return RotationFromFrame(forward, up);
}

glm::quat PathView::GetRotationAtTime(float time, EndOfPathInstruction end) const {
    return GetRotationAtDistance(path_->TimeToDistance(time), end);
}

PathProjection PathView::ProjectPoint(const glm::vec3& worldPoint) const {
    // The nearest local point need not be nearest in the world: under scale (10, 1, 1), offsets
    // (1, 0, 0) and (0, 2, 0) become 10 and 2 long.
    return path_->ProjectPointImpl(worldPoint, &localToWorld_, stretch_);
}

float PathView::GetClosestTimeOnPath(const glm::vec3& worldPoint) const {
    return ProjectPoint(worldPoint).time;
}

float PathView::GetClosestDistanceAlongPath(const glm::vec3& worldPoint) const {
    return ProjectPoint(worldPoint).distance;
}

glm::vec3 PathView::GetClosestPointOnPath(const glm::vec3& worldPoint) const {
    return ProjectPoint(worldPoint).point;
}

}  // namespace engine
