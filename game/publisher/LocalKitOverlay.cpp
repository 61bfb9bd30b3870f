/*
 * Builds a small UI tree in code and then switches its parts on and off. Awake calls Build, which
 * creates the canvas, the banner and the ad panel, both hidden, and keeps references to the parts
 * that change later. The other methods test those references before use, so they do nothing while
 * a part is missing. Countdown and timing live with the caller; a tap comes back to it through
 * onClose.
 */
#include "game/publisher/LocalKitOverlay.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace splice {

namespace {

using engine::Vec2;
using engine::Vec4;

engine::RectTransform& AddRect(engine::World& world, const char* name, engine::GameObject& parent) {
    engine::GameObject& object = world.CreateGameObject(name, &parent.transform());
    return *object.AddComponent<engine::RectTransform>();
}

// The label spans its parent's width with 40 units free on each side (80 in total) and is centred
// vertically before the offset. It takes no raycasts, so a tap on the text reaches the graphic
// behind it, such as the close button.
engine::Text& AddLabel(engine::World& world, const char* name, engine::GameObject& parent,
                       Vec2 position, float size) {
    engine::RectTransform& rect = AddRect(world, name, parent);
    rect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    rect.sizeDelta = {-80.0f, size * 1.6f};
    rect.anchoredPosition = position;
    auto* text = rect.gameObject()->AddComponent<engine::Text>();
    text->fontSize = size;
    text->raycastTarget = false;
    text->color = Vec4(1.0f);
    return *text;
}

}  // namespace

void LocalKitOverlay::Awake() {
    Build();
}

void LocalKitOverlay::Build() {
    engine::World& world = *this->world();
    engine::GameObject& root = *gameObject();
    if (!root.GetComponent<engine::RectTransform>()) {
        root.AddComponent<engine::RectTransform>();
    }
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    root.AddComponent<engine::GraphicRaycaster>();

    engine::RectTransform& banner = AddRect(world, "Banner", root);
    banner.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    // The pivot on the bottom edge makes the strip grow upwards from the screen's edge; a centred
    // pivot would push half of it out of the picture.
    banner.pivot = {0.5f, 0.0f};
    banner.sizeDelta = {0.0f, 150.0f};
    auto* bannerImage = banner.gameObject()->AddComponent<engine::Image>();
    bannerImage->color = Vec4(0.82f, 0.84f, 0.88f, 1.0f);
    // Taps go through the banner to whatever lies under it.
    bannerImage->raycastTarget = false;
    engine::Text& bannerLabel =
        AddLabel(world, "BannerLabel", *banner.gameObject(), {0.0f, 0.0f}, 44.0f);
    bannerLabel.text = "Banner";
    bannerLabel.color = Vec4(0.25f, 0.25f, 0.3f, 1.0f);
    banner_ = banner.gameObject();
    banner.gameObject()->SetActive(false);

    engine::RectTransform& panel = AddRect(world, "Advertisement", root);
    panel.Stretch();
    // Unlike the banner, this image does not opt out of raycasts, and that is how it keeps taps
    // from the game.
    auto* panelImage = panel.gameObject()->AddComponent<engine::Image>();
    panelImage->color = Vec4(0.05f, 0.05f, 0.08f, 0.97f);
    title_ = &AddLabel(world, "Title", *panel.gameObject(), {0.0f, 240.0f}, 96.0f);
    countdown_ = &AddLabel(world, "Countdown", *panel.gameObject(), {0.0f, -40.0f}, 72.0f);

    engine::RectTransform& close = AddRect(world, "Close", *panel.gameObject());
    close.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    // Anchor and pivot share the top right corner, so the negative offsets below move the button
    // inwards by 40 on both axes.
    close.pivot = {1.0f, 1.0f};
    close.anchoredPosition = {-40.0f, -40.0f};
    close.sizeDelta = {260.0f, 120.0f};
    auto* closeImage = close.gameObject()->AddComponent<engine::Image>();
    closeImage->color = Vec4(0.9f, 0.9f, 0.92f, 1.0f);
    closeButton_ = close.gameObject()->AddComponent<engine::Button>();
    engine::Text& closeLabel =
        AddLabel(world, "CloseLabel", *close.gameObject(), {0.0f, 0.0f}, 48.0f);
    closeLabel.text = "Close";
    closeLabel.color = Vec4(0.1f, 0.1f, 0.12f, 1.0f);
    // Reads onClose at the moment of the tap, so it can be assigned after the overlay has been
    // built.
    closeButton_->onClick.AddListener([this] {
        if (onClose) {
            onClose();
        }
    });
    close.gameObject()->SetActive(false);
    adPanel_ = panel.gameObject();
    panel.gameObject()->SetActive(false);
}

// Clears what the previous ad left in the countdown and the close button before the panel appears.
// As last sibling the panel is drawn over the banner.
void LocalKitOverlay::ShowAd(std::string_view title) {
    if (title_) {
        title_->text = std::string(title);
    }
    SetCountdown({});
    SetCloseVisible(false);
    if (adPanel_) {
        adPanel_->transform().SetAsLastSibling();
        adPanel_->SetActive(true);
    }
}

void LocalKitOverlay::SetCountdown(std::string_view text) {
    // Written only on a change, so repeated calls with the same text leave the label alone.
    if (countdown_ && countdown_->text != text) {
        countdown_->text = std::string(text);
    }
}

void LocalKitOverlay::SetCloseVisible(bool visible) {
    if (closeButton_ && closeButton_->gameObject()->activeSelf() != visible) {
        closeButton_->gameObject()->SetActive(visible);
    }
}

void LocalKitOverlay::HideAd() {
    if (adPanel_) {
        adPanel_->SetActive(false);
    }
}

bool LocalKitOverlay::adVisible() const {
    return adPanel_ && adPanel_->activeSelf();
}

// Looks at the whole hierarchy, because HideAd switches off just the panel and the button's own
// flag can still be on.
bool LocalKitOverlay::closeVisible() const {
    return closeButton_ && closeButton_->gameObject()->activeInHierarchy();
}

std::string LocalKitOverlay::countdownText() const {
    return countdown_ ? countdown_->text : std::string();
}

void LocalKitOverlay::SetBannerVisible(bool visible) {
    if (banner_ && banner_->activeSelf() != visible) {
        banner_->SetActive(visible);
    }
}

bool LocalKitOverlay::bannerVisible() const {
    return banner_ && banner_->activeSelf();
}

}  // namespace splice
