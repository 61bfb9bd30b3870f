/*
 * Runs a countdown as one routine that restarts a fade and a scale tween on the number label at
 * each step, then does the same for the final word. StartCounting moves the labels to the chosen
 * anchor and replaces a count already under way; Counting drives the steps and Pop animates a
 * single label. Show belongs before StartCounting: it makes the group transparent and hides the
 * words, and Counting raises the group's alpha again.
 */
#include "game/progression/CounterWidget.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/runner/ScreenLayer.hpp"

namespace splice {

namespace {

void SetAlpha(engine::Text& label, float alpha) {
    label.color.w = alpha;
}

}  // namespace

void CounterWidget::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "anchors", anchors);
    engine::Field(v, "finalWords", finalWords);
    engine::Field(v, "scaleCurve", scaleCurve);
    engine::Field(v, "counterTMP", counterTMP);
    engine::Field(v, "finalWordsRT", finalWordsRT);
    engine::Field(v, "canvasGroup", canvasGroup);
}

void CounterWidget::Show(bool /*immediately*/) {
    gameObject()->SetActive(true);
    if (!canvasGroup) {
        canvasGroup = GetComponent<engine::CanvasGroup>();
    }
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0.0f;
    }
    for (const FinalWord& word : finalWords) {
        if (word.text) {
            word.text->gameObject()->SetActive(false);
        }
    }
}

void CounterWidget::Hide(bool /*immediately*/) {
    // Both halves have to stop: a routine left running would start new tweens at its next step,
    // and tweens left running would go on changing the labels.
    StopRoutine(counting_);
    KillTweens();
    gameObject()->SetActive(false);
}

void CounterWidget::KillTweens() {
    numberFade_.Kill();
    numberScale_.Kill();
    wordFade_.Kill();
    wordScale_.Kill();
}

void CounterWidget::StartCounting(int count, WordType wordType, AnchorType anchorType) {
    const Anchor* anchor = nullptr;
    for (const Anchor& candidate : anchors) {
        // An entry whose rectangle is empty is passed over, so a later entry of the same type can
        // still serve.
        if (candidate.anchorType == anchorType && candidate.anchorRT) {
            anchor = &candidate;
            break;
        }
    }
    if (anchor) {
        const glm::vec2 point = anchor->anchorRT->ScreenRect().center();
        if (counterTMP) {
            PlaceAtScreenPoint(*counterTMP->transform(), point);
        }
        if (finalWordsRT) {
            PlaceAtScreenPoint(*finalWordsRT->transform(), point);
        }
    } else {
        engine::Log::Warning("CounterWidget: no anchor of type {0}; counting where it stands",
                             static_cast<int>(anchorType));
    }
    StopRoutine(counting_);
    counting_ = StartRoutine(Counting(count, wordType));
}

void CounterWidget::Pop(engine::Text& label, engine::Tween& fade, engine::Tween& scale) {
    fade.Kill();
    scale.Kill();
    // The tween calls these lambdas on later frames, when the label may already be destroyed, so
    // they hold a Ref and test it instead of keeping the plain reference.
    engine::Ref<engine::Text> ref(&label);
    auto get = [ref] { return ref ? ref->color.w : 0.0f; };
    auto set = [ref](float a) {
        if (ref) {
            SetAlpha(*ref, a);
        }
    };
    SetAlpha(label, 0.0f);
    label.transform()->SetLocalScale(glm::vec3(1.0f));
    // Fade in, then fade out after the pause: one sequence so that a later Kill stops both.
    engine::Sequence sequence = engine::Tweens::Sequence();
    // The interval is 0.8 - 0.2 = 0.6 s, so the fade-out begins 0.8 s after the start and ends at
    // 1.0 s, just as kStep brings the next number.
    sequence.Append(engine::Tweens::Fade(get, set, 1.0f, kFadeIn))
        .AppendInterval(kFadeOutDelay - kFadeIn)
        .Append(engine::Tweens::Fade(get, set, 0.0f, kFadeOut))
        .SetTarget(label);
    fade = sequence;
    scale = engine::Tweens::Scale(*label.transform(), kScaleTo, kScaleSeconds);
    // An empty curve is not applied, which leaves the tween with its default ease.
    if (scaleCurve.Length() > 0) {
        scale.SetEase(scaleCurve);
    }
}

engine::Routine CounterWidget::Counting(int count, WordType wordType) {
    engine::Text* word = nullptr;
    for (const FinalWord& candidate : finalWords) {
        if (candidate.wordType == wordType && candidate.text) {
            word = candidate.text.Get();
            break;
        }
    }
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 1.0f;
    }
    // A count of 3 shows 3, 2, 1; a count of 0 or less skips the loop and goes straight to the
    // word.
    for (int i = 0; i < count; ++i) {
        if (engine::Text* number = counterTMP.Get()) {
            Pop(*number, numberFade_, numberScale_);
            number->text = std::to_string(count - i);
        }
        co_await engine::Wait::Seconds{kStep};
    }
    if (word) {
        word->gameObject()->SetActive(true);
        Pop(*word, wordFade_, wordScale_);
    }
}

}  // namespace splice
