#pragma once

#include "engine/core/Component.hpp"

namespace engine {

// Fades and gates a whole branch of the interface. Nested groups multiply their alpha and AND
// their flags, unless a group ignores the groups above it. A disabled group has no effect.
class CanvasGroup final : public Component {
public:
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    CanvasGroup() { receivesTicks_ = false; }

    float alpha = 1.0f;
    bool interactable = true;
    // False lets taps pass through this branch to whatever lies below it.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void VisitFields(FieldVisitor& visitor) override;

    // The state below this group, given the state above it.
    State Apply(const State& above) const;
    // The combined state of the groups on `object` and its ancestors.
    static State StateOf(const GameObject& object);
};

}  // namespace engine
