/*
 * Calls LevelEndMusic, which comes from the win screen's header, before the standard show, so the
 * music switches on an immediate show too.
 */
#include "game/UI/LoseRunnerScreen.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/ui/Button.hpp"
#include "game/UI/WinRunnerScreen.hpp"

namespace splice {

void LoseRunnerScreen::VisitFields(engine::FieldVisitor& visitor) {
    TemplateScreen::VisitFields(visitor);
    engine::Field(visitor, "retryButton", retryButton);
}

void LoseRunnerScreen::Show(bool immediately) {
    LevelEndMusic();
    TemplateScreen::Show(immediately);
}

}  // namespace splice
