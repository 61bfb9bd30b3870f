#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/events/Event.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "game/UI/IScreenElement.hpp"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace splice {

// One star of the rate-us widget. A tap raises OnClickAction unless the star has been used
// (`isClickable` set: despite its name, once true, taps are ignored). Its first
// child is its filled picture.
class StarsRateUsButton : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Event<> OnClickAction;
    bool isClickable = false;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // Marks the star as used.
    void OnClick();
    void InvokeOnClickAction();
    // The filled picture (the first child), or null.
    engine::GameObject* Filled() const;
    void SetFilled(bool filled) const;
};

// The rate-us prompt: a panel that pops in, a logo, five stars and a rate button that opens
// the app's store page.
//
// - Show: the panel scales in (0.2 s); the logo, its text and then the stars pop in one after
//   another (real-time waits). Every show starts fresh: stars empty and tappable, the widget
//   fully opaque, buttons and reward panel at full size.
// - A star tap fills the stars up to it and locks every star, so the rating cannot change.
// - The rate button, whatever the stars say, opens `storePageUrl` (http or https only) once,
//   then shrinks the close button and reward panel, fades the widget out and closes.
// - The close button scales the panel out (0.2 s) and deactivates the widget.
// - Hide does nothing. Its animations run on unscaled time.
class WidgetRateUs : public engine::Component, public IScreenElement {
public:
    using UrlOpener = std::function<bool(std::string_view)>;

    std::vector<engine::Ref<StarsRateUsButton>> stars;
    engine::Ref<engine::Button> activeButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::RectTransform> panelRate;
    engine::Ref<engine::RectTransform> logoRT;
    engine::Ref<engine::RectTransform> logoTextRT;
    engine::Ref<engine::RectTransform> rewardPanelRT;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // The app's store page.
    std::string storePageUrl;

    WidgetRateUs();
    void VisitFields(engine::FieldVisitor& visitor) override;

    void Show(bool immediately) override;
    // Does nothing.
    void Hide(bool immediately) override { (void)immediately; }
    void SetRate(int starsCount);
    void OnRateUS();
    void OnClose();
    engine::Routine WaitRateUs();

    // The stars filled by the last rating (0 before any).
    int Rating() const { return rating_; }

    // How addresses are opened: the device's browser unless replaced (tests replace it).
    static void SetUrlOpener(UrlOpener opener);
    static bool OpenUrl(std::string_view url);

private:
    engine::Routine Showing();
    engine::Routine RateAndLeave();
    engine::Routine Closing();
    void ScaleTo(engine::RectTransform* rect, float scale, float duration);

    static UrlOpener& Opener();

    engine::RoutineHandle showRoutine_;
    engine::RoutineHandle rateRoutine_;
    int rating_ = 0;
    bool rated_ = false;
};

}  // namespace splice
