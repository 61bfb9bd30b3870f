/*
 * Polls the network while enabled and shows or hides a message pop-up to match. OnEnable() finds
 * the pop-up, listens to its OK button and starts CheckLoop(); OnDisable() undoes both. The loop
 * waits in game time, which the pop-up pauses, so the OK button makes its own check to let the
 * player continue.
 */
#include "game/UI/ConnectionCheker.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/DeviceServices.hpp"
#include "engine/ui/Button.hpp"
#include "game/UI/PopupMessage.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

void ConnectionCheker::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "KEY_MESSAGE_NO_INTERNET_CONNECTION",
                  KEY_MESSAGE_NO_INTERNET_CONNECTION);
    engine::Field(visitor, "popupMessage", popupMessage);
}

// Uses the pop-up set by content, or else looks it up through UIScreens and keeps it. The result
// can be null, so callers test it.
PopupMessage* ConnectionCheker::FindPopup() {
    if (!popupMessage) {
        if (UIScreens* screens = UIScreens::Instance()) {
            popupMessage = screens->GetElement<PopupMessage>();
        }
    }
    return popupMessage.Get();
}

void ConnectionCheker::OnEnable() {
    if (Orvel::gameConfig().widgetInternetConnection == 0) {
        gameObject()->SetActive(false);
        return;
    }
    PopupMessage* popup = FindPopup();
    if (!popup) {
        engine::Log::Error("ConnectionCheker: there is no PopupMessage to show");
        return;
    }
    // Id 0 means not subscribed, which keeps a second listener from being added.
    if (engine::Button* ok = popup->ButtonOk(); ok && okSubscription_ == 0) {
        // The button may outlive this component, so the listener holds a reference that it checks,
        // not a bare `this`.
        engine::Ref<ConnectionCheker> self(this);
        okSubscription_ = ok->onClick.AddListener([self] {
            if (ConnectionCheker* checker = self.Get()) {
                checker->OkButton();
            }
        });
    }
    checkRoutine = StartRoutine(CheckLoop());
}

void ConnectionCheker::OnDisable() {
    StopRoutine(checkRoutine);
    // Reads the stored reference directly, so shutting down never starts a new lookup.
    if (PopupMessage* popup = popupMessage.Get()) {
        if (engine::Button* ok = popup->ButtonOk()) {
            ok->onClick.RemoveListener(okSubscription_);
        }
    }
    okSubscription_ = 0;
}

engine::Routine ConnectionCheker::CheckLoop() {
    for (;;) {
        // Checks before the first wait, so a lost connection shows without a full interval's
        // delay.
        Check();
        // Game time: while the pop-up has paused the game this wait does not advance.
        co_await engine::Wait::Seconds{kCheckInterval};
    }
}

void ConnectionCheker::Check() {
    PopupMessage* popup = FindPopup();
    if (!popup) {
        return;
    }
    const bool online = engine::DeviceServices::Get().IsNetworkReachable();
    // Acts only when the pop-up disagrees with the network state, so an open pop-up is not shown
    // again on each pass.
    if (online && popup->IsShowing()) {
        HideWidget();
    } else if (!online && !popup->IsShowing()) {
        popup->Show(KEY_MESSAGE_NO_INTERNET_CONNECTION);
    }
}

void ConnectionCheker::HideWidget() {
    if (PopupMessage* popup = FindPopup()) {
        popup->HideWidget(true);
    }
}

// While still offline this does nothing and the pop-up stays open.
void ConnectionCheker::OkButton() {
    if (engine::DeviceServices::Get().IsNetworkReachable()) {
        HideWidget();
    }
}

}  // namespace splice
