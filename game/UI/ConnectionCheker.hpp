#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/events/Event.hpp"

namespace splice {

class PopupMessage;

// Shows the no-network pop-up when the network goes away and hides it when it is back.
//
// - When enabled with the remote switch `widgetInternetConnection` at 0 it deactivates itself.
//   Otherwise it finds the pop-up (authored, or through the screen manager), listens to its OK
//   button and checks at once and then every 10 s of game time. The pop-up pauses the game, so
//   while it shows the checks stop and only the OK button can close it.
// - Check: network and pop-up showing: hide it at once (which resumes the game); no network and
//   no pop-up: show it with the no-connection message.
// - OK: hides the pop-up at once when the network is back; otherwise nothing happens.
// - When disabled it stops checking and stops listening to the OK button.
class ConnectionCheker : public engine::Component {
public:
    static constexpr float kCheckInterval = 10.0f;

    std::string KEY_MESSAGE_NO_INTERNET_CONNECTION = "no_internet_connection_message";
    engine::RoutineHandle checkRoutine;
    engine::Ref<PopupMessage> popupMessage;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

    void Check();
    void HideWidget();
    void OkButton();

private:
    engine::Routine CheckLoop();
    PopupMessage* FindPopup();

    engine::SubscriptionId okSubscription_ = 0;
};

}  // namespace splice
