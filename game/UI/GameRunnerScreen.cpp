/*
 * Prepares the race screen's start word before the fade and writes progress into the bar, skipping
 * widgets that are not set.
 */
#include "game/UI/GameRunnerScreen.hpp"

#include <algorithm>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace splice {

void GameRunnerScreen::VisitFields(engine::FieldVisitor& visitor) {
    TemplateScreen::VisitFields(visitor);
    engine::Field(visitor, "counterTMP", counterTMP);
    engine::Field(visitor, "goTMP", goTMP);
    engine::Field(visitor, "progressImage", progressImage);
}

void GameRunnerScreen::Show(bool immediately) {
    if (engine::Text* go = goTMP.Get()) {
        // Only the alpha is cleared, so the label keeps its tint, and whatever shows the word must
        // raise the alpha again.
        go->color.w = 0.0f;
    }
    TemplateScreen::Show(immediately);
}

void GameRunnerScreen::UpdateLevelProgress(float progressValue) {
    if (engine::Image* image = progressImage.Get()) {
        image->fillAmount = std::clamp(progressValue, 0.0f, 1.0f);
    }
}

}  // namespace splice
