/*
 * Builds a triangular tree of forks and colours walks through it. MakeRoad creates and links the
 * rows, so it has to run before InitializeEpicGenes or a walk, which have nothing to work on
 * without rows. The pair currentStrokeId and targetWayIndex is the walk's position: each turn
 * reads its fork from the pair, fills one branch and moves the pair a row on, until the last row
 * sends it back to the root. roadWays records the turns alongside, and the drawing itself is left
 * to the fills of RoadmapElement.
 */
#include "game/progression/Roadmap.hpp"

#include <algorithm>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "game/UI/RowLayout.hpp"
#include "game/progression/RoadmapElement.hpp"
#include "game/progression/RoadmapSettingsData.hpp"

namespace splice {

void Roadmap::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "strokeContainer", strokeContainer);
    engine::Field(v, "strokeTemplate", strokeTemplate);
    engine::Field(v, "epicGenePanel", epicGenePanel);
    engine::Field(v, "roadmapSettings", roadmapSettings);
}

RoadmapStroke* Roadmap::CurrentStroke() const {
    // Covers the empty tree too, where the row id is 0 and StrokeCount() is also 0.
    if (currentStrokeId < 0 || currentStrokeId >= StrokeCount()) {
        return nullptr;
    }
    return roadStrokes[static_cast<size_t>(currentStrokeId)].Get();
}

RoadmapElement* Roadmap::CurrentRoadmapElement() const {
    RoadmapStroke* stroke = CurrentStroke();
    // The index is checked against this row's own width, since rows differ in width and both
    // position fields are public.
    if (!stroke || targetWayIndex < 0 ||
        targetWayIndex >= static_cast<int>(stroke->strokeElements.size())) {
        return nullptr;
    }
    return stroke->strokeElements[static_cast<size_t>(targetWayIndex)].Get();
}

const std::vector<RoadDirection>& Roadmap::currentRoad() const {
    // Static, so the returned reference stays valid when there is no walk at all. Right after a
    // completed walk the last entry is the fresh empty one, so the result is empty although the
    // finished walk is still in roadWays.
    static const std::vector<RoadDirection> kNone;
    return roadWays.empty() ? kNone : roadWays.back();
}

void Roadmap::ResetPosition() {
    targetWayIndex = 0;
    currentStrokeId = 0;
}

void Roadmap::ClearProgress() {
    ResetPosition();
    roadWays.clear();
    const engine::Vec4 clear(0.0f);
    for (const auto& stroke : roadStrokes) {
        if (!stroke) {
            continue;
        }
        for (const auto& element : stroke->strokeElements) {
            if (element) {
                // Immediate fills also kill the tweens still running on the branches, so an
                // unfinished animation cannot refill what was just cleared.
                element->RightFill(0.0f, true, clear);
                element->LeftFill(0.0f, true, clear);
            }
        }
    }
}

void Roadmap::MakeRoad(int amountOfStrokes) {
    for (const auto& stroke : roadStrokes) {
        if (stroke) {
            // Hidden now, gone at the end of the frame: the old rows never draw beside the new.
            stroke->gameObject()->SetActive(false);
            world()->Destroy(*stroke->gameObject());
        }
    }
    roadStrokes.clear();
    // The row list is already empty here, so this only resets the position and drops the recorded
    // walks.
    ClearProgress();

    int rows = amountOfStrokes;
    // Asking for 0 rows draws 1 and asking for 12 draws 10; both are logged as errors but still
    // give a usable count.
    if (rows < 1 || rows > kMaxStrokes) {
        rows = std::clamp(rows, 1, kMaxStrokes);
        engine::Log::Error("Roadmap on '{0}': {1} rows asked for; drawing {2}",
                           gameObject()->name(), amountOfStrokes, rows);
    }
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    // Without a container the rows go directly under the roadmap's own transform.
    engine::Transform* container = strokeContainer ? strokeContainer.Get() : transform();
    if (!strokeTemplate || !assets) {
        engine::Log::Error("Roadmap on '{0}': no row template to draw the tree with",
                           gameObject()->name());
        return;
    }
    for (int id = 0; id < rows; ++id) {
        engine::GameObject* made = assets->Instantiate(*strokeTemplate, *world(), container);
        auto* stroke = made ? made->GetComponent<RoadmapStroke>() : nullptr;
        if (!stroke || !stroke->Initialize(id, roadmapSettings.Get(), id == rows - 1)) {
            if (made && !stroke) {
                engine::Log::Error("Roadmap: the row template '{0}' has no RoadmapStroke",
                                   strokeTemplate->name());
            }
            if (made) {
                made->SetActive(false);
                world()->Destroy(*made);
            }
            // The tree is all or nothing: one failed row takes the rows built before it along, so
            // StrokeCount() is 0 afterwards and no walk can end early on a tree with too few rows.
            for (const auto& built : roadStrokes) {
                built->gameObject()->SetActive(false);
                world()->Destroy(*built->gameObject());
            }
            roadStrokes.clear();
            return;
        }
        made->transform().SetAsFirstSibling();
        roadStrokes.emplace_back(stroke);
    }
    // Stops one row short, so the forks of the last row get no links from here, and Fill takes a
    // missing link as the end of the road. Neighbours share a target: forks 0 and 1 of row 1 both
    // link to fork 1 of row 2, one as its right and the other as its left.
    for (size_t k = 0; k + 1 < roadStrokes.size(); ++k) {
        const auto& row = roadStrokes[k]->strokeElements;
        const auto& next = roadStrokes[k + 1]->strokeElements;
        for (size_t j = 0; j < row.size() && j + 1 < next.size(); ++j) {
            row[j]->leftConnectedElement = next[j];
            row[j]->rightConnectedElement = next[j + 1];
        }
    }
    // Laid out now rather than in the next late tick, so the new tree never draws unplaced.
    for (RowLayout* layout : container->gameObject()->GetComponentsInChildren<RowLayout>(true)) {
        layout->Arrange();
    }
}

