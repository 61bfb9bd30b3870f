/*
 * Plays the simulated ad as a pair of routines: Show stores the callback and starts ShowRoutine,
 * which hands over to HideRoutine(true) when the ad runs to its end, while Close cuts it short and
 * starts HideRoutine(false). `resultCallback` is both the answer still owed and the mark that an
 * ad is running, so each path that answers empties it before calling it.
 */
#include "game/publisher/AdsScreen.hpp"

#include <utility>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "game/UI/GroupFade.hpp"

namespace splice {

void AdsScreen::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "group", group);
    engine::Field(visitor, "close", close);
    engine::Field(visitor, "process", process);
    engine::Field(visitor, "title", title);
}

void AdsScreen::Setup() {
    engine::CanvasGroup& screen = Group();
    screen.blocksRaycasts = false;
    screen.alpha = 0.0f;
}

engine::CanvasGroup& AdsScreen::Group() {
    return FadedGroupOf(*this, group);
}

// Accepts a game object or a component, in which case the component's owner is switched. A null
// reference fails both casts and is skipped, so the panel's parts are optional.
void AdsScreen::SetVisible(engine::Object* object, bool visible) {
    if (auto* target = dynamic_cast<engine::GameObject*>(object)) {
        target->SetActive(visible);
    } else if (auto* component = dynamic_cast<engine::Component*>(object)) {
        component->gameObject()->SetActive(visible);
    }
}

void AdsScreen::Show(std::string_view place, std::function<void(bool)> callback) {
    if (resultCallback) {
        // Another ad still owes its answer: it ends now, unwatched.
        StopRoutine(routine_);
        // The old ad may be in either phase, so both routines are stopped; a surviving HideRoutine
        // would later answer the new ad's callback.
        StopRoutine(hideRoutine_);
        fade_.Kill();
        std::exchange(resultCallback, nullptr)(false);
    }
    place_ = std::string(place);
    resultCallback = std::move(callback);
    gameObject()->SetActive(true);
    routine_ = StartRoutine(ShowRoutine());
}

void AdsScreen::OnDisable() {
    fade_.Kill();
    if (resultCallback) {
        // The routines stop with the object; the ad must still answer.
        std::exchange(resultCallback, nullptr)(false);
    }
}

void AdsScreen::Close() {
    if (!routine_.IsRunning()) {
        return;  // nothing on screen, or already closing
    }
    // Stopping ShowRoutine first keeps it from going on to start HideRoutine(true) beside this
    // one.
    StopRoutine(routine_);
    hideRoutine_ = StartRoutine(HideRoutine(false));
}

engine::Tween AdsScreen::FadeTo(float alpha) {
    fade_.Kill();
    // Unscaled: the ad plays while the game is paused.
    fade_ = FadeGroup(*world(), Group(), alpha, kFadeDuration, nullptr, /*unscaledTime=*/true);
    return fade_;
}

engine::Routine AdsScreen::ShowRoutine() {
    transform()->SetAsLastSibling();
    if (engine::Button* button = close.Get()) {
        // The listener is added on each Show, so earlier ones are cleared to keep one tap from
        // calling Close several times.
        button->onClick.RemoveAllListeners();
        engine::Ref<AdsScreen> self(this);
        button->onClick.AddListener([self] {
            if (self) {
                self->Close();
            }
        });
    }
    SetVisible(process.Get(), false);
    SetVisible(close.Get(), false);
    engine::CanvasGroup& screen = Group();
    screen.alpha = 0.0f;
    screen.blocksRaycasts = false;
    co_await engine::Wait::SecondsRealtime{kLeadIn};

    screen.blocksRaycasts = true;
    // The fade is not awaited, so its 0.3 s lie inside the 3 s wait below. Counted from Show, the
    // close button appears at about 4 s, the ad ends at 7 s and the callback hears true at about
    // 7.8 s.
    FadeTo(1.0f);
    if (engine::Text* label = title.Get()) {
        label->text = place_;
    }
    SetVisible(process.Get(), true);
    co_await engine::Wait::SecondsRealtime{kBeforeClose};

    SetVisible(close.Get(), true);
    co_await engine::Wait::SecondsRealtime{kAfterClose};

    SetVisible(close.Get(), false);
    hideRoutine_ = StartRoutine(HideRoutine(true));
}

engine::Routine AdsScreen::HideRoutine(bool result) {
    SetVisible(close.Get(), false);
    // Taps pass through again as soon as the fade out begins, ahead of the callback.
    Group().blocksRaycasts = false;
    engine::Tween fade = FadeTo(0.0f);
    if (fade.IsActive()) {
        co_await fade.WaitForCompletion();
    }
    co_await engine::Wait::SecondsRealtime{kAfterHide};
    if (resultCallback) {
        std::exchange(resultCallback, nullptr)(result);
    }
}

}  // namespace splice
