#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/events/Event.hpp"
#include "game/publisher/ResultMediator.hpp"

namespace splice {

// Drives one rewarded offer: its buttons, spinner and ready marker, the availability poll and
// the ad. CONTRACT HEADER: the owner of the ads fills in the rest; these keep their signatures.
class AdsMediator : public engine::Component {
public:
    using ResultMediator = splice::ResultMediator;
    using ResultCallback = std::function<void(ResultMediator)>;

    engine::Event<> OnDisable;
    engine::Event<> OnClick;
    engine::Event<> OnLoadOffer;
    engine::Event<> OnResetState;
    engine::Event<ResultMediator> OnResult;

    inline static float TIME_SHOW_NO_TAHNKS = 3.0f;
    static constexpr std::string_view KEY_MESSAGE_NO_INTERNET_CONNECTION =
        "no_internet_connection_message";

    // The consumer's result callback (consumers may assign it right after ShowOffer).
    ResultCallback callbackResult;

    void ShowOffer(std::string_view key) { (void)key; }
    void SetKey(std::string_view key) { (void)key; }
    void SetAction(ResultCallback callback) { callbackResult = std::move(callback); }
    void TakeOffer() {}
    void Disable() {}
    void ResetState(bool isCloseAds) { (void)isCloseAds; }
    const std::string& Key() const { return key_; }

protected:
    std::string key_;
};

}  // namespace splice

#include "game/flow/Singleton.hpp"

namespace splice {

// The simulated rewarded ad. CONTRACT HEADER: the owner of the ads fills in the rest.
class AdsScreen : public Singleton<AdsScreen> {
public:
    void Show(std::string_view place, std::function<void(bool)> resultCallback) {
        (void)place, (void)resultCallback;
    }
    void Close() {}
};

}  // namespace splice
