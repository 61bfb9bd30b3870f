#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"
#include "game/UI/IScreenElement.hpp"

namespace engine {
class CanvasGroup;
}

namespace splice {

// The standard screen: shows by activating and fading its canvas group in, hides by fading it
// out and deactivating. A new Show or Hide kills the running fade, so the last call wins and
// the killed fade's end hook never runs. Screens with extra steps derive from it.
class TemplateScreen : public engine::Component, public virtual IScreenElement {
public:
    static constexpr float kFadeDuration = 0.3f;

    // The group whose alpha fades the screen; the one on this object when not authored.
    engine::Ref<engine::CanvasGroup> group;
    engine::Tween tweener;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void Show(bool immediately) override;
    void Hide(bool immediately) override;
    virtual void OnEndShow() {}
    virtual void OnEndHide();

protected:
    engine::CanvasGroup& Group();

private:
    void Fade(float alpha, void (TemplateScreen::*onEnd)());
};

}  // namespace splice
