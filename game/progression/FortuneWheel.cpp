/*
 * Builds a ring of equal slices from a list of items and turns the whole ring to one drawn at
 * random. Awake fills the item list and then builds the slices, while UpdateSegments clears the
 * old ones before it builds again. RotateWheel picks the outcome before anything moves; the Spin
 * routine only plays the turn towards it and reports the item afterwards. `_anglePerItem`, set
 * during the build, fixes where a spin ends, so the slices must be built before the first spin.
 */
#include "game/progression/FortuneWheel.hpp"

#include <cmath>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/data/Database.hpp"
#include "game/data/IngredientData.hpp"
#include "game/data/IngredientsDatabase.hpp"
#include "game/progression/FortuneCircleSegment.hpp"
#include "game/progression/UiSparkles.hpp"

namespace splice {

void FortuneWheel::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "rectTransform", rectTransform);
    engine::Field(visitor, "spinCurve", spinCurve);
    engine::Field(visitor, "wheelCenterSpot", wheelCenterSpot);
    engine::Field(visitor, "circleSeggmentTemplate", circleSeggmentTemplate);
    engine::Field(visitor, "firstSegmentAngleOffset", firstSegmentAngleOffset);
    engine::Field(visitor, "totalMaxVertices", totalMaxVertices);
    engine::Field(visitor, "segmentColors", segmentColors);
    engine::Field(visitor, "wheelFx", wheelFx);
    engine::Field(visitor, "wheelFxOpposite", wheelFxOpposite);
    engine::Field(visitor, "speedOfFx", speedOfFx);
    engine::Field(visitor, "startAngle", startAngle);
    engine::Field(visitor, "mainFx", mainFx);
    engine::Field(visitor, "SpinDuration", SpinDuration);
}

