/*
 * Relays the clicks of two tab buttons as the widget's own events and hands both buttons to the
 * select panel once. Awake subscribes and OnDestroy unsubscribes with the stored ids, because the
 * listeners capture this widget. Panel setup is reached from Awake or from the accessor, whichever
 * comes first, and a flag turns later calls into no-ops.
 */
#include "game/UI/IngredientsSwitchWidget.hpp"

#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/laboratory/IngredientSelectPanel.hpp"

namespace splice {

void IngredientsSwitchWidget::VisitFields(engine::FieldVisitor& visitor) {
    TemplateScreen::VisitFields(visitor);
    engine::Field(visitor, "commonButton", commonButton);
    engine::Field(visitor, "epicButton", epicButton);
    engine::Field(visitor, "selectionImage", selectionImage);
    engine::Field(visitor, "epicSelectionImage", epicSelectionImage);
    engine::Field(visitor, "ingredientSelectPanel", ingredientSelectPanel);
    engine::Field(visitor, "commonButtonTMP", commonButtonTMP);
    engine::Field(visitor, "epicButtonTMP", epicButtonTMP);
    engine::Field(visitor, "unselectedColor", unselectedColor);
    engine::Field(visitor, "commonSelectedColor", commonSelectedColor);
    engine::Field(visitor, "epicSelectedColor", epicSelectedColor);
}

void IngredientsSwitchWidget::Awake() {
    if (engine::Button* button = commonButton.Get()) {
        commonClickId_ = button->onClick.AddListener([this] { OnCommonButtonClicked.Invoke(); });
    }
    if (engine::Button* button = epicButton.Get()) {
        epicClickId_ = button->onClick.AddListener([this] { OnEpicButtonClicked.Invoke(); });
    }
    InitializeSelectPanel();
}

void IngredientsSwitchWidget::OnDestroy() {
    // The button is looked up again, as its reference may have become empty since Awake; then
    // there is nothing to unsubscribe from.
    if (engine::Button* button = commonButton.Get()) {
        button->onClick.RemoveListener(commonClickId_);
    }
    if (engine::Button* button = epicButton.Get()) {
        button->onClick.RemoveListener(epicClickId_);
    }
}

void IngredientsSwitchWidget::InitializeSelectPanel() {
    splice::IngredientSelectPanel* panel = ingredientSelectPanel.Get();
    // A missing panel leaves the flag false, so setup is tried again on the next call, once the
    // reference may have been set.
    if (selectPanelInitialized || !panel) {
        return;
    }
    std::vector<engine::RectTransform*> selectable;
    for (engine::Button* button : {commonButton.Get(), epicButton.Get()}) {
        // A button that is missing or has no RectTransform is left out, which shifts the indices:
        // with both present common is 0 and epic is 1, but without common epic becomes 0.
        if (engine::RectTransform* rect =
                button ? button->GetComponent<engine::RectTransform>() : nullptr) {
            selectable.push_back(rect);
        }
    }
    panel->InitializeSelectableObjects(selectable);
    selectPanelInitialized = true;
}

splice::IngredientSelectPanel* IngredientsSwitchWidget::IngredientSelectPanel() {
    // Lets a caller use the panel before this widget's Awake has run. The result is still null
    // when no panel is set.
    InitializeSelectPanel();
    return ingredientSelectPanel.Get();
}

void IngredientsSwitchWidget::SetSwitcherInteract(bool interactState) {
    for (engine::Button* button : {commonButton.Get(), epicButton.Get()}) {
        if (button) {
            button->SetInteractable(interactState);
        }
    }
}

}  // namespace splice
