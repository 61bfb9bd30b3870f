#pragma once

#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/UI/IScreenElement.hpp"
#include "game/UI/TypeScreen.hpp"
#include "game/flow/Singleton.hpp"

namespace engine {
class Canvas;
class GraphicRaycaster;
}  // namespace engine

namespace splice {

// The interface root: finds every screen element below it, switches between authored screen
// compositions, hands out elements by class and turns interface input on and off.
class UIScreens : public Singleton<UIScreens> {
public:
    struct CompositionScreen {
        struct Element {
            bool acitve = true;  // authored; the manager does not read it
            engine::Ref<IScreenElement> element;

            void VisitFields(engine::FieldVisitor& visitor);
        };

        TypeScreen type = TypeScreen::NONE;
        std::vector<Element> elements;

        void VisitFields(engine::FieldVisitor& visitor);
    };

    // A routine waits on it while a sequence step holds: creating one raises the flag and
    // NextSquension (or ClearSquension, or a new sequence) lowers it.
    class WaitSquension {
    public:
        WaitSquension() { waitingSquension = true; }
        bool KeepWaiting() const { return waitingSquension; }
    };

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::GraphicRaycaster> graphicRaycaster;
    bool isInteractable = true;
    std::vector<CompositionScreen> compositions;
    std::vector<engine::Ref<IScreenElement>> elements;
    std::vector<engine::Ref<IScreenElement>> shownElements;
    bool readyToScreenSwitch = false;
    engine::RoutineHandle routineSquension;
    inline static bool waitingSquension = false;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void GoToScreen(TypeScreen typeScreen, bool immediately);

    // The first element that is a T, or null.
    template <typename T>
    T* GetElement() const {
        for (const auto& element : elements) {
            if (T* match = dynamic_cast<T*>(element.Get())) {
                return match;
            }
        }
        return nullptr;
    }
    const std::vector<engine::Ref<IScreenElement>>& GetElements() const { return elements; }
    const std::vector<engine::Ref<IScreenElement>>& ShownElements() const { return shownElements; }
    TypeScreen CurrentScreen() const { return currentScreen_; }

    bool IsInteractable() const { return isInteractable; }
    void SetIsInteractable(bool value);
    // Input off now, on again after `time` seconds of real time.
    void WaitInteractable(float time);

    void GoToSquension(std::vector<engine::Routine> squensions);
    void NextSquension() { waitingSquension = false; }
    void ClearSquension();

    // The canvas and its tap router, looked up below the root when not authored.
    engine::Canvas* Canvas();
    engine::GraphicRaycaster* GraphicRaycaster();

protected:
    void Setup() override;

private:
    bool IsShown(const IScreenElement* element) const;
    engine::Routine EnableInteractableAfter(float time);
    engine::Routine RunSquension(std::vector<engine::Routine> squensions);

    TypeScreen currentScreen_ = TypeScreen::NONE;
};

}  // namespace splice
