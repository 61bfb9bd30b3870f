#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/events/Event.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "engine/math/Types.hpp"
#include "game/progression/IFortuneWheelStorable.hpp"

namespace engine {
class GameObject;
class RectTransform;
class Template;
}  // namespace engine

namespace splice {

class FortuneCircleSegment;
class IngredientData;
class UiSparkles;

// The fortune wheel: one equal slice per item under `wheelCenterSpot`, spun about z.
//
// - On creation the items are the ingredient database's fortune ingredients, in order, and
//   the wheel is built. Show() builds the slices (slice i starts at firstSegmentAngleOffset +
//   i x 360 / n, coloured segmentColors[i mod length], totalMaxVertices / n outline points,
//   radius half the wheel's width); UpdateSegments() destroys them, turns the centre back to
//   0 and builds again.
// - RotateWheel(): t = 5..9 extra turns and a uniformly random slice r; the centre turns from
//   its angle to -(360 t + anglePerItem (r - 0.5)) through `spinCurve` over
//   SpinDuration x t / 6 seconds, the stop burst plays, and 0.3 s later OnFortuneWheelComplete
//   hears item r. A spin cannot be restarted while one runs; a spin cut short by the wheel
//   going inactive is forgotten, so the next spin can start.
// - With no items the wheel stays empty (reported) and never spins.
class FortuneWheel : public engine::Component {
public:
    using Storable = IFortuneWheelStorable<IngredientData>;

    static constexpr int kMinExtraTurns = 5;
    static constexpr int kMaxExtraTurns = 9;
    static constexpr float kAfterStop = 0.3f;

    engine::Event<Storable*> OnFortuneWheelComplete;

    engine::Ref<engine::RectTransform> rectTransform;
    engine::AnimationCurve spinCurve = DefaultSpinCurve();
    engine::Ref<engine::RectTransform> wheelCenterSpot;
    std::vector<engine::Ref<FortuneCircleSegment>> segments;
    engine::Ref<engine::Template> circleSeggmentTemplate;
    float firstSegmentAngleOffset = 0.0f;
    int totalMaxVertices = 50;
    std::vector<engine::Vec4> segmentColors;
    engine::Ref<engine::GameObject> wheelFx;
    engine::Ref<engine::GameObject> wheelFxOpposite;
    float speedOfFx = 5.0f;
    float startAngle = 0.0f;
    engine::Ref<UiSparkles> mainFx;
    // Items are data assets, which live for the whole run.
    std::vector<Storable*> fortuneWheelStorables;
    float SpinDuration = 5.0f;
    engine::Vec3 startFxLocalPos{0.0f};
    float fxRadius = 0.0f;
    bool _spinning = false;
    float _anglePerItem = 0.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void OnDisable() override;

    void Show();
    void UpdateSegments();
    void RotateWheel();
    int GetNumber();

    // The centre's rotation a spin ends on.
    static float FinalAngle(float anglePerItem, int result, int extraTurns);
    static engine::AnimationCurve DefaultSpinCurve();
    // The turns and result of the last spin started (for logs and tests).
    int lastExtraTurns() const { return lastTurns_; }
    int lastResult() const { return lastResult_; }

private:
    engine::Routine Spin(float from, float to, float duration, int result);
    void SetCenterAngle(float degrees);

    engine::RoutineHandle spin_;
    int lastTurns_ = 0;
    int lastResult_ = -1;
};

}  // namespace splice
