#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/path/BezierPath.hpp"
#include "engine/path/PathTransform.hpp"

namespace engine {

// A BezierPath placed in the world by a local-to-world transform. Points, directions,
// rotations and projections are in world space; distances and times stay in the path's own
// units (Length() is the local length), so a distance means the same on the path and the view.
// The view refers to the path and must not outlive it; it is cheap to make per query.
class PathView {
public:
    PathView(const BezierPath& path, const glm::mat4& localToWorld);
    PathView(const BezierPath& path, const PathTransform& localToWorld);

    const BezierPath& Path() const { return *path_; }
    const glm::mat4& LocalToWorld() const { return localToWorld_; }
    float Length() const { return path_->Length(); }

    glm::vec3 GetPointAtDistance(float distance,
                                 EndOfPathInstruction end = EndOfPathInstruction::Stop) const;
    glm::vec3 GetPointAtTime(float time,
                             EndOfPathInstruction end = EndOfPathInstruction::Stop) const;
    glm::vec3 GetDirectionAtDistance(float distance,
                                     EndOfPathInstruction end = EndOfPathInstruction::Stop) const;
    glm::vec3 GetDirectionAtTime(float time,
                                 EndOfPathInstruction end = EndOfPathInstruction::Stop) const;
    glm::vec3 GetUpAtDistance(float distance,
                              EndOfPathInstruction end = EndOfPathInstruction::Stop) const;
    // The path's frame carried through the transform (see BezierPath::GetRotationAtDistance).
    glm::quat GetRotationAtDistance(float distance,
                                    EndOfPathInstruction end = EndOfPathInstruction::Stop) const;
    glm::quat GetRotationAtTime(float time,
                                EndOfPathInstruction end = EndOfPathInstruction::Stop) const;

    // The closest point in world space, exact under non-uniform scale too.
    PathProjection ProjectPoint(const glm::vec3& worldPoint) const;
    float GetClosestTimeOnPath(const glm::vec3& worldPoint) const;
    float GetClosestDistanceAlongPath(const glm::vec3& worldPoint) const;
    glm::vec3 GetClosestPointOnPath(const glm::vec3& worldPoint) const;

private:
    glm::vec3 ToWorldPoint(const glm::vec3& local) const;
    glm::vec3 ToWorldDirection(const glm::vec3& local) const;

    const BezierPath* path_;
    glm::mat4 localToWorld_;
    glm::mat3 linear_;
    float stretch_;  // an upper bound of how much the transform lengthens any vector
};

}  // namespace engine
