/*
 * Runs a rating prompt as a chain of timed scale and fade steps. Show resets all state, wires the
 * buttons and stars to this widget, then starts Showing, which pops the parts in. A star tap
 * travels through OnClickAction to SetRate, which only records and displays the rating; the rate
 * button goes to OnRateUS, which opens the page and starts RateAndLeave. That path and the close
 * button both end in OnClose, which deactivates the object. Show must run first, since it attaches
 * the listeners and looks up the canvas group.
 */
#include "game/UI/WidgetRateUs.hpp"

#include <algorithm>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/DeviceServices.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/publisher/OrvelSettings.hpp"

namespace splice {
namespace {

// Seconds; OnClose uses the same time to scale the panel out.
constexpr float kPanelIn = 0.2f;
constexpr float kPopIn = 0.3f;
// Seconds for each half of the bounce, so a filled star grows and settles in 0.24 s.
constexpr float kStarBounce = 0.12f;

// Sets the scale at once, where ScaleTo animates it. Z stays 1, and a null rect is ignored.
void SetScale(engine::RectTransform* rect, float scale) {
    if (rect) {
        rect->transform()->SetLocalScale(engine::Vec3(scale, scale, 1.0f));
    }
}

// Passes null through, so an unset button or star can go straight into SetScale or ScaleTo.
engine::RectTransform* RectOf(const engine::Component* component) {
    return component ? component->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

// ---- Star ----

void StarsRateUsButton::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "isClickable", isClickable);
}

void StarsRateUsButton::OnPointerClick(engine::PointerEventData& eventData) {
    (void)eventData;
    if (!isClickable) {
        InvokeOnClickAction();
    }
}

void StarsRateUsButton::OnClick() {
    isClickable = true;
}

void StarsRateUsButton::InvokeOnClickAction() {
    OnClickAction.Invoke();
}

engine::GameObject* StarsRateUsButton::Filled() const {
    return gameObject()->ChildCount() > 0 ? gameObject()->Child(0) : nullptr;
}

void StarsRateUsButton::SetFilled(bool filled) const {
    if (engine::GameObject* picture = Filled()) {
        picture->SetActive(filled);
    }
}

// ---- Widget ----

WidgetRateUs::WidgetRateUs() : storePageUrl(kStorePageUrl) {}

// canvasGroup is left out because Show looks it up on the widget's own object each time.
void WidgetRateUs::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "stars", stars);
    engine::Field(visitor, "activeButton", activeButton);
    engine::Field(visitor, "closeButton", closeButton);
    engine::Field(visitor, "panelRate", panelRate);
    engine::Field(visitor, "logoRT", logoRT);
    engine::Field(visitor, "logoTextRT", logoTextRT);
    engine::Field(visitor, "rewardPanelRT", rewardPanelRT);
    engine::Field(visitor, "storePageUrl", storePageUrl);
}

// A function-local static is built on first use, so the opener can be set at any point of
// start-up.
WidgetRateUs::UrlOpener& WidgetRateUs::Opener() {
    static UrlOpener opener;
    return opener;
}

void WidgetRateUs::SetUrlOpener(UrlOpener opener) {
    Opener() = std::move(opener);
}

// An empty opener tests false, so passing an empty function to SetUrlOpener restores the device's
// own handling.
bool WidgetRateUs::OpenUrl(std::string_view url) {
    if (const UrlOpener& opener = Opener()) {
        return opener(url);
    }
    return engine::DeviceServices::Get().OpenUrl(url);
}

// Animates from the current scale. The earlier tweens on the transform are killed first, otherwise
// two of them would write the same scale.
void WidgetRateUs::ScaleTo(engine::RectTransform* rect, float scale, float duration) {
    if (!rect) {
        return;
    }
    engine::Transform& scaled = *rect->transform();
    engine::Tweens::Kill(scaled);
    engine::Tweens::Scale(scaled, engine::Vec3(scale, scale, 1.0f), duration).SetUpdate(true);
}

