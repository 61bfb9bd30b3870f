#pragma once

#include <cstddef>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/FrameSystem.hpp"

namespace engine {

class World;

// One debug line in world space.
struct GizmoLine {
    glm::vec3 from;
    glm::vec3 to;
    glm::vec4 color;
};

// A world's debug lines for the current frame. Lines added during a frame (ticks, routines,
// late ticks) are drawn by the main camera after the opaque geometry, depth-tested, and the
// list empties as the next frame begins, whether or not anything drew it (headless runs keep
// nothing). The list holds at most kMaxLines; further lines of the same frame are dropped and
// counted. Its storage is made on the first line and grows to the busiest frame's need; it is
// kept from frame to frame, so steady drawing allocates nothing.
class GizmoLines final : public FrameSystem {
public:
    static constexpr size_t kMaxLines = 16384;

    // The world's list, added to the world's frame systems on first use.
    static GizmoLines& Of(World& world);
    // The world's list, or null when nothing has drawn in it yet.
    static GizmoLines* Find(const World& world);

    void Add(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color);
    const std::vector<GizmoLine>& lines() const { return lines_; }
    bool empty() const { return lines_.empty(); }
    // Lines dropped this frame because the list was full.
    size_t dropped() const { return dropped_; }
    void Clear();

    void OnFrameBegin() override { Clear(); }

private:
    std::vector<GizmoLine> lines_;
    size_t dropped_ = 0;
    bool warned_ = false;
};

// The debug drawing state and calls, as developer tools use them: every line is transformed by
// `matrix` and drawn in `color` as they are at the call. Callers that change the state put it
// back when done (see the game's GizmosScope). Lines go to the current world's GizmoLines;
// without a world they are dropped.
class Gizmos {
public:
    static inline glm::mat4 matrix{1.0f};
    static inline glm::vec4 color{1.0f};

    static void DrawLine(const glm::vec3& from, const glm::vec3& to);
    // From `from` along `direction` (its length is the line's length).
    static void DrawRay(const glm::vec3& from, const glm::vec3& direction);
};

}  // namespace engine
