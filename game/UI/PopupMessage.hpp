#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/events/Event.hpp"
#include "engine/tween/Tween.hpp"
#include "game/UI/IScreenElement.hpp"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace splice {

// The no-network pop-up. Once its fade-in has ended it pauses the game (time scale 0) until
// HideWidget resumes it.
//
// - Show: comes in front of its siblings, activates and shows the new no-connection panel when
//   the remote switch `widgetInternetConnection` is not 0, the old one otherwise; then alpha 1
//   at once, or a 0.2 s fade in after which the game pauses. Its fades run on unscaled time, so
//   they also play while the game is paused.
// - Show(message): Show(false) plus a 2 s real-time routine; the panels carry their own text.
// - HideWidget: resumes the game (time scale 1), then hides at once or with a 0.3 s fade out.
//   Either way a fade-in still running is killed first, so it can never pause the game after
//   the pop-up has gone.
// - Hide does nothing: the screen manager never hides the pop-up.
// The OK button (`buttonOk`, on the new panel) is wired by the connectivity checker; the old
// panel's own button (`buttonCloseOld`) closes the pop-up with HideWidget, since nothing else
// wires the pop-up when the checker is off.
class PopupMessage : public engine::Component, public IScreenElement {
public:
    static constexpr float kFadeInDuration = 0.2f;
    static constexpr float kFadeOutDuration = 0.3f;
    static constexpr float kMessageSeconds = 2.0f;

    engine::Ref<engine::CanvasGroup> group;
    engine::Tween tweener;
    engine::RoutineHandle routine;
    engine::Ref<engine::GameObject> panelNoConnect;
    engine::Ref<engine::GameObject> panelNoConnectOld;
    engine::Ref<engine::Button> buttonOk;
    engine::Ref<engine::Button> buttonCloseOld;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void OnDestroy() override;

    void Show(bool immediately) override;
    void Show(std::string_view message);
    // Does nothing: the screen manager never hides the pop-up.
    void Hide(bool immediately) override { (void)immediately; }
    void HideWidget(bool immediately);

    // Active and not on its way out.
    bool IsShowing() const;
    engine::Button* ButtonOk() const { return buttonOk.Get(); }

protected:
    engine::CanvasGroup& Group();

private:
    engine::Routine MessageDelay();
    void FadeTo(float alpha, float duration, bool pauseAtEnd);

    engine::SubscriptionId closeOldSubscription_ = 0;
    bool hiding_ = false;
};

}  // namespace splice

// The other small overlays live beside the pop-up.
#include "game/UI/ConnectionCheker.hpp"
#include "game/UI/SettingsScreen.hpp"
#include "game/UI/WidgetRateUs.hpp"