void WidgetRateUs::Show(bool immediately) {
    (void)immediately;
    // A leave sequence left over from the previous show would otherwise go on to call OnClose on
    // the freshly shown widget.
    StopRoutine(rateRoutine_);
    StopRoutine(showRoutine_);
    rated_ = false;
    rating_ = 0;
    // Zeroed before activation so that the panel does not appear at its old size before it scales
    // in.
    SetScale(panelRate.Get(), 0.0f);
    gameObject()->SetActive(true);
    ScaleTo(panelRate.Get(), 1.0f, kPanelIn);

    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        // Finds the fade of RateAndLeave because that tween names the group as its target.
        engine::Tweens::Kill(*group);
        group->alpha = 1.0f;  // a rating fades the widget out; a later show starts opaque
    }
    // The callbacks hold a Ref and check it, since a button or star may fire after the widget is
    // gone.
    engine::Ref<WidgetRateUs> self(this);
    if (engine::Button* rate = activeButton.Get()) {
        // Each show adds its listeners again; without the clearing, a second show would make one
        // tap call the handler twice.
        rate->onClick.RemoveAllListeners();
        rate->onClick.AddListener([self] {
            if (WidgetRateUs* widget = self.Get()) {
                widget->OnRateUS();
            }
        });
        rate->SetInteractable(true);
    }
    if (engine::Button* close = closeButton.Get()) {
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener([self] {
            if (WidgetRateUs* widget = self.Get()) {
                widget->OnClose();
            }
        });
        SetScale(RectOf(close), 1.0f);
    }
    SetScale(rewardPanelRT.Get(), 1.0f);
    for (size_t i = 0; i < stars.size(); ++i) {
        StarsRateUsButton* star = stars[i].Get();
        if (!star) {
            continue;
        }
        star->OnClickAction.Clear();
        // Captured by value, so each star keeps its own number: index 0 gives 1, index 4 gives 5.
        const int count = static_cast<int>(i) + 1;
        star->OnClickAction.Subscribe([self, count] {
            if (WidgetRateUs* widget = self.Get()) {
                widget->SetRate(count);
            }
        });
        star->isClickable = false;
        star->SetFilled(false);
        SetScale(RectOf(star), 0.0f);
    }
    SetScale(logoRT.Get(), 0.0f);
    SetScale(logoTextRT.Get(), 0.0f);
    showRoutine_ = StartRoutine(Showing());
}

// The waits add up: logo at 0.5 s, its text at 0.7 s, the first star at 0.8 s and one more every
// 0.05 s. With five stars the last starts at 1.0 s and is full size at 1.3 s.
engine::Routine WidgetRateUs::Showing() {
    transform()->SetAsLastSibling();
    co_await engine::Wait::SecondsRealtime{0.5f};
    ScaleTo(logoRT.Get(), 1.0f, kPopIn);
    co_await engine::Wait::SecondsRealtime{0.2f};
    ScaleTo(logoTextRT.Get(), 1.0f, kPopIn);
    co_await engine::Wait::SecondsRealtime{0.1f};
    for (const auto& star : stars) {
        ScaleTo(RectOf(star.Get()), 1.0f, kPopIn);
        co_await engine::Wait::SecondsRealtime{0.05f};
    }
}

// Clears and locks every star before filling the first ones, so nothing from an earlier rating
// remains. With five stars, 3 fills indexes 0 to 2, while 7 is clamped to 5 and a negative count
// to 0.
void WidgetRateUs::SetRate(int starsCount) {
    for (const auto& star : stars) {
        if (StarsRateUsButton* used = star.Get()) {
            used->SetFilled(false);
            used->OnClick();
        }
    }
    const int count = std::clamp(starsCount, 0, static_cast<int>(stars.size()));
    rating_ = count;
    for (int i = 0; i < count; ++i) {
        StarsRateUsButton* star = stars[static_cast<size_t>(i)].Get();
        engine::RectTransform* rect = RectOf(star);
        if (!star || !rect) {
            continue;
        }
        star->SetFilled(true);
        engine::Transform& scaled = *rect->transform();
        // The star may still be popping in when it is tapped.
        engine::Tweens::Kill(scaled);
        // The second half starts 0.12 s later, by which time the star may have been destroyed.
        engine::Ref<engine::Transform> bounced(&scaled);
        engine::Tweens::Scale(scaled, engine::Vec3(1.2f, 1.2f, 1.0f), kStarBounce)
            .SetUpdate(true)
            .OnComplete([bounced] {
                if (engine::Transform* back = bounced.Get()) {
                    engine::Tweens::Scale(*back, engine::Vec3(1.0f), kStarBounce).SetUpdate(true);
                }
            });
    }
}

