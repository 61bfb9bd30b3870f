/*
 * Ties the buttons' own show and hide to the two ends of the screen's fade, and raises the loading
 * cover before its fade begins.
 */
#include "game/UI/LaboratoryScreen.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Transform.hpp"
#include "game/laboratory/ButtonPlayLaboratory.hpp"

namespace splice {

void LaboratoryScreen::VisitFields(engine::FieldVisitor& visitor) {
    TemplateScreen::VisitFields(visitor);
    engine::Field(visitor, "buttonPlay", buttonPlay);
    engine::Field(visitor, "resetButton", resetButton);
}

void LaboratoryScreen::Show(bool immediately) {
    if (ButtonPlayLaboratory* play = buttonPlay.Get()) {
        play->Show();
    }
    if (ButtonResetLaboratory* reset = resetButton.Get()) {
        reset->Show();
    }
    TemplateScreen::Show(immediately);
}

// The buttons are hidden here rather than when hiding starts, so they stay in place while the
// screen fades out.
void LaboratoryScreen::OnEndHide() {
    TemplateScreen::OnEndHide();
    if (ButtonPlayLaboratory* play = buttonPlay.Get()) {
        play->Hide();
    }
    if (ButtonResetLaboratory* reset = resetButton.Get()) {
        reset->Hide();
    }
}

void LoadingScreen::Show(bool immediately) {
    // Repeated on each show, since siblings may have been added or reordered since the last one.
    transform()->SetAsLastSibling();
    TemplateScreen::Show(immediately);
}

}  // namespace splice
