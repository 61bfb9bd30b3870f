#include "game/UI/TemplateScreen.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace splice {

void TemplateScreen::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "group", group);
}

engine::CanvasGroup& TemplateScreen::Group() {
    if (engine::CanvasGroup* authored = group.Get()) {
        return *authored;
    }
    engine::CanvasGroup* own = GetComponent<engine::CanvasGroup>();
    if (!own) {
        own = gameObject()->AddComponent<engine::CanvasGroup>();
    }
    group = own;
    return *own;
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

void TemplateScreen::OnEndHide() {
    Group().alpha = 0.0f;
    gameObject()->SetActive(false);
}

void TemplateScreen::Fade(float alpha, void (TemplateScreen::*onEnd)()) {
    engine::TweenManager* tweens = engine::TweenManager::Of(*world());
    if (!tweens) {
        // No tween player: jump to the end so the screen is never left half shown.
        Group().alpha = alpha;
        (this->*onEnd)();
        return;
    }
    engine::CanvasGroup& fading = Group();
    engine::Ref<engine::CanvasGroup> target(&fading);
    engine::Ref<TemplateScreen> self(this);
    tweener = tweens->To<float>([target] { return target ? target->alpha : 0.0f; },
                                [target](const float& value) {
                                    if (target) {
                                        target->alpha = value;
                                    }
                                },
                                alpha, kFadeDuration);
    tweener.SetTarget(fading).OnComplete([self, onEnd] {
        if (TemplateScreen* screen = self.Get()) {
            (screen->*onEnd)();
        }
    });
}

}  // namespace splice
