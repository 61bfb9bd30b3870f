/*
 * Turns the overlaps found by each physics step into enter and exit callbacks by comparing them
 * with the sorted contacts kept from the step before. Update merges the two sets, swaps in the
 * result and only then runs handlers, while Forget ends one collider's contacts between or during
 * updates. Both reach components through Deliver. Contacts hold raw pointers that later become
 * Refs, so a collider must go through Forget before it is destroyed.
 */
#include "engine/physics/TriggerContacts.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/SafeCall.hpp"
#include "engine/physics/Collider.hpp"

namespace engine {
namespace {

// Orders by first id, then second, so (1,9) comes before (2,3). As a template it compares a
// Contact with a TriggerPair directly, which the merge in Update needs.
template <typename A, typename B>
bool KeyLess(const A& a, const B& b) {
    return a.firstId != b.firstId ? a.firstId < b.firstId : a.secondId < b.secondId;
}

}  // namespace

TriggerContacts::Contact* TriggerContacts::FindContact(int firstId, int secondId) {
    const TriggerPair key{firstId, secondId, nullptr, nullptr};
    auto it =
        std::lower_bound(contacts_.begin(), contacts_.end(), key,
                         [](const Contact& c, const TriggerPair& k) { return KeyLess(c, k); });
    // The search stops at the first key not below the wanted one, which may be another contact:
    // looking for (2,5) among (1,2) and (3,4) lands on (3,4).
    if (it == contacts_.end() || it->firstId != firstId || it->secondId != secondId) {
        return nullptr;
    }
    return &*it;
}

void TriggerContacts::Update(std::vector<TriggerPair>& current) {
    std::sort(current.begin(), current.end(),
              [](const TriggerPair& a, const TriggerPair& b) { return KeyLess(a, b); });
    // Dropping repeats needs the sort above, as only neighbours are compared. A repeat left in
    // would outlive its match in the merge and be reported as a second enter.
    current.erase(std::unique(current.begin(), current.end(),
                              [](const TriggerPair& a, const TriggerPair& b) {
                                  return a.firstId == b.firstId && a.secondId == b.secondId;
                              }),
                  current.end());

    next_.clear();
    reports_.clear();
    size_t old = 0;
    size_t now = 0;
    // Merges two sorted lists. With old (1,2), (3,4) and current (1,2), (2,5), the pair (1,2) is
    // kept, (2,5) enters, and (3,4) exits once current runs out.
    while (old < contacts_.size() || now < current.size()) {
        const bool takeOld = now == current.size() ||
                             (old < contacts_.size() && KeyLess(contacts_[old], current[now]));
        const bool takeNew = old == contacts_.size() ||
                             (now < current.size() && KeyLess(current[now], contacts_[old]));
        if (takeOld) {
            const Contact& ended = contacts_[old++];
            reports_.push_back({ended.firstId, ended.secondId, ended.first, ended.second, false,
                                ended.toldFirst, ended.toldSecond});
        } else if (takeNew) {
            const TriggerPair& began = current[now++];
            next_.push_back({began.firstId, began.secondId, began.first, began.second});
            reports_.push_back(
                {began.firstId, began.secondId, began.first, began.second, true, false, false});
        } else {
            // Equal keys: the old contact is carried over with its told flags, so a continuing
            // overlap is not announced again.
            next_.push_back(contacts_[old++]);
            ++now;
        }
    }
    // Swapped before any handler runs, so that FindContact and a nested Forget work on the new
    // set.
    contacts_.swap(next_);

    // Exits first, then enters; each list is already in key order.
    for (int pass = 0; pass < 2; ++pass) {
        const bool enters = pass == 1;
        for (size_t i = 0; i < reports_.size(); ++i) {
            const Report& report = reports_[i];
            if (report.enter != enters) {
                continue;
            }
            if (enters) {
                DeliverEnter(report);
                continue;
            }
            Collider* first = report.first.Get();
            Collider* second = report.second.Get();
            if (first && second && report.toldFirst) {
                Deliver(*first, *second, false, listeners_);
            }
            // Resolved again because the first side's handler may have destroyed either collider.
            first = report.first.Get();
            second = report.second.Get();
            if (first && second && report.toldSecond) {
                Deliver(*second, *first, false, listeners_);
            }
        }
    }
    reports_.clear();
    listeners_.clear();
}

void TriggerContacts::DeliverEnter(const Report& report) {
    // The contact may have ended (a side was disabled) while earlier reports were delivered.
    Contact* contact = FindContact(report.firstId, report.secondId);
    Collider* first = report.first.Get();
    Collider* second = report.second.Get();
    if (!contact || !first || !second) {
        return;
    }
    // Set before the call: if the handler disables the other collider, Forget must already see
    // that this side is owed an exit.
    contact->toldFirst = true;
    Deliver(*first, *second, true, listeners_);

    // The handler may have erased contacts, which moves the remaining elements, so the earlier
    // pointer cannot be reused.
    contact = FindContact(report.firstId, report.secondId);
    first = report.first.Get();
    second = report.second.Get();
    if (!contact || !first || !second) {
        return;
    }
    contact->toldSecond = true;
    Deliver(*second, *first, true, listeners_);
}

void TriggerContacts::Forget(const Collider& collider, bool notify) {
    const int id = collider.GetInstanceID();
    auto involves = [id](const Contact& c) { return c.firstId == id || c.secondId == id; };
    if (std::none_of(contacts_.begin(), contacts_.end(), involves)) {
        return;
    }
    std::vector<Contact> ended;
    for (const Contact& contact : contacts_) {
        if (involves(contact)) {
            ended.push_back(contact);
        }
    }
    // Erased before any handler runs, so a nested Forget of the same collider finds nothing and no
    // exit is sent twice.
    std::erase_if(contacts_, involves);
    if (!notify) {
        return;
    }
    // Handlers may disable more colliders, which lands back here: hold Refs, not pointers.
    struct Exit {
        Ref<Collider> listener;
        Ref<Collider> leaving;
    };
    std::vector<Exit> exits;
    for (const Contact& contact : ended) {
        const bool leavingIsFirst = contact.firstId == id;
        // The flag of the staying side decides: when collider 7 leaves contact (7,9), toldSecond
        // tells whether 9 heard the enter.
        const bool told = leavingIsFirst ? contact.toldSecond : contact.toldFirst;
        if (told) {
            exits.push_back({leavingIsFirst ? contact.second : contact.first,
                             leavingIsFirst ? contact.first : contact.second});
        }
    }
    std::vector<Ref<Component>> listeners;
    for (const Exit& exit : exits) {
        Collider* listener = exit.listener.Get();
        Collider* leaving = exit.leaving.Get();
        if (listener && leaving) {
            Deliver(*listener, *leaving, false, listeners);
        }
    }
}

void TriggerContacts::Deliver(Collider& self, Collider& other, bool enter,
                              std::vector<Ref<Component>>& listeners) {
    GameObject* object = self.gameObject();
    if (!object) {
        return;
    }
    // A snapshot: handlers may add or destroy components of this object.
    const size_t base = listeners.size();
    for (const auto& component : object->components()) {
        listeners.emplace_back(component.get());
    }
    const Ref<Collider> otherRef(&other);
    const char* hook = enter ? "OnTriggerEnter" : "OnTriggerExit";
    for (size_t i = base; i < listeners.size(); ++i) {
        Component* component = listeners[i].Get();
        // Looked up for every component, since an earlier handler may have destroyed the other
        // collider; the rest then hear nothing.
        Collider* otherNow = otherRef.Get();
        if (!otherNow) {
            break;
        }
        // Checked just before the call, so a component disabled by an earlier handler is skipped
        // although it is in the snapshot.
        if (!component || !component->isActiveAndEnabled()) {
            continue;
        }
        SafeCall(*component, hook, [&] {
            if (enter) {
                component->OnTriggerEnter(*otherNow);
            } else {
                component->OnTriggerExit(*otherNow);
            }
        });
    }
    listeners.resize(base);
}

}  // namespace engine
