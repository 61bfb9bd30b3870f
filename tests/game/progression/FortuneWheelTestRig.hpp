/*
 * Builds a working fortune wheel widget in code, so that tests can control its items, ads and time
 * without authored content. The constructor installs the ad kit, makes the items, wires the widget
 * while its root is inactive, then activates it and hands the items to the wheel. Tests step
 * ui.world to let time pass and read prizes from the completed and left lists. The destructor
 * takes back the global ad state, so only one rig should exist at a time.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/data/IngredientData.hpp"
#include "game/progression/FortuneWheel.hpp"
#include "game/progression/FortuneWheelWidget.hpp"
#include "game/publisher/AdsMediator.hpp"
#include "game/publisher/AdsWraper.hpp"
#include "game/publisher/FakeRewardedKit.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

namespace offertest {

// The fortune wheel widget built in code on a 540x960 screen: a wheel of `count` plain
// ingredients (800 canvas units wide) in the wheel group, the prize group, the boost and
// no-thanks buttons of the widget's mediator, and a kit whose ads the test closes.
class FortuneWheelRig {
public:
    explicit FortuneWheelRig(int count) {
        splice::Orvel::Install(&kit);
        // These flags are static, so they are reset here in case an earlier test left them set.
        splice::AdsWraper::useSimulatedAds = false;
        splice::AdsWraper::IsAdsProcess = false;
        ui.canvasObject->AddComponent<splice::UIScreens>();
        for (int i = 0; i < count; ++i) {
            items.push_back(std::make_unique<splice::IngredientData>());
            items.back()->SetName("Item" + std::to_string(i));
        }

        root = &ui.world.CreateGameObject("FortuneWheelWidget", &ui.canvasObject->transform());
        // Stays inactive until the references below are filled in, so the widget, mediator and
        // wheel first become active fully wired.
        root->SetActive(false);
        root->AddComponent<engine::RectTransform>()->Stretch();
        root->AddComponent<engine::CanvasGroup>();
        engine::GameObject& wheelGroupObject = Child("WheelGroup", *root);
        wheelGroupObject.GetComponent<engine::RectTransform>()->Stretch();
        wheelGroup = wheelGroupObject.AddComponent<engine::CanvasGroup>();
        // The width of 800 gives segment outlines a radius of 400.
        engine::GameObject& wheelObject = Child("Wheel", wheelGroupObject, {800, 800});
        engine::GameObject& center = Child("Center", wheelObject, {0, 0});
        wheel = wheelObject.AddComponent<splice::FortuneWheel>();
        // The centre spot is what CenterAngle reads the rotation from.
        wheel->wheelCenterSpot = center.GetComponent<engine::RectTransform>();
        wheel->segmentColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};

        engine::GameObject& prizeGroupObject = Child("PrizeGroup", *root);
        prizeGroup = prizeGroupObject.AddComponent<engine::CanvasGroup>();
        prizeIcon = Child("PrizeIcon", prizeGroupObject).AddComponent<engine::Image>();

        boost = Child("Boost", *root, {400, 160}, {0, -700}).AddComponent<engine::Button>();
        noThanks = Child("NoThanks", *root, {400, 120}, {0, -880}).AddComponent<engine::Button>();
        boost->gameObject()->AddComponent<engine::Image>();
        noThanks->gameObject()->AddComponent<engine::Image>();
        mediator = root->AddComponent<splice::AdsMediator>();
        mediator->takeOffer = boost;
        mediator->noThanks = noThanks;

        widget = root->AddComponent<splice::FortuneWheelWidget>();
        widget->adsMediator = mediator;
        widget->fortuneWheel = wheel;
        widget->boostButton = boost;
        widget->noThanksButton = noThanks;
        widget->wheelGroup = wheelGroup;
        widget->prizeGroup = prizeGroup;
        widget->iconImage = prizeIcon;
        // Both callbacks capture this, so the rig must stay at the address where it was
        // constructed.
        widget->OnFortuneWheelComplete.Subscribe(
            [this](splice::FortuneWheelWidget::Storable* p) { completed.push_back(p); });
        widget->OnOkButtonClick.Subscribe(
            [this](splice::FortuneWheelWidget::Storable* p) { left.push_back(p); });
        root->SetActive(true);
        // Items are set after the wheel's creation, which takes them from the database.
        for (auto& item : items) {
            // The wheel gets raw pointers, while the items vector keeps ownership. Tests compare a
            // prize with items[result].get(), so the order here must match the order of items.
            wheel->fortuneWheelStorables.push_back(item.get());
        }
        // The segments follow the item list only when they are rebuilt, so this has to come after
        // the items are added.
        wheel->UpdateSegments();
    }
    ~FortuneWheelRig() {
        // Runs before the members are destroyed, so the global pointer to the kit is gone before
        // the kit itself.
        splice::Orvel::Install(nullptr);
        splice::AdsWraper::IsAdsProcess = false;
    }

    engine::GameObject& Child(const std::string& name, engine::GameObject& parent,
                              engine::Vec2 size = {1080, 1920}, engine::Vec2 position = {0, 0}) {
        // The RectTransform is added here, so callers can fetch it from the returned object at
        // once. The default size suits full-screen groups.
        engine::GameObject& object = ui.world.CreateGameObject(name, &parent.transform());
        auto* rect = object.AddComponent<engine::RectTransform>();
        rect->sizeDelta = size;
        rect->anchoredPosition = position;
        return object;
    }
    // May differ by whole turns from the angle a spin aimed at, so callers compare it modulo 360.
    float CenterAngle() const { return wheel->wheelCenterSpot->transform()->localEulerAngles().z; }
    // Shows the widget, lets the poll find the ad and takes the offer.
    void ShowAndTakeOffer() {
        widget->Show(true);
        // The order matters: the ad turns up only after the widget is shown, and the 0.2 s gives
        // the poll time to find it before the offer is taken. The ad is left open, and the test
        // ends it with kit.CloseAd.
        kit.rewardedAvailable = true;
        ui.world.RunFor(0.2);
        mediator->TakeOffer();
    }

    // Declared before ui because members are destroyed in reverse order, so the kit outlives the
    // world whose components use it.
    FakeRewardedKit kit;
    uitest::UiFixture ui;
    std::vector<std::unique_ptr<splice::IngredientData>> items;
    engine::GameObject* root = nullptr;
    engine::CanvasGroup* wheelGroup = nullptr;
    engine::CanvasGroup* prizeGroup = nullptr;
    engine::Image* prizeIcon = nullptr;
    engine::Button* boost = nullptr;
    engine::Button* noThanks = nullptr;
    splice::FortuneWheel* wheel = nullptr;
    splice::AdsMediator* mediator = nullptr;
    splice::FortuneWheelWidget* widget = nullptr;
    // Collects prizes announced by OnFortuneWheelComplete, while left collects those passed to
    // OnOkButtonClick. Keeping them apart lets a test see that a prize was won but not yet
    // confirmed.
    std::vector<splice::FortuneWheelWidget::Storable*> completed;
    std::vector<splice::FortuneWheelWidget::Storable*> left;
};

}  // namespace offertest
