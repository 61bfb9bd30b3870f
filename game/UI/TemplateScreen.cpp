/*
 * Shows and hides a screen by activating its object and fading its canvas group, with virtual
 * hooks for derived screens at the end of a fade.
 */
#include "game/UI/TemplateScreen.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/UI/GroupFade.hpp"

namespace splice {

void TemplateScreen::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "group", group);
}

engine::CanvasGroup& TemplateScreen::Group() {
    return FadedGroupOf(*this, group);
}

void TemplateScreen::Show(bool immediately) {
    tweener.Kill();
    gameObject()->SetActive(true);
    if (immediately) {
        Group().alpha = 1.0f;
    } else {
        Fade(1.0f, &TemplateScreen::OnEndShow);
    }
}

void TemplateScreen::Hide(bool immediately) {
    tweener.Kill();
    if (immediately) {
        OnEndHide();
    } else {
        Fade(0.0f, &TemplateScreen::OnEndHide);
    }
}

// Both the immediate and the faded Hide end here, so an override has to call this version or
// deactivate the object itself.
void TemplateScreen::OnEndHide() {
    Group().alpha = 0.0f;
    gameObject()->SetActive(false);
}

// Calling a virtual method through onEnd still reaches the derived class's override.
void TemplateScreen::Fade(float alpha, void (TemplateScreen::*onEnd)()) {
    engine::Ref<TemplateScreen> self(this);
    tweener = FadeGroup(*world(), Group(), alpha, kFadeDuration, [self, onEnd] {
        if (TemplateScreen* screen = self.Get()) {
            (screen->*onEnd)();
        }
    });
}

}  // namespace splice
