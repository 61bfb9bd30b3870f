#pragma once

#include "engine/core/Object.hpp"
#include "game/UI/TemplateScreen.hpp"

namespace splice {

class ButtonPlayLaboratory;
class ButtonResetLaboratory;

// The laboratory's screen with its play and reset buttons, part of the LABORATORY_SCREEN
// composition. Showing it first runs both buttons' own Show (the 3D play look, the reset
// button's parts); the end of its hide also calls their Hide. Otherwise the standard fade.
class LaboratoryScreen : public TemplateScreen {
public:
    ButtonPlayLaboratory* ButtonPlay() const { return buttonPlay.Get(); }
    ButtonResetLaboratory* UndoButton() const { return resetButton.Get(); }

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Show(bool immediately) override;
    void OnEndHide() override;

protected:
    engine::Ref<ButtonPlayLaboratory> buttonPlay;
    engine::Ref<ButtonResetLaboratory> resetButton;
};

// The cover shown while a level loads: showing it first moves it in front of its siblings,
// so it covers everything; otherwise the standard fade.
class LoadingScreen : public TemplateScreen {
public:
    void Show(bool immediately) override;
};

}  // namespace splice