void WidgetRateUs::OnRateUS() {
    // One tap opens the page once: a second tap while the widget leaves does nothing.
    if (rated_) {
        return;
    }
    // Stays set until the next Show, which also makes the button interactable again.
    rated_ = true;
    if (engine::Button* rate = activeButton.Get()) {
        rate->SetInteractable(false);
    }
    // The result is ignored: the widget leaves whether or not the page opened.
    OpenUrl(storePageUrl);
    if (gameObject()->activeInHierarchy()) {
        rateRoutine_ = StartRoutine(RateAndLeave());
    }
}

// Takes about 1.0 s before OnClose: 0.2 wait, 0.1 reward shrink, 0.3 wait, 0.4 fade. The close
// button's 0.3 s shrink is not awaited; it runs beside the reward's and ends before the fade
// begins.
engine::Routine WidgetRateUs::RateAndLeave() {
    co_await engine::Wait::SecondsRealtime{0.2f};
    ScaleTo(RectOf(closeButton.Get()), 0.0f, 0.3f);
    if (engine::RectTransform* reward = rewardPanelRT.Get()) {
        engine::Transform& scaled = *reward->transform();
        engine::Tweens::Kill(scaled);
        // Built here and not through ScaleTo because the routine needs the tween itself to wait
        // on.
        engine::Tween shrink =
            engine::Tweens::Scale(scaled, engine::Vec3(0.0f, 0.0f, 1.0f), 0.1f).SetUpdate(true);
        co_await shrink.WaitForCompletion();
    }
    co_await engine::Wait::SecondsRealtime{0.3f};
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        engine::Ref<engine::CanvasGroup> target(group);
        engine::Tween fade =
            engine::Tweens::Fade([target] { return target ? target->alpha : 0.0f; },
                                 [target](float value) {
                                     if (target) {
                                         target->alpha = value;
                                     }
                                 },
                                 0.0f, 0.4f);
        fade.SetUpdate(true).SetTarget(*group);
        co_await fade.WaitForCompletion();
    }
    OnClose();
}

engine::Routine WidgetRateUs::WaitRateUs() {
    co_await engine::Wait::SecondsRealtime{0.3f};
    OnRateUS();
}

void WidgetRateUs::OnClose() {
    // Listeners go first, so the buttons cannot call back in while the panel is shrinking.
    if (engine::Button* rate = activeButton.Get()) {
        rate->onClick.RemoveAllListeners();
    }
    if (engine::Button* close = closeButton.Get()) {
        close->onClick.RemoveAllListeners();
    }
    engine::RectTransform* panel = panelRate.Get();
    engine::Ref<WidgetRateUs> self(this);
    // Shared by the immediate and the animated endings. It also stops a pop-in that is still
    // running when the widget is closed early.
    auto deactivate = [self] {
        if (WidgetRateUs* widget = self.Get()) {
            widget->StopRoutine(widget->showRoutine_);
            widget->gameObject()->SetActive(false);
        }
    };
    if (!panel || !gameObject()->activeInHierarchy()) {
        deactivate();
        return;
    }
    engine::Transform& scaled = *panel->transform();
    engine::Tweens::Kill(scaled);
    engine::Tween shrink =
        engine::Tweens::Scale(scaled, engine::Vec3(0.0f, 0.0f, 1.0f), kPanelIn).SetUpdate(true);
    // A tween that is not running would not report completion, so the widget is deactivated
    // directly.
    if (!shrink.IsActive()) {
        deactivate();
        return;
    }
    shrink.OnComplete(deactivate);
}

}  // namespace splice