engine::AnimationCurve FortuneWheel::DefaultSpinCurve() {
    // Fast start, long easing stop.
    return engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

float FortuneWheel::FinalAngle(float anglePerItem, int result, int extraTurns) {
    return -(anglePerItem * static_cast<float>(result) - 0.5f * anglePerItem +
             360.0f * static_cast<float>(extraTurns));
}

void FortuneWheel::Awake() {
    fortuneWheelStorables.clear();
    if (engine::GameObject* fx = wheelFx.Get()) {
        startFxLocalPos = fx->transform().localPosition();
        fxRadius = startFxLocalPos.y;
        fx->SetActive(false);
    }
    if (engine::GameObject* fx = wheelFxOpposite.Get()) {
        fx->SetActive(false);
    }
    // The list has to be complete before Show() below, which sizes the slices by its length. Null
    // entries are skipped and take no slice.
    if (auto* ingredients = Database::GetCollection<IngredientsDatabase>()) {
        for (const auto& entry : ingredients->FortuneDatas()) {
            if (IngredientData* data = entry.Get()) {
                fortuneWheelStorables.push_back(data);
            }
        }
    }
    Show();
}

void FortuneWheel::OnDisable() {
    if (_spinning) {
        // The routine stopped with the object; do not leave the wheel locked.
        _spinning = false;
        SetCenterAngle(0.0f);
    }
}

void FortuneWheel::SetCenterAngle(float degrees) {
    if (engine::RectTransform* center = wheelCenterSpot.Get()) {
        center->transform()->SetLocalEulerAngles({0.0f, 0.0f, degrees});
    }
}

// Adds slices to whatever `segments` already holds, so a rebuild has to go through
// UpdateSegments(). With no items or no centre it reports the problem and adds none.
void FortuneWheel::Show() {
    _spinning = false;
    if (UiSparkles* fx = mainFx.Get()) {
        fx->emissionEnabled = false;
    }
    const int n = static_cast<int>(fortuneWheelStorables.size());
    if (n == 0) {
        _anglePerItem = 0.0f;
        engine::Log::Error("FortuneWheel '{0}': no fortune items to build the wheel from",
                           gameObject()->name());
        return;
    }
    engine::RectTransform* center = wheelCenterSpot.Get();
    if (!center) {
        engine::Log::Error("FortuneWheel '{0}': no wheelCenterSpot", gameObject()->name());
        return;
    }
    _anglePerItem = 360.0f / static_cast<float>(n);
    if (!rectTransform) {
        rectTransform = GetComponent<engine::RectTransform>();
    }
    const float radius = rectTransform ? rectTransform->rect().width * 0.5f : 0.0f;
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    float angle = firstSegmentAngleOffset;
    for (int i = 0; i < n; ++i) {
        Storable* item = fortuneWheelStorables[static_cast<size_t>(i)];
        FortuneCircleSegment* segment = nullptr;
        if (circleSeggmentTemplate && assets) {
            engine::GameObject* root =
                assets->Instantiate(*circleSeggmentTemplate, *world(), center->transform());
            segment = root ? root->GetComponent<FortuneCircleSegment>() : nullptr;
            if (root && !segment) {
                engine::Log::Error(
                    "FortuneWheel: the segment template '{0}' has no "
                    "FortuneCircleSegment",
                    circleSeggmentTemplate->name());
                // The copy is dropped so that the plain slice made below takes its place instead
                // of sitting beside it.
                world()->Destroy(*root);
            }
        }
        if (!segment) {
            // No template to build from: a plain slice made here.
            engine::GameObject& object = world()->CreateGameObject("Segment", center->transform());
            object.AddComponent<engine::RectTransform>();
            object.AddComponent<engine::Image>()->raycastTarget = false;
            segment = object.AddComponent<FortuneCircleSegment>();
        }
        // Colours repeat when there are fewer of them than slices: with 3 colours, slice 4 takes
        // colour 1. Without colours the slice is white.
        const engine::Vec4 color =
            segmentColors.empty() ? engine::Vec4(1.0f)
                                  : segmentColors[static_cast<size_t>(i) % segmentColors.size()];
        IngredientData* data = item ? &item->StorableItem() : nullptr;
        // The outline points are shared out by whole-number division, so 50 over 8 slices gives 6
        // each and the remainder is dropped.
        segment->Initialize(color, item ? item->IconSprite() : nullptr,
                            data ? data->outlineSprite.Get() : nullptr, totalMaxVertices / n,
                            radius, angle, 360.0f / static_cast<float>(n));
        segments.emplace_back(segment);
        angle += 360.0f / static_cast<float>(n);
    }
}

void FortuneWheel::UpdateSegments() {
    if (!segments.empty()) {
        for (auto& segment : segments) {
            if (FortuneCircleSegment* slice = segment.Get()) {
                // Hidden now, destroyed at the end of the frame (this may run inside a tap).
                slice->gameObject()->SetActive(false);
                world()->Destroy(*slice->gameObject());
            }
        }
        segments.clear();
        SetCenterAngle(0.0f);
    }
    Show();
}

// Draws an index from 0 to n - 1, or -1 when there are no items, which Spin() reports as a null
// prize.
int FortuneWheel::GetNumber() {
    const int n = static_cast<int>(fortuneWheelStorables.size());
    return n > 0 ? world()->random().Range(0, n) : -1;
}

void FortuneWheel::RotateWheel() {
    if (_spinning) {
        return;
    }
    if (fortuneWheelStorables.empty() || !wheelCenterSpot) {
        engine::Log::Error("FortuneWheel '{0}': nothing to spin", gameObject()->name());
        return;
    }
    const int turns = world()->random().Range(kMinExtraTurns, kMaxExtraTurns + 1);
    const int result = GetNumber();
    // Whole turns are removed and the angle is brought into 0 to 360, so -67.5 becomes 292.5. With
    // at least 5 extra turns `to` is below zero, so each spin travels the same way round.
    float from = std::fmod(wheelCenterSpot->transform()->localEulerAngles().z, 360.0f);
    if (from < 0.0f) {
        from += 360.0f;
    }
    const float to = FinalAngle(_anglePerItem, result, turns);
    lastTurns_ = turns;
    lastResult_ = result;
    spin_ = StartRoutine(Spin(from, to, SpinDuration * static_cast<float>(turns), result));
}

engine::Routine FortuneWheel::Spin(float from, float to, float duration, int result) {
    _spinning = true;
    // The turn lasts a sixth of the duration passed in: 5 s and 9 turns give 45 / 6 = 7.5 s. A
    // zero duration skips the loop, so there is no division by zero.
    const float step = duration / 6.0f;
    float elapsed = 0.0f;
    while (elapsed < step) {
        const float t = spinCurve.Evaluate(elapsed / step);
        SetCenterAngle(from + (to - from) * t);
        co_await engine::Wait::NextFrame{};
        elapsed += world()->time().deltaTime();
    }
    // The last frame drawn in the loop falls short of the curve's end, so the exact angle is set
    // here.
    SetCenterAngle(to);
    // The lock ends when the wheel stops, before the pause and the event.
    _spinning = false;
    if (UiSparkles* fx = mainFx.Get()) {
        fx->emissionEnabled = true;
        fx->Play();
    }
    co_await engine::Wait::Seconds{kAfterStop};
    // The item list is public and may have changed since the draw, so the index is checked again.
    Storable* prize = (result >= 0 && result < static_cast<int>(fortuneWheelStorables.size()))
                          ? fortuneWheelStorables[static_cast<size_t>(result)]
                          : nullptr;
    engine::Log::Info("Prize: {0}", result);
    OnFortuneWheelComplete.Invoke(prize);
}

}  // namespace splice