bool Roadmap::InitializeEpicGenes(const std::vector<RoadEpicGene>& epicGenes) {
    if (roadStrokes.empty()) {
        return false;
    }
    const auto& last = roadStrokes.back()->strokeElements;
    const size_t forks = last.size();
    if (epicGenes.size() < forks + 1) {
        engine::Log::Error(
            "Not enought epic ingredient datas ({0}/{1}). Please add more epic ingredient datas.",
            epicGenes.size(), forks + 1);
        return false;
    }
    // Each fork shows the gene on its left, and only the last fork also shows one on its right, so
    // no circle is given two. With 3 forks and 4 genes, forks 0, 1 and 2 take genes 0, 1 and 2 on
    // the left and fork 2 takes gene 3 on the right. The null given to the others hides their
    // right picture. Genes beyond forks + 1 are ignored.
    for (size_t j = 0; j < forks; ++j) {
        RoadmapElement* element = last[j].Get();
        if (!element) {
            continue;
        }
        element->SetEpicGene(true, &epicGenes[j]);
        element->SetEpicGene(false, j + 1 == forks ? &epicGenes[j + 1] : nullptr);
    }
    return true;
}

void Roadmap::UpdateRoadmapProgressColor(const std::vector<RoadDirection>& directions,
                                         const engine::Vec4& color, bool clearPreviousProgress,
                                         bool sendGlobalEvents) {
    if (clearPreviousProgress) {
        ClearProgress();
    } else {
        ResetPosition();
    }
    // The whole list is recorded up front, so the turns below pass addToActiveRoad as false;
    // otherwise each would be recorded twice.
    roadWays.push_back(directions);
    for (RoadDirection direction : directions) {
        UpdateRoadmapProgressColor(direction, color, false, true, sendGlobalEvents);
    }
}

void Roadmap::UpdateRoadmapProgressColor(RoadDirection direction, const engine::Vec4& progressColor,
                                         bool addToActiveRoad, bool immediate,
                                         bool sendGlobalEvents) {
    // Makes sure that roadWays.back() exists for the push further down.
    if (roadWays.empty()) {
        roadWays.emplace_back();
    }
    RoadmapElement* element = CurrentRoadmapElement();
    // Nothing is filled and the position stays where it was when there is no fork to walk from.
    if (!element) {
        engine::Log::Error("Roadmap on '{0}': no fork at row {1}, way {2} to walk",
                           gameObject()->name(), currentStrokeId, targetWayIndex);
        return;
    }
    if (direction == RoadDirection::Left) {
        element->LeftFill(1.0f, immediate, progressColor);
    } else {
        element->RightFill(1.0f, immediate, progressColor);
        // Fork j links to forks j and j + 1 of the next row, so a right turn adds one and a left
        // turn keeps the index. In a tree of 3 rows, Right, Left, Right passes forks 0, 1 and 1
        // and ends at circle 2.
        ++targetWayIndex;
    }
    ++currentStrokeId;
    if (addToActiveRoad) {
        roadWays.back().push_back(direction);
    }
    if (currentStrokeId == StrokeCount()) {
        // Opens an empty entry, so turns added after this one belong to a new walk.
        roadWays.emplace_back();
        // The end circle is saved before the reset wipes it, and the reset comes before the event,
        // so a handler that starts another walk or rebuilds the tree finds the position at the
        // root.
        const int way = targetWayIndex;
        ResetPosition();
        if (sendGlobalEvents) {
            OnRoadCompleted.Invoke(way);
        }
    }
}

}  // namespace splice
