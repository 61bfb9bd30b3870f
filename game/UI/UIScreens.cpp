/*
 * Keeps the set of visible screen elements in step with the requested composition, and also gates
 * interface input and runs step sequences. Setup collects the elements and hides them all, so
 * `shownElements` starts from a known state; GoToScreen then hides what the new composition lacks
 * and shows what it adds. Show and Hide can call back into this class, so lists are copied or
 * updated before those calls. Sequences run one at a time and share one static waiting flag.
 */
#include "game/UI/UIScreens.hpp"

#include <algorithm>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"

namespace splice {

void UIScreens::CompositionScreen::Element::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "acitve", acitve);
    engine::Field(visitor, "element", element);
}

void UIScreens::CompositionScreen::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "type", type);
    engine::Field(visitor, "elements", elements);
}

void UIScreens::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "canvas", canvas);
    engine::Field(visitor, "graphicRaycaster", graphicRaycaster);
    engine::Field(visitor, "isInteractable", isInteractable);
    engine::Field(visitor, "compositions", compositions);
}

void UIScreens::Setup() {
    elements.clear();
    std::vector<IScreenElement*> found;
    gameObject()->GetComponentsInChildren<IScreenElement>(found, true);
    for (IScreenElement* element : found) {
        elements.emplace_back(element);
    }
    // Copied: hiding may run code that looks elements up.
    const std::vector<engine::Ref<IScreenElement>> all = elements;
    for (const auto& element : all) {
        if (IScreenElement* e = element.Get()) {
            e->Hide(true);
        }
    }
}

bool UIScreens::IsShown(const IScreenElement* element) const {
    return std::any_of(shownElements.begin(), shownElements.end(),
                       [element](const auto& shown) { return shown.Get() == element; });
}

void UIScreens::GoToScreen(TypeScreen typeScreen, bool immediately) {
    readyToScreenSwitch = false;
    // Recorded before the composition is looked up, so CurrentScreen changes even for a type that
    // has none.
    currentScreen_ = typeScreen;

    if (typeScreen == TypeScreen::NONE) {
        // The list is emptied before the first Hide, so code run by a Hide already sees nothing
        // shown and can change the list without disturbing this loop.
        const std::vector<engine::Ref<IScreenElement>> leaving = std::move(shownElements);
        shownElements.clear();
        for (const auto& element : leaving) {
            if (IScreenElement* e = element.Get()) {
                e->Hide(false);
            }
        }
    }

    const auto composition =
        std::find_if(compositions.begin(), compositions.end(),
                     [typeScreen](const CompositionScreen& c) { return c.type == typeScreen; });
    // Without a composition the elements on show stay as they are; for NONE they have already been
    // hidden above.
    if (composition == compositions.end()) {
        return;
    }
    // Copies: a Show or Hide may switch screens again.
    const std::vector<CompositionScreen::Element> entries = composition->elements;
    const auto inComposition = [&entries](const IScreenElement* element) {
        return std::any_of(entries.begin(), entries.end(),
                           [element](const auto& entry) { return entry.element.Get() == element; });
    };

    // The index moves on only past kept elements, since an erase brings the next one into its
    // place. With A, B, C shown and a composition of B and D, A and C are erased and hidden, B
    // stays untouched, and the loop below adds D. References that no longer resolve are dropped as
    // well.
    for (size_t i = 0; i < shownElements.size();) {
        IScreenElement* shown = shownElements[i].Get();
        if (shown && inComposition(shown)) {
            ++i;
            continue;
        }
        shownElements.erase(shownElements.begin() + static_cast<std::ptrdiff_t>(i));
        if (shown) {
            shown->Hide(false);
        }
    }
    for (const auto& entry : entries) {
        IScreenElement* element = entry.element.Get();
        // An element shared with the previous screen is not shown a second time, nor is one listed
        // twice in the composition.
        if (element && !IsShown(element)) {
            element->Show(immediately);
            shownElements.emplace_back(element);
        }
    }
}

engine::Canvas* UIScreens::Canvas() {
    // The search includes inactive objects, and its result is kept for later calls.
    if (!canvas) {
        canvas = GetComponentInChildren<engine::Canvas>(true);
    }
    return canvas.Get();
}

engine::GraphicRaycaster* UIScreens::GraphicRaycaster() {
    if (!graphicRaycaster) {
        graphicRaycaster = GetComponentInChildren<engine::GraphicRaycaster>(true);
    }
    return graphicRaycaster.Get();
}

void UIScreens::SetIsInteractable(bool value) {
    // The flag is stored even when no raycaster is found to apply it to.
    isInteractable = value;
    if (engine::GraphicRaycaster* raycaster = GraphicRaycaster()) {
        raycaster->SetEnabled(value);
    }
}

void UIScreens::WaitInteractable(float time) {
    SetIsInteractable(false);
    StartRoutine(EnableInteractableAfter(time));
}

engine::Routine UIScreens::EnableInteractableAfter(float time) {
    co_await engine::Wait::SecondsRealtime{time};
    SetIsInteractable(true);
}

void UIScreens::GoToSquension(std::vector<engine::Routine> squensions) {
    StopRoutine(routineSquension);
    // Lowered before the new sequence starts: a step may raise the flag as soon as it runs, and
    // clearing it afterwards would release that hold.
    waitingSquension = false;
    routineSquension = StartRoutine(RunSquension(std::move(squensions)));
}

void UIScreens::ClearSquension() {
    StopRoutine(routineSquension);
    waitingSquension = false;
}

// Taken by value so that the routine itself owns the steps while it is suspended. Each step is
// moved out and awaited to its end before the next one is started.
engine::Routine UIScreens::RunSquension(std::vector<engine::Routine> squensions) {
    size_t index = 0;
    while (index < squensions.size()) {
        co_await std::move(squensions[index]);
        ++index;
    }
}

}  // namespace splice
