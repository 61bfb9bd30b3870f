#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.hpp"
#include "engine/events/Event.hpp"

namespace engine {

// One handler subscribed to an event, undone by Reset() or when the Subscription goes. The event
// belongs to an owner object (a component holding it) or to nobody (a class-wide event); once
// the owner is destroyed, undoing does nothing, so a listener may outlive what it listens to.
//
//   bodyHitted_ = Subscription::To(injector, injector->OnBodyHitted, [this](Ingredient& i) {...});
//   clicks_ = Subscription::To<Button>(nullptr, Button::OnAnyClick, ...);   // class-wide
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept : undo_(std::exchange(other.undo_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            undo_ = std::exchange(other.undo_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    template <typename Owner, typename... Args>
    static Subscription To(Owner* owner, Event<Args...>& event,
                           std::type_identity_t<std::function<void(Args...)>> handler) {
        const SubscriptionId id = event.Subscribe(std::move(handler));
        Subscription made;
        if (!owner) {
            made.undo_ = [&event, id] { event.Unsubscribe(id); };
        } else {
            made.undo_ = [alive = Ref<Owner>(owner), &event, id] {
                if (alive) {
                    event.Unsubscribe(id);
                }
            };
        }
        return made;
    }

    // Unsubscribes now (once); does nothing when already undone.
    void Reset() {
        if (undo_) {
            std::exchange(undo_, nullptr)();
        }
    }
    bool active() const { return static_cast<bool>(undo_); }

private:
    std::function<void()> undo_;
};

}  // namespace engine
