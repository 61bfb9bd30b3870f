#pragma once

#include "engine/events/Event.hpp"

namespace engine {

// An interface callback list: an Event with the listener vocabulary of interface code.
// Listeners may add or remove listeners (themselves included) while it is being raised.
template <typename... Args>
class UiEvent : public Event<Args...> {
public:
    using typename Event<Args...>::Handler;

    SubscriptionId AddListener(Handler handler) { return this->Subscribe(std::move(handler)); }
    void RemoveListener(SubscriptionId id) { this->Unsubscribe(id); }
    void RemoveAllListeners() { this->Clear(); }
};

}  // namespace engine
