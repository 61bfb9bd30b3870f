#pragma once

#include "engine/core/Object.hpp"
#include "game/UI/TemplateScreen.hpp"

namespace splice {

class ButtonPlayLaboratory;
class ButtonResetLaboratory;

// The laboratory's screen with its play and reset buttons. CONTRACT HEADER: the owner of the
// laboratory screen fills in the rest; these operations keep their signatures.
class LaboratoryScreen : public TemplateScreen {
public:
    ButtonPlayLaboratory* ButtonPlay() const { return buttonPlay.Get(); }
    ButtonResetLaboratory* UndoButton() const { return resetButton.Get(); }

protected:
    engine::Ref<ButtonPlayLaboratory> buttonPlay;
    engine::Ref<ButtonResetLaboratory> resetButton;
};

// The cover shown while a level loads. CONTRACT HEADER, as above.
class LoadingScreen : public TemplateScreen {};

}  // namespace splice
