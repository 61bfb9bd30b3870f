#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/events/Event.hpp"
#include "game/publisher/AdsScreen.hpp"
#include "game/publisher/ResultMediator.hpp"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace splice {

// Drives one rewarded offer: its take-offer button, optional no-thanks button, the waiting
// spinner (`progress`) and the ready marker (`available`), the availability poll and the ad.
//
// Cycle: ShowOffer(key) -> waiting (spinner turning 45 degrees per 0.1 s of game time, the
// button waiting for the poll) -> ready (marker, button enabled) -> playing (interface input
// off, buttons disabled) -> done (AdsDone) or aborted (AdsAbort: back to waiting with the
// no-thanks button shown at once). A fresh offer shows its no-thanks button after
// TIME_SHOW_NO_TAHNKS seconds of real time, so the delay runs while the game is paused.
//
// Guarantees: one offer never has two ads running (a tap while its ad plays is ignored); a
// tap never leaves interface input off (it is restored on every path that starts no ad, and
// when the ad closes); the consumer's callback hears each ad's close once; Disable stops the
// poll until the next ShowOffer or ResetState. A tap that finds an ad ready before the poll
// has marked the offer starts that ad at once.
class AdsMediator : public engine::Component {
public:
    using ResultMediator = splice::ResultMediator;
    using ResultCallback = std::function<void(ResultMediator)>;

    static constexpr float kPollInterval = 0.1f;
    static constexpr float kSpinnerStep = 45.0f;

    engine::Event<> OnDisable;
    engine::Event<> OnClick;
    engine::Event<> OnLoadOffer;
    engine::Event<> OnResetState;
    engine::Event<ResultMediator> OnResult;

    inline static float TIME_SHOW_NO_TAHNKS = 3.0f;
    static constexpr std::string_view KEY_MESSAGE_NO_INTERNET_CONNECTION =
        "no_internet_connection_message";

    engine::Ref<engine::GameObject> progress;
    engine::Ref<engine::GameObject> available;
    engine::Ref<engine::Button> takeOffer;
    engine::Ref<engine::Button> noThanks;
    float angle = 0.0f;  // degrees
    double time = 0.0;   // game time of the last poll
    bool isRewardedAvailable = false;
    bool isClickAvailable = false;
    // The consumer's result callback (consumers may assign it right after ShowOffer).
    ResultCallback callbackResult;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Update() override;

    void ShowOffer(std::string_view key);
    void SetKey(std::string_view key);
    void SetAction(ResultCallback callback) { callbackResult = std::move(callback); }
    void ChangeDisplayInfo(engine::GameObject* newProgress, engine::GameObject* newAvailable);
    void TakeOffer();
    void Disable();
    void ResetState(bool isCloseAds);
    const std::string& Key() const { return key_; }
    // An ad of this offer is on screen (its close has not been heard yet).
    bool IsAdRunning() const { return adRunning_; }

protected:
    std::string key_;

private:
    void OnCloseReward(bool result);
    void OnNoThanks();
    void ShowNoThanks();
    engine::Routine DelayNoThanks();

    engine::RoutineHandle noThanksRoutine_;
    bool adRunning_ = false;
    bool polling_ = false;
};

}  // namespace splice
