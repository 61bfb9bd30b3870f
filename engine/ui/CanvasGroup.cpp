/*
 * Combines group states in two directions: Apply goes one step down during a tree walk, while
 * StateOf climbs from an object through its ancestors when there is no parent state at hand. Both
 * must agree, so a rule changed in one has to change in the other.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/assets/FieldVisitor.hpp"

namespace engine {

void CanvasGroup::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "alpha", alpha);
    Field(visitor, "interactable", interactable);
    Field(visitor, "blocksRaycasts", blocksRaycasts);
    Field(visitor, "ignoreParentGroups", ignoreParentGroups);
}

CanvasGroup::State CanvasGroup::Apply(const State& above) const {
    if (!enabled()) {
        return above;
    }
    State own{alpha, interactable, blocksRaycasts};
    if (ignoreParentGroups) {
        return own;
    }
    return {above.alpha * own.alpha, above.interactable && own.interactable,
            above.blocksRaycasts && own.blocksRaycasts};
}

CanvasGroup::State CanvasGroup::StateOf(const GameObject& object) {
    State state;
    for (const GameObject* node = &object; node; node = node->Parent()) {
        const CanvasGroup* group = node->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) {
            continue;
        }
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        // Tested after the group's own values are merged: an ignoring group still counts, and only
        // those above it are left out.
        if (group->ignoreParentGroups) {
            break;
        }
    }
    return state;
}

}  // namespace engine
