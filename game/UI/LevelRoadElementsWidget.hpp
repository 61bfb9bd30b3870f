#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Types.hpp"
#include "engine/tween/Tween.hpp"
#include "game/UI/RoadWidgetElement.hpp"
#include "game/UI/TemplateScreen.hpp"
#include "game/data/RoadSegmentType.hpp"

namespace engine {
class Image;
class RectTransform;
class Template;
class Text;
}  // namespace engine

namespace splice {

// One icon of the road elements widget: a segment kind's glyph on a round back.
// - Initialize: takes the kind and glyph, paints the not-complete colours and grows from
//   scale 0 to 1 over 0.3 s.
// - Complete: complete colours, a bounce to 1.1 (0.1 s) that settles at 0.85 (0.2 s), so a
//   ticked element stays slightly smaller.
// - NoComplete: not-complete colours, a bounce to 1.1 (0.1 s) back to 1 (0.3 s), whether or not
//   the element was ever completed.
// Each call kills the running scale tween first.
class ElementOnRoadWidget : public engine::Component {
public:
    engine::Ref<engine::Image> elementImage;
    engine::Ref<engine::Image> elementBackImage;
    engine::Vec4 roadSegmentCompleteColor{1.0f};
    engine::Vec4 roadSegmentNotCompleteColor{1.0f, 1.0f, 1.0f, 0.6f};
    engine::Vec4 roadSegmentCompleteBackColor{0.3f, 0.8f, 0.35f, 1.0f};
    engine::Vec4 roadSegmentNotCompleteBackColor{0.45f, 0.5f, 0.6f, 1.0f};
    splice::RoadSegmentType RoadSegmentType = splice::RoadSegmentType::None;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void OnDestroy() override;

    void Initialize(const RoadWidgetElement& widgetElement);
    void Complete();
    void NoComplete();

private:
    void Paint(const engine::Vec4& glyph, const engine::Vec4& back);
    void Bounce(float settleScale, float settleDuration);

    engine::Tween scaleTween_;
};

// Lists the kinds of course segments of the level, one ElementOnRoadWidget each, created by
// the laboratory under ElementsPanel() from ElementTemplate(). Shows with the standard fade,
// except that its object is activated only when the remote switch roadElementsWidgetEnabled
// is above 0 (the alpha is set or faded in either way, so with the switch off it stays
// invisible).
class LevelRoadElementsWidget : public TemplateScreen {
public:
    engine::Ref<engine::Template> elementTemplate;
    engine::Ref<engine::RectTransform> elementsPanel;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Show(bool immediately) override;

    engine::RectTransform* ElementsPanel() const { return elementsPanel.Get(); }
    engine::Template* ElementTemplate() const { return elementTemplate.Get(); }
};

// Shows the player's level number (PlayerData.level) as a plain integer in its label each
// time it is enabled. Without an authored label it takes the first Text below it; with none
// at all it logs an error and shows nothing.
class LevelCounterDisplay : public engine::Component {
public:
    engine::Ref<engine::Text> _levelNumberDisplay;

    LevelCounterDisplay() { receivesTicks_ = false; }
    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void OnEnable() override;
};

}  // namespace splice
