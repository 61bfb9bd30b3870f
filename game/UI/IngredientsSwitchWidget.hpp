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

// The laboratory's two-button switch between the common and the epic carousel. CONTRACT
// HEADER: the owner of the laboratory screen fills in the rest; these keep their signatures.
class IngredientsSwitchWidget : public TemplateScreen {
public:
    engine::Event<> OnCommonButtonClicked;
    engine::Event<> OnEpicButtonClicked;

    engine::Ref<engine::Text> commonButtonTMP;
    engine::Ref<engine::Text> epicButtonTMP;
    engine::Ref<engine::Image> epicSelectionImage;
    engine::Vec4 unselectedColor{0.6f, 0.6f, 0.6f, 1.0f};
    engine::Vec4 commonSelectedColor{1.0f};
    engine::Vec4 epicSelectedColor{1.0f};

    void SetSwitcherInteract(bool interactState) { (void)interactState; }
    // Initialises the panel with the two buttons first if that has not happened.
    splice::IngredientSelectPanel* IngredientSelectPanel() { return nullptr; }
};

}  // namespace splice
