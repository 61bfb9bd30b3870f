#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/UI/IScreenElement.hpp"

namespace splice {

// The start countdown: 3, 2, 1 one second apart, then a final word ("Go" before a race, "Fight"
// before a fight) at one of its anchors.
//
// Each number fades in over 0.2 s, scales toward 1.2 over 0.3 s eased by `scaleCurve` (a bump
// curve that returns to 0 gives a pulse), and fades out over 0.2 s after 0.8 s; the next one
// follows a second later. The word then appears the same way. StartCounting(n, ...) ends its
// routine n seconds after it starts, without waiting for the word's fades.
class CounterWidget : public engine::Component, public IScreenElement {
public:
    enum class WordType : std::int32_t { Go = 0, Fight = 1 };
    enum class AnchorType : std::int32_t { Top = 0, Center = 1, Bottom = 2 };

    struct Anchor {
        engine::Ref<engine::RectTransform> anchorRT;
        AnchorType anchorType = AnchorType::Center;

        void VisitFields(engine::FieldVisitor& v) {
            engine::Field(v, "anchorRT", anchorRT);
            engine::Field(v, "anchorType", anchorType);
        }
    };
    struct FinalWord {
        WordType wordType = WordType::Go;
        engine::Ref<engine::Text> text;

        void VisitFields(engine::FieldVisitor& v) {
            engine::Field(v, "wordType", wordType);
            engine::Field(v, "text", text);
        }
    };

    static constexpr float kFadeIn = 0.2f;
    static constexpr float kScaleSeconds = 0.3f;
    static constexpr float kScaleTo = 1.2f;
    static constexpr float kFadeOut = 0.2f;
    static constexpr float kFadeOutDelay = 0.8f;
    static constexpr float kStep = 1.0f;

    CounterWidget() { receivesTicks_ = false; }

    std::vector<Anchor> anchors;
    std::vector<FinalWord> finalWords;
    engine::AnimationCurve scaleCurve;
    engine::Ref<engine::Text> counterTMP;
    engine::Ref<engine::RectTransform> finalWordsRT;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void Show(bool immediately) override;
    void Hide(bool immediately) override;
    void StartCounting(int count, WordType wordType, AnchorType anchorType);
    // Whether the counting routine is still running.
    bool IsCounting() const { return counting_.IsRunning(); }

    void VisitFields(engine::FieldVisitor& v) override;

private:
    engine::Routine Counting(int count, WordType wordType);
    // Fades in, pulses and (after a pause) fades out one label.
    void Pop(engine::Text& label, engine::Tween& fade, engine::Tween& scale);
    void KillTweens();

    engine::RoutineHandle counting_;
    engine::Tween numberFade_;
    engine::Tween numberScale_;
    engine::Tween wordFade_;
    engine::Tween wordScale_;
};

}  // namespace splice
