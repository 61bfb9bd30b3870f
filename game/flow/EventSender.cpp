/*
 * Keeps the listener list behind the event bus and decides when a slot may really be removed.
 * Outside a dispatch the list changes at once; while dispatching_ is above zero, removals only
 * empty slots and set hasEmptySlots_, and EndDispatch() compacts later.
 */
#include "game/flow/EventSender.hpp"

#include <algorithm>

namespace splice {

EventSender& EventSender::Global() {
    // Never destroyed: listeners may still unregister while static objects are torn down.
    static EventSender* const global = new EventSender();
    return *global;
}

void EventSender::Register(IEventListener* eventListener) {
    if (eventListener && !IsRegistered(eventListener)) {
        listeners.push_back(eventListener);
    }
}

void EventSender::Unregister(IEventListener* eventListener) {
    if (!eventListener) {
        return;
    }
    auto it = std::find(listeners.begin(), listeners.end(), eventListener);
    if (it == listeners.end()) {
        return;
    }
    // Erasing here would shift later listeners under the running index loop: removing index 1
    // while i is 1 moves index 2 into its place, and the next step would skip it.
    if (dispatching_ > 0) {
        *it = nullptr;
        hasEmptySlots_ = true;
    } else {
        listeners.erase(it);
    }
}

void EventSender::Dispose() {
    if (dispatching_ > 0) {
        std::fill(listeners.begin(), listeners.end(), nullptr);
        hasEmptySlots_ = !listeners.empty();
    } else {
        listeners.clear();
    }
}

bool EventSender::IsRegistered(const IEventListener* eventListener) const {
    // Emptied slots are null, so without this test a null argument could be found in the list.
    return eventListener &&
           std::find(listeners.begin(), listeners.end(), eventListener) != listeners.end();
}

size_t EventSender::Count() const {
    return static_cast<size_t>(std::count_if(listeners.begin(), listeners.end(),
                                             [](const IEventListener* l) { return l != nullptr; }));
}

void EventSender::EndDispatch() {
    // Nested dispatches share the counter: going from 2 to 1 must not compact, because the outer
    // loop still holds an index.
    if (--dispatching_ == 0 && hasEmptySlots_) {
        std::erase(listeners, nullptr);
        hasEmptySlots_ = false;
    }
}

}  // namespace splice
