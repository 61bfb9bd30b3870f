#pragma once

#include <vector>

#include "engine/math/Types.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

// Straight strokes drawn in the graphic's colour, each a quad between two points of the
// graphic's local space (origin at the pivot, canvas units).
//
// A line's quad: angle = atan2 of (end - start) in degrees + 45; at the start and then at the
// end point, one vertex at the point plus (-t/2, -t/2) and one at the point plus (+t/2, +t/2),
// both rotated by that angle about z (t = `thickness`); then the triangles (b, b+1, b+3) and
// (b+3, b+2, b) over its four vertices (b = 4 x the line's index). The quad is thus t * sqrt(2)
// across, with square ends at the points.
//
// The canvas rebuilds every drawn graphic each frame into its shared scratch mesh, so lines
// may change at any time and a frame with lines allocates nothing once that mesh has grown.
// A thickness of zero or below, or a line with a non-finite point, draws nothing for that
// line (and leaves the following lines' indices consecutive).
class UILineRenderer : public Graphic {
public:
    struct Line {
        Vec2 start{0.0f};
        Vec2 end{0.0f};

        void VisitFields(FieldVisitor& visitor);
        friend bool operator==(const Line&, const Line&) = default;
    };

    float thickness = 10.0f;
    std::vector<Line> lines;

    UILineRenderer() { raycastTarget = false; }

    void VisitFields(FieldVisitor& visitor) override;

    std::vector<Line>& Lines() { return lines; }
    const std::vector<Line>& Lines() const { return lines; }
    void AddLine(const Vec2& start, const Vec2& end) { lines.push_back({start, end}); }
    void ClearLines() { lines.clear(); }

    void PopulateMesh(UiMesh& mesh, const UiRect& rect) const override;
    // A tap hits within half the quad's width of a line.
    bool HitsLocalPoint(const Vec2& local, const UiRect& rect) const override;
};

}  // namespace engine
