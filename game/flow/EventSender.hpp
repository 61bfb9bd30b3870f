#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "game/flow/IEventListener.hpp"

namespace splice {

// The game's event bus: a list of listeners, dispatched to by interface type.
//
//   EventSender::Global().Execute<ILevelRun>([&](ILevelRun& l) { l.OnRunLevel(level); });
//
// Listeners are held by plain pointer, so a listener must unregister before it is destroyed;
// components do this by registering in OnEnable and unregistering in OnDisable, which
// EnabledEventListener does for them.
//
// Dispatch walks the list by index and reads its length afresh at every step: a listener
// registered during a dispatch is reached in that same dispatch. A listener unregistered during
// a dispatch is not called afterwards in it, and the listeners after it are still reached (its
// slot is emptied and the list is compacted when the outermost dispatch ends).
class EventSender {
public:
    template <typename T>
    using ExecuteCallback = std::function<void(T&)>;

    EventSender() = default;
    EventSender(const EventSender&) = delete;
    EventSender& operator=(const EventSender&) = delete;

    // The one instance the game uses; made on first use, lives until the process ends.
    static EventSender& Global();

    // Appends the listener unless it is already registered. Null is ignored.
    void Register(IEventListener* eventListener);
    // Removes the listener if present.
    void Unregister(IEventListener* eventListener);

    // Calls `callback(listener)` (as a T&) for every registered listener that implements T, in
    // registration order. `callback` is any callable taking a T&, for example an
    // ExecuteCallback<T>.
    template <typename T, typename Callback>
    void Execute(Callback&& callback) {
        DispatchScope scope(*this);
        for (size_t i = 0; i < listeners.size(); ++i) {
            if (T* target = dynamic_cast<T*>(listeners[i])) {
                callback(*target);
            }
        }
    }

    // Forgets every listener.
    void Dispose();

    bool IsRegistered(const IEventListener* eventListener) const;
    // The number of registered listeners.
    size_t Count() const;

private:
    class DispatchScope {
    public:
        explicit DispatchScope(EventSender& sender) : sender_(sender) { ++sender_.dispatching_; }
        ~DispatchScope() { sender_.EndDispatch(); }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        EventSender& sender_;
    };

    void EndDispatch();

    std::vector<IEventListener*> listeners;  // emptied slots are null during a dispatch
    int dispatching_ = 0;
    bool hasEmptySlots_ = false;
};

}  // namespace splice
