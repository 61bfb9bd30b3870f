#pragma once

#include "engine/core/Object.hpp"
#include "engine/events/Event.hpp"
#include "engine/math/Types.hpp"
#include "game/UI/TemplateScreen.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace splice {

class IngredientSelectPanel;

// The laboratory's two-tab switch between the common and the epic carousel. When it awakes,
// its buttons raise OnCommonButtonClicked / OnEpicButtonClicked and its select panel (the
// highlight stripe behind the tabs) is given the two buttons as its selectable objects; the
// IngredientSelectPanel() property does that first if it has not happened yet. The laboratory
// owns the switching itself: it colours the labels with the colours below, moves the panel
// and fades `epicSelectionImage` (the stripe's epic tint). Standard fade.
class IngredientsSwitchWidget : public TemplateScreen {
public:
    engine::Event<> OnCommonButtonClicked;
    engine::Event<> OnEpicButtonClicked;

    engine::Ref<engine::Button> commonButton;
    engine::Ref<engine::Button> epicButton;
    engine::Ref<engine::Image> selectionImage;
    engine::Ref<engine::Image> epicSelectionImage;
    engine::Ref<splice::IngredientSelectPanel> ingredientSelectPanel;
    engine::Ref<engine::Text> commonButtonTMP;
    engine::Ref<engine::Text> epicButtonTMP;
    engine::Vec4 unselectedColor{0.6f, 0.6f, 0.6f, 1.0f};
    engine::Vec4 commonSelectedColor{1.0f};
    engine::Vec4 epicSelectedColor{1.0f};
    bool selectPanelInitialized = false;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void OnDestroy() override;

    // Both buttons' interactable state.
    void SetSwitcherInteract(bool interactState);
    // Initialises the panel with the two buttons first if that has not happened.
    splice::IngredientSelectPanel* IngredientSelectPanel();

private:
    void InitializeSelectPanel();

    engine::SubscriptionId commonClickId_ = 0;
    engine::SubscriptionId epicClickId_ = 0;
};

}  // namespace splice
