#include "game/progression/RoadmapStroke.hpp"

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/progression/RoadmapSettingsData.hpp"

namespace splice {

void RoadmapStroke::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "strokeElements", strokeElements);
    engine::Field(v, "lastStrokeElements", lastStrokeElements);
}

bool RoadmapStroke::Initialize(int id, RoadmapSettingsData* settings, bool isLastStroke) {
    strokeElements.clear();
    lastStrokeElements.clear();
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    engine::Template* fork = settings ? settings->elementTemplate.Get() : nullptr;
    if (!fork || !assets) {
        engine::Log::Error("RoadmapStroke on '{0}': no roadmap settings with a fork template",
                           gameObject()->name());
        return false;
    }
    for (int index = 0; index <= id; ++index) {
        engine::GameObject* made = assets->Instantiate(*fork, *world(), transform());
        auto* element = made ? made->GetComponent<RoadmapElement>() : nullptr;
        if (!element) {
            engine::Log::Error("RoadmapStroke: the fork template '{0}' has no RoadmapElement",
                               fork->name());
            if (made) {
                world()->DestroyImmediate(*made);
            }
            strokeElements.clear();
            return false;
        }
        element->Initialize(settings, isLastStroke);
        if (isLastStroke) {
            element->ColorTopCircles(settings->circleEpicColor);
            element->SetTopRightCircleShown(index == id);
            lastStrokeElements.emplace_back(element);
        }
        if (id == 0) {
            element->FillBottomCircle(1.0f, true, engine::Vec4(0.0f));
        }
        strokeElements.emplace_back(element);
    }
    if (isLastStroke) {
        for (size_t j = 0; j + 1 < strokeElements.size(); ++j) {
            strokeElements[j]->newTopRightCircle = strokeElements[j + 1];
        }
    }
    return true;
}

}  // namespace splice
