#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/events/Event.hpp"
#include "engine/math/Types.hpp"
#include "game/data/RoadDirection.hpp"
#include "game/progression/RoadEpicGene.hpp"
#include "game/progression/RoadmapStroke.hpp"

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine

namespace splice {

class RoadmapElement;
class RoadmapSettingsData;

// A roadmap picture: a triangular tree of forks, row 0 (one fork, the root) at the bottom and
// each row one fork wider than the one below, so a tree of n rows ends in n + 1 end circles.
// A walk starts at the root and takes one turn per row; after n turns it reaches end circle
// w, the number of right turns taken (0 = leftmost).
//
// - MakeRoad(n): rebuilds the rows from `strokeTemplate` under `strokeContainer` (each new row
//   goes first among its siblings, so a top-down layout puts the root at the bottom) and
//   connects fork j of row k to forks j and j + 1 of row k + 1. Progress starts cleared.
// - InitializeEpicGenes(genes): with m forks on the last row it needs m + 1 genes, one per end
//   circle from the left; fewer is an authoring error ("Not enought epic ingredient datas
//   (count/needed). Please add more epic ingredient datas.") and no gene is placed.
// - UpdateRoadmapProgressColor(direction, ...): walks one turn from the current position
//   (Left fills the left branch of the current fork, anything else the right one). After the
//   last row the walk is complete: OnRoadCompleted(end circle) is raised when asked for, and
//   the position returns to the root. roadWays keeps the walks drawn, currentRoad the last.
// - UpdateRoadmapProgressColor(list, ...): draws a list of turns at once, without animation;
//   completed walks restart at the root, so they overlay each other.
class Roadmap : public engine::Component {
public:
    engine::Event<int> OnRoadCompleted;
    engine::Ref<engine::Transform> strokeContainer;
    engine::Ref<engine::Template> strokeTemplate;
    engine::Ref<engine::GameObject> epicGenePanel;
    engine::Ref<RoadmapSettingsData> roadmapSettings;
    std::vector<engine::Ref<RoadmapStroke>> roadStrokes;
    int targetWayIndex = 0;
    int currentStrokeId = 0;
    std::vector<std::vector<RoadDirection>> roadWays;

    static constexpr int kMaxStrokes = 10;

    Roadmap() { receivesTicks_ = false; }

    void VisitFields(engine::FieldVisitor& v) override;

    void MakeRoad(int amountOfStrokes);
    // False when the genes were too few (the error above).
    bool InitializeEpicGenes(const std::vector<RoadEpicGene>& epicGenes);
    void UpdateRoadmapProgressColor(const std::vector<RoadDirection>& directions,
                                    const engine::Vec4& color, bool clearPreviousProgress,
                                    bool sendGlobalEvents);
    void UpdateRoadmapProgressColor(RoadDirection direction, const engine::Vec4& progressColor,
                                    bool addToActiveRoad, bool immediate, bool sendGlobalEvents);

    // The current row and its fork at targetWayIndex; null when the tree has none.
    RoadmapStroke* CurrentStroke() const;
    RoadmapElement* CurrentRoadmapElement() const;
    // The walk being drawn (the last of roadWays), empty when none.
    const std::vector<RoadDirection>& currentRoad() const;
    int StrokeCount() const { return static_cast<int>(roadStrokes.size()); }

private:
    void ClearProgress();
    void ResetPosition();
};

}  // namespace splice
