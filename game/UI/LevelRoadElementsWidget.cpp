/*
 * Overrides the standard show so that a remote switch decides on activation, while the alpha is
 * handled the same way in both cases.
 */
#include "game/UI/LevelRoadElementsWidget.hpp"

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/GroupFade.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

void LevelRoadElementsWidget::VisitFields(engine::FieldVisitor& visitor) {
    TemplateScreen::VisitFields(visitor);
    engine::Field(visitor, "elementTemplate", elementTemplate);
    engine::Field(visitor, "elementsPanel", elementsPanel);
}

void LevelRoadElementsWidget::Show(bool immediately) {
    // A fade still running would go on overwriting the alpha set below.
    tweener.Kill();
    if (Orvel::gameConfig().roadElementsWidgetEnabled > 0) {
        gameObject()->SetActive(true);
    }
    if (immediately) {
        Group().alpha = 1.0f;
        // This path ends without calling OnEndShow; only the fade does that.
        return;
    }
    // The callback may run after the widget is destroyed, so it holds a Ref instead of this.
    engine::Ref<LevelRoadElementsWidget> self(this);
    tweener = FadeGroup(*world(), Group(), 1.0f, kFadeDuration, [self] {
        if (LevelRoadElementsWidget* widget = self.Get()) {
            widget->OnEndShow();
        }
    });
}

}  // namespace splice
