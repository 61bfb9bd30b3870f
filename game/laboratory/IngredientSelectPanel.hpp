#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Types.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {
class RectTransform;
}

namespace splice {

// The highlight stripe behind a row of tabs. With n tabs, selection i spans the anchors
// (i / n, 0)..((i + 1) / n, 1) of the stripe's parent. An animated move sends the leading edge
// first and the trailing edge after sideExpandDelayDuration, so the stripe stretches toward
// the new tab and then lets go of the old one.
class IngredientSelectPanel : public engine::Component {
public:
    struct Selection {
        int index = 0;
        engine::Vec2 minAnchor{0.0f, 0.0f};
        engine::Vec2 maxAnchor{1.0f, 1.0f};
    };

    // Authored.
    float expandDuration = 0.2f;
    float sideExpandDelayDuration = 0.2f;
    // The stripe; its own rectangle when not authored.
    engine::Ref<engine::RectTransform> rectTransform;

    IngredientSelectPanel() { receivesTicks_ = false; }

    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;

    // One equal vertical stripe per object, in order.
    void InitializeSelectableObjects(const std::vector<engine::RectTransform*>& selectableObjects);
    // Moves the stripe to the selection; at once when immidiate. An animated move to the
    // current selection, an empty list or an index out of range does nothing.
    void ExpandAnchor(int selectionIndex, bool immidiate);

    engine::RectTransform* RectTransform() const;
    int CurrentSelectionIndex() const { return currentSelectionIndex; }
    const std::vector<Selection>& Selections() const { return selections; }

protected:
    std::vector<Selection> selections;
    int countOfSelectableObjects = 0;
    int currentSelectionIndex = 0;

private:
    void KillTweens();

    engine::Tween minTween_;
    engine::Tween maxTween_;
};

}  // namespace splice
