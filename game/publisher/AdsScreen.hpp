#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/tween/Tween.hpp"
#include "game/flow/Singleton.hpp"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace splice {

// The simulated rewarded ad: a full-screen panel that plays like an ad where the kit cannot.
// All of its waits and fades run on real time (an ad does not pause with the game).
//
// Show(place, callback): after 1 s the panel fades in (0.3 s) titled with the placement and
// blocks taps; 3 s later its close button shows; 3 s after that the ad has been watched: the
// panel fades out (0.3 s) and 0.5 s later the callback hears true. A tap on the close button
// while it shows ends the ad early: fade out, 0.5 s, callback false.
// The callback runs exactly once per Show; a Show while another ad runs closes that one first
// (its callback hears false), and so does deactivating the screen while an ad runs.
class AdsScreen : public Singleton<AdsScreen> {
public:
    static constexpr float kFadeDuration = 0.3f;
    static constexpr float kLeadIn = 1.0f;
    static constexpr float kBeforeClose = 3.0f;
    static constexpr float kAfterClose = 3.0f;
    static constexpr float kAfterHide = 0.5f;

    std::function<void(bool)> resultCallback;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Button> close;
    engine::Ref<engine::GameObject> process;
    engine::Ref<engine::Text> title;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void Show(std::string_view place, std::function<void(bool)> resultCallback);
    void Close();
    // Whether an ad is on its way or on screen (its callback has not run yet).
    bool IsShowing() const { return static_cast<bool>(resultCallback); }

    void OnDisable() override;

protected:
    void Setup() override;

private:
    engine::CanvasGroup& Group();
    void SetVisible(engine::Object* object, bool visible);
    engine::Tween FadeTo(float alpha);
    engine::Routine ShowRoutine();
    engine::Routine HideRoutine(bool result);

    engine::RoutineHandle routine_;
    engine::RoutineHandle hideRoutine_;
    engine::Tween fade_;
    std::string place_;
};

}  // namespace splice
