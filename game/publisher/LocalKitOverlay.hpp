#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace splice {

// What the local kit draws over the game, on a canvas of its own above every other: the
// simulated full-screen ad (a dark panel that swallows taps, a title, a countdown and a close
// button) and the banner strip along the bottom edge. It only shows what the kit tells it.
class LocalKitOverlay final : public engine::Component {
public:
    static constexpr int kSortingOrder = 32000;

    LocalKitOverlay() { receivesTicks_ = false; }

    void Awake() override;

    void ShowAd(std::string_view title);
    void SetCountdown(std::string_view text);
    void SetCloseVisible(bool visible);
    void HideAd();
    bool adVisible() const;
    bool closeVisible() const;
    std::string countdownText() const;

    void SetBannerVisible(bool visible);
    bool bannerVisible() const;

    // Runs when the close button is tapped.
    std::function<void()> onClose;
    engine::Button* closeButton() const { return closeButton_.Get(); }

private:
    void Build();

    engine::Ref<engine::GameObject> adPanel_;
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::Button> closeButton_;
    engine::Ref<engine::GameObject> banner_;
};

}  // namespace splice
