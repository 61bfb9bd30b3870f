/*
 * Shows and hides the no-connection pop-up and ties the game's time scale to it. Show and
 * HideWidget both begin by stopping the routine and the tween of the call before, so the last call
 * decides the outcome. Both fades go through FadeTo, whose end callback either pauses the game or
 * deactivates the object. The flag hiding_ marks the time between the start of a fade-out and its
 * end.
 */
#include "game/UI/PopupMessage.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/UI/GroupFade.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

void PopupMessage::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "group", group);
    engine::Field(visitor, "panelNoConnect", panelNoConnect);
    engine::Field(visitor, "panelNoConnectOld", panelNoConnectOld);
    engine::Field(visitor, "buttonOk", buttonOk);
    engine::Field(visitor, "buttonCloseOld", buttonCloseOld);
}

void PopupMessage::Awake() {
    if (engine::Button* close = buttonCloseOld.Get()) {
        engine::Ref<PopupMessage> self(this);
        // The pop-up is looked up at click time, so a click that comes after it has gone does
        // nothing.
        closeOldSubscription_ = close->onClick.AddListener([self] {
            if (PopupMessage* popup = self.Get()) {
                popup->HideWidget(false);
            }
        });
    }
}

void PopupMessage::OnDestroy() {
    if (engine::Button* close = buttonCloseOld.Get()) {
        close->onClick.RemoveListener(closeOldSubscription_);
    }
}

engine::CanvasGroup& PopupMessage::Group() {
    return FadedGroupOf(*this, group);
}

// During a fade-out the object is still active, so hiding_ is what makes this false.
bool PopupMessage::IsShowing() const {
    return gameObject()->activeSelf() && !hiding_;
}

void PopupMessage::Show(bool immediately) {
    StopRoutine(routine);
    tweener.Kill();
    // The killed fade-out can no longer clear this flag itself, and IsShowing would stay false
    // without the reset.
    hiding_ = false;
    transform()->SetAsLastSibling();
    gameObject()->SetActive(true);
    // Read on each Show, so a changed switch takes effect the next time the pop-up appears.
    const bool newPanel = Orvel::gameConfig().widgetInternetConnection != 0;
    if (panelNoConnect) {
        panelNoConnect->SetActive(newPanel);
    }
    if (panelNoConnectOld) {
        panelNoConnectOld->SetActive(!newPanel);
    }
    if (immediately) {
        Group().alpha = 1.0f;
        return;
    }
    // The fade starts from clear even when it cuts off a fade-out, say at alpha 0.6.
    Group().alpha = 0.0f;
    FadeTo(1.0f, kFadeInDuration, /*pauseAtEnd=*/true);
}

void PopupMessage::Show(std::string_view message) {
    (void)message;  // the panels carry their own text
    Show(false);
    // Show has activated this object, but an inactive parent can still keep it out of the
    // hierarchy; no routine is started then.
    if (gameObject()->activeInHierarchy()) {
        routine = StartRoutine(MessageDelay());
    }
}

engine::Routine PopupMessage::MessageDelay() {
    co_await engine::Wait::SecondsRealtime{kMessageSeconds};
}

void PopupMessage::HideWidget(bool immediately) {
    world()->time().SetTimeScale(1.0f);
    StopRoutine(routine);
    tweener.Kill();
    // Under an inactive parent nothing of a fade could be seen, so the pop-up closes at once.
    if (immediately || !gameObject()->activeInHierarchy()) {
        hiding_ = false;
        Group().alpha = 0.0f;
        gameObject()->SetActive(false);
        return;
    }
    hiding_ = true;
    FadeTo(0.0f, kFadeOutDuration, /*pauseAtEnd=*/false);
}

void PopupMessage::FadeTo(float alpha, float duration, bool pauseAtEnd) {
    engine::CanvasGroup& fading = Group();
    engine::Ref<PopupMessage> self(this);
    auto end = [self, alpha, pauseAtEnd] {
        PopupMessage* popup = self.Get();
        if (!popup) {
            return;
        }
        // Lands on the exact end value before the game is paused or the object goes inactive.
        popup->Group().alpha = alpha;
        if (pauseAtEnd) {
            popup->world()->time().SetTimeScale(0.0f);
        } else {
            popup->hiding_ = false;
            popup->gameObject()->SetActive(false);
        }
    };
    // Unscaled: a pop-up shown again while the game is paused must still fade in.
    tweener = FadeGroup(*world(), fading, alpha, duration, end, /*unscaledTime=*/true);
}

}  // namespace splice
