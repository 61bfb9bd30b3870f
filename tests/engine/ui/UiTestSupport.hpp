/*
 * Shared rig for the UI tests: a small world with one canvas, helpers that add children to it and
 * a component that records pointer events. UiFixture fixes the screen and canvas sizes, so tests
 * can state results as exact pixels. PointerRecorder writes each event twice, as a line in a log
 * that several recorders may share and as a full copy in its own list. The first shows order
 * across objects, the second the details of a single event.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace uitest {

// Logs every pointer event it receives as "<label>.<event>".
struct PointerRecorder : engine::Component,
                         engine::IPointerDownHandler,
                         engine::IPointerUpHandler,
                         engine::IPointerClickHandler,
                         engine::IBeginDragHandler,
                         engine::IDragHandler,
                         engine::IEndDragHandler {
    std::string label;
    // Not owned: it has to outlive every event sent to this recorder, and Record writes through it
    // without a null check.
    std::vector<std::string>* log = nullptr;
    // Copies, so each entry keeps the delta and positions as they were when the event arrived,
    // even if the sender goes on changing its data.
    std::vector<engine::PointerEventData> events;

    PointerRecorder(std::string l, std::vector<std::string>* sink)
        : label(std::move(l)), log(sink) {}
    void Record(const char* name, const engine::PointerEventData& data) {
        log->push_back(label + "." + name);
        events.push_back(data);
    }
    void OnPointerDown(engine::PointerEventData& d) override { Record("down", d); }
    void OnPointerUp(engine::PointerEventData& d) override { Record("up", d); }
    void OnPointerClick(engine::PointerEventData& d) override { Record("click", d); }
    void OnBeginDrag(engine::PointerEventData& d) override { Record("beginDrag", d); }
    void OnDrag(engine::PointerEventData& d) override { Record("drag", d); }
    void OnEndDrag(engine::PointerEventData& d) override { Record("endDrag", d); }
};

// A 540x960 screen with one canvas of reference 1080x1920 (scale 0.5) that routes taps.
class UiFixture {
public:
    // After this the canvas maps two reference units to one pixel, and its centre is at (270, 480)
    // on screen.
    UiFixture() {
        ui.SetScreenSize({540.0f, 960.0f});
        canvasObject = &world.CreateGameObject("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvas = canvasObject->AddComponent<engine::Canvas>();
        raycaster = canvasObject->AddComponent<engine::GraphicRaycaster>();
    }

    // A child rectangle; anchors and pivot at the centre unless set after.
    engine::RectTransform& AddRect(const std::string& name, engine::GameObject* parent,
                                   engine::Vec2 size, engine::Vec2 position = {0.0f, 0.0f}) {
        // A null parent means the canvas itself.
        engine::GameObject& object =
            world.CreateGameObject(name, &(parent ? parent : canvasObject)->transform());
        auto* rect = object.AddComponent<engine::RectTransform>();
        // This equals the final size as long as both anchors coincide; a test that spreads them
        // gets the size added to the span instead.
        rect->sizeDelta = size;
        rect->anchoredPosition = position;
        return *rect;
    }
    engine::Image& AddImage(const std::string& name, engine::GameObject* parent, engine::Vec2 size,
                            engine::Vec2 position = {0.0f, 0.0f}) {
        return *AddRect(name, parent, size, position).gameObject()->AddComponent<engine::Image>();
    }

    // Must stay above ui, which is initialised from it: members are built in the order they are
    // declared.
    engine::World world;
    engine::UiSystem& ui = engine::UiSystem::Of(world);
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::GraphicRaycaster* raycaster = nullptr;
};

}  // namespace uitest
