#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/UI/RoadWidgetElement.hpp"
#include "game/UI/TemplateScreen.hpp"
#include "game/data/RoadSegmentType.hpp"

namespace engine {
class RectTransform;
class Template;
}  // namespace engine

namespace splice {

// One icon of the road elements widget. CONTRACT HEADER: the owner of the laboratory screen
// fills in the rest; these operations keep their signatures.
class ElementOnRoadWidget : public engine::Component {
public:
    splice::RoadSegmentType RoadSegmentType = splice::RoadSegmentType::None;

    void Initialize(const RoadWidgetElement& widgetElement) { (void)widgetElement; }
    void Complete() {}
    void NoComplete() {}
};

// Lists the kinds of course segments of the level. CONTRACT HEADER, as above.
class LevelRoadElementsWidget : public TemplateScreen {
public:
    engine::RectTransform* ElementsPanel() const { return nullptr; }
    engine::Template* ElementTemplate() const { return nullptr; }
};

// Shows the player's level number. CONTRACT HEADER, as above.
class LevelCounterDisplay : public engine::Component {};

}  // namespace splice
