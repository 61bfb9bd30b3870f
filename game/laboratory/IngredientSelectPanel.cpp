/*
 * Moves a highlight rectangle along a row of equal tabs by changing its anchors.
 * InitializeSelectableObjects has to run first: it turns the number of tabs into a table of anchor
 * ranges. ExpandAnchor looks up a range there and either jumps to it or starts one tween per edge,
 * so that one edge can lag behind the other. currentSelectionIndex tells the next call which way
 * the move goes.
 */
#include "game/laboratory/IngredientSelectPanel.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"

namespace splice {

void IngredientSelectPanel::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "expandDuration", expandDuration);
    engine::Field(v, "sideExpandDelayDuration", sideExpandDelayDuration);
    engine::Field(v, "rectTransform", rectTransform);
}

void IngredientSelectPanel::Awake() {
    if (!rectTransform) {
        rectTransform = GetComponent<engine::RectTransform>();
    }
}

engine::RectTransform* IngredientSelectPanel::RectTransform() const {
    return rectTransform ? rectTransform.Get() : GetComponent<engine::RectTransform>();
}

// Only the number of objects counts; the pointers are not followed, so a null entry still takes a
// stripe. With four objects, index 1 gets the anchors (0.25, 0) and (0.5, 1). The stripe itself is
// not moved and currentSelectionIndex is kept, so an immediate ExpandAnchor is what fits it to a
// new table.
void IngredientSelectPanel::InitializeSelectableObjects(
    const std::vector<engine::RectTransform*>& selectableObjects) {
    selections.clear();
    countOfSelectableObjects = static_cast<int>(selectableObjects.size());
    const float n = static_cast<float>(countOfSelectableObjects);
    for (int i = 0; i < countOfSelectableObjects; ++i) {
        const float fi = static_cast<float>(i);
        selections.push_back(Selection{i, {fi / n, 0.0f}, {(fi + 1.0f) / n, 1.0f}});
    }
}

void IngredientSelectPanel::KillTweens() {
    minTween_.Kill();
    maxTween_.Kill();
}

void IngredientSelectPanel::ExpandAnchor(int selectionIndex, bool immidiate) {
    if (selections.empty()) {
        return;
    }
    if (selectionIndex < 0 || selectionIndex >= static_cast<int>(selections.size())) {
        engine::Log::Warning("{0}: there is no selection {1} among {2}.", gameObject()->name(),
                             selectionIndex, selections.size());
        return;
    }
    engine::RectTransform* rect = RectTransform();
    if (!rect) {
        engine::Log::Warning("{0}: the select panel has no rectangle to move.",
                             gameObject()->name());
        return;
    }
    const Selection& target = selections[static_cast<size_t>(selectionIndex)];
    if (immidiate) {
        KillTweens();
        rect->SetAnchors(target.minAnchor, target.maxAnchor);
        currentSelectionIndex = selectionIndex;
        return;
    }
    if (selectionIndex == currentSelectionIndex) {
        return;
    }
    KillTweens();
    engine::TweenManager* tweens = engine::TweenManager::Of(*world());
    if (!tweens) {
        rect->SetAnchors(target.minAnchor, target.maxAnchor);
        currentSelectionIndex = selectionIndex;
        return;
    }
    // The tweens run on after this call, so they hold a Ref and test it at each step.
    engine::Ref<engine::RectTransform> stripe(rect);
    minTween_ = tweens->To<engine::Vec2>(
        [stripe] { return stripe ? stripe->anchorMin : engine::Vec2{0.0f}; },
        [stripe](const engine::Vec2& v) {
            if (stripe) {
                stripe->anchorMin = v;
            }
        },
        target.minAnchor, expandDuration);
    maxTween_ = tweens->To<engine::Vec2>(
        [stripe] { return stripe ? stripe->anchorMax : engine::Vec2{1.0f}; },
        [stripe](const engine::Vec2& v) {
            if (stripe) {
                stripe->anchorMax = v;
            }
        },
        target.maxAnchor, expandDuration);
    minTween_.SetTarget(*rect);
    maxTween_.SetTarget(*rect);
    // The edge on the side of the move leads; the other one follows.
    if (selectionIndex < currentSelectionIndex) {
        maxTween_.SetDelay(sideExpandDelayDuration);
    } else {
        // Going from tab 1 to tab 2 of four with the default times, the right edge moves from 0.5
        // to 0.75 in 0.2 s while the left one waits at 0.25; the left one reaches 0.5 after 0.4 s.
        minTween_.SetDelay(sideExpandDelayDuration);
    }
    // Set when the move starts, so an animated call for the same tab during it changes nothing.
    currentSelectionIndex = selectionIndex;
}

}  // namespace splice
