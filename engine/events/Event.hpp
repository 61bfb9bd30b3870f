#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Names one subscription of an Event; 0 is "none".
using SubscriptionId = std::uint32_t;

// A multicast delegate. Handlers run in subscription order. A handler may subscribe or
// unsubscribe anyone during a raise: handlers added during a raise first run on the next
// raise; handlers removed during a raise are not called if not yet reached.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler) {
        const SubscriptionId id = ++lastId_;
        slots_.push_back({id, std::move(handler)});
        return id;
    }

    // Removes the subscription; unknown ids and 0 are ignored.
    void Unsubscribe(SubscriptionId id) {
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].id == id) {
                if (raising_ > 0) {
                    slots_[i].id = 0;  // compacted when the outermost raise ends
                    slots_[i].handler = nullptr;
                    hasHoles_ = true;
                } else {
                    slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
                }
                return;
            }
        }
    }

    void Clear() {
        if (raising_ > 0) {
            for (auto& slot : slots_) {
                slot.id = 0;
                slot.handler = nullptr;
            }
            hasHoles_ = true;
        } else {
            slots_.clear();
        }
    }

    void Invoke(Args... args) {
        ++raising_;
        const size_t count = slots_.size();
        for (size_t i = 0; i < count; ++i) {
            if (slots_[i].id != 0) {
                // Copy: the handler may unsubscribe itself, which clears the slot's function.
                Handler handler = slots_[i].handler;
                handler(args...);
            }
        }
        if (--raising_ == 0 && hasHoles_) {
            std::erase_if(slots_, [](const Slot& slot) { return slot.id == 0; });
            hasHoles_ = false;
        }
    }

    bool empty() const {
        for (const auto& slot : slots_) {
            if (slot.id != 0) {
                return false;
            }
        }
        return true;
    }
    size_t count() const {
        size_t n = 0;
        for (const auto& slot : slots_) {
            n += slot.id != 0 ? 1 : 0;
        }
        return n;
    }

private:
    struct Slot {
        SubscriptionId id;
        Handler handler;
    };
    std::vector<Slot> slots_;
    SubscriptionId lastId_ = 0;
    int raising_ = 0;
    bool hasHoles_ = false;
};

}  // namespace engine
