#pragma once

#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

class Collider;
class Component;

// One overlap involving a trigger. `first` is the trigger (the lower instance id when both
// are triggers), `second` the collider it overlaps.
struct TriggerPair {
    int firstId;
    int secondId;
    Collider* first;
    Collider* second;
};

// The trigger overlaps known after the last physics step, and the enter / exit reports that
// follow from the next set. Reports go to the active and enabled components of each side's
// object, in order of (first id, second id), exits before enters; handlers may destroy,
// disable or create anything.
class TriggerContacts {
public:
    // `current`: the overlaps this step found, in any order, possibly repeated (it is sorted
    // in place). Reports what began and ended.
    void Update(std::vector<TriggerPair>& current);
    // The collider leaves the world: its contacts end and the other sides hear OnTriggerExit
    // if `notify` (the leaving side does not: it is being disabled or destroyed).
    void Forget(const Collider& collider, bool notify);
    void Clear() { contacts_.clear(); }
    size_t size() const { return contacts_.size(); }

private:
    struct Contact {
        int firstId;
        int secondId;
        Collider* first;
        Collider* second;
        // Which sides have heard OnTriggerEnter, so only they hear OnTriggerExit.
        bool toldFirst = false;
        bool toldSecond = false;
    };
    struct Report {
        int firstId;
        int secondId;
        Ref<Collider> first;
        Ref<Collider> second;
        bool enter;
        bool toldFirst;
        bool toldSecond;
    };

    Contact* FindContact(int firstId, int secondId);
    void DeliverEnter(const Report& report);
    static void Deliver(Collider& self, Collider& other, bool enter,
                        std::vector<Ref<Component>>& listeners);

    std::vector<Contact> contacts_;  // sorted by (firstId, secondId)
    std::vector<Contact> next_;
    std::vector<Report> reports_;
    std::vector<Ref<Component>> listeners_;
};

}  // namespace engine
