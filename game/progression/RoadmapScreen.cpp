#include "game/progression/RoadmapScreen.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/progression/Roadmap.hpp"

namespace splice {

void RoadmapScreen::VisitFields(engine::FieldVisitor& v) {
    TemplateScreen::VisitFields(v);
    engine::Field(v, "roadmap", roadmap);
    engine::Field(v, "okButton", okButton);
    engine::Field(v, "animator", animator);
}

void RoadmapScreen::Awake() {
    if (!roadmap) {
        roadmap = GetComponentInChildren<splice::Roadmap>(true);
    }
    if (okButton) {
        engine::Ref<RoadmapScreen> self(this);
        okButton->onClick.AddListener([self] {
            if (RoadmapScreen* screen = self.Get()) {
                screen->OnOkButtonClick();
            }
        });
    }
}

void RoadmapScreen::Show(bool immediately) {
    isEvaluating_ = true;
    leaving_ = false;
    SetOkButtonAs(false);
    TemplateScreen::Show(immediately);
    if (immediately) {
        OnEndShow();
    }
}

void RoadmapScreen::OnEndShow() {
    if (engine::Animator* player = animator.Get()) {
        player->SetTrigger(kShowTrigger);
    }
    StopRoutine(showed_);
    showed_ = StartRoutine(RaiseShowed());
}

engine::Routine RoadmapScreen::RaiseShowed() {
    co_await engine::Wait::Seconds{kShowedDelay};
    const bool listened = !OnScreenShowed.empty();
    OnScreenShowed.Invoke();
    if (listened) {
        co_await engine::Wait::Seconds{kOkButtonFallback};
    }
    if (isEvaluating_ && !leaving_) {
        SetOkButtonAs(true);
    }
}

void RoadmapScreen::OnEndHide() {
    StopRoutine(showed_);
    TemplateScreen::OnEndHide();
    isEvaluating_ = false;
}

engine::Routine RoadmapScreen::Evaluating() {
    do {
        co_await engine::Wait::NextFrame{};
    } while (isEvaluating_);
}

void RoadmapScreen::SetOkButtonAs(bool shown) {
    if (engine::Button* button = okButton.Get()) {
        button->interactable = shown;
        button->gameObject()->SetActive(shown);
    }
}

bool RoadmapScreen::IsOkButtonShown() const {
    const engine::Button* button = okButton.Get();
    return button && button->interactable && button->gameObject()->activeInHierarchy();
}

void RoadmapScreen::OnOkButtonClick() {
    if (leaving_ || !isEvaluating_) {
        return;
    }
    leaving_ = true;
    Hide(false);
    onComplete_.Invoke();
}

}  // namespace splice
