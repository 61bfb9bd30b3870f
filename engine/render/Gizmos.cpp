/*
 * Collects debug lines per world: DrawLine carries both ends through the shared matrix and adds
 * them, with the shared colour, to the current world's list, which is emptied by Clear.
 */
#include "engine/render/Gizmos.hpp"

#include <memory>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {

GizmoLines& GizmoLines::Of(World& world) {
    if (GizmoLines* lines = world.GetSystem<GizmoLines>()) {
        return *lines;
    }
    return world.AddSystem(std::make_unique<GizmoLines>());
}

GizmoLines* GizmoLines::Find(const World& world) {
    return world.GetSystem<GizmoLines>();
}

void GizmoLines::Add(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color) {
    if (lines_.size() >= kMaxLines) {
        ++dropped_;
        // Clear does not reset warned_, so the warning is logged once in the list's life, while
        // dropped_ starts again with each Clear.
        if (!warned_) {
            warned_ = true;
            Log::Warning("Debug lines: more than {0} in one frame; the rest are not drawn",
                         kMaxLines);
        }
        return;
    }
    // Runs for the first line only, since clear() on a vector keeps its capacity.
    if (lines_.capacity() == 0) {
        lines_.reserve(256);
    }
    lines_.push_back(GizmoLine{from, to, color});
}

void GizmoLines::Clear() {
    lines_.clear();
    dropped_ = 0;
}

void Gizmos::DrawLine(const glm::vec3& from, const glm::vec3& to) {
    World* world = World::Current();
    if (!world) {
        return;
    }
    const glm::vec3 a = glm::vec3(matrix * glm::vec4(from, 1.0f));
    const glm::vec3 b = glm::vec3(matrix * glm::vec4(to, 1.0f));
    GizmoLines::Of(*world).Add(a, b, color);
}

void Gizmos::DrawRay(const glm::vec3& from, const glm::vec3& direction) {
    // The matrix is applied to both ends in DrawLine, so it turns and scales the direction too.
    DrawLine(from, from + direction);
}

}  // namespace engine
