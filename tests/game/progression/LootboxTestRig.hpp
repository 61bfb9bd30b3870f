#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/UI/IWinScreenElement.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/data/IngredientData.hpp"
#include "game/data/IngredientLoot.hpp"
#include "game/data/ScopedPlayerData.hpp"
#include "game/flow/Runtime.hpp"
#include "game/flow/WinCommand.hpp"
#include "game/progression/Lootbox.hpp"
#include "game/progression/LootboxSystem.hpp"
#include "game/progression/LootboxWidget.hpp"
#include "game/progression/RoadmapSystem.hpp"
#include "game/publisher/AdsMediator.hpp"
#include "game/publisher/AdsWraper.hpp"
#include "game/publisher/FakeRewardedKit.hpp"

namespace loottest {

// A win widget that stands in for the roadmap or the ingredient progress widget in the list.
class StandInWidget : public engine::Component, public splice::IWinScreenElement {
public:
    void Show(bool) override {}
    void Hide(bool) override {}
    bool IsEvaluating() const override { return false; }
    void SetIsEvaluating(bool) override {}
    engine::Event<>& OnComplete() override { return complete_; }
    engine::Routine Evaluating() override { co_return; }

private:
    engine::Event<> complete_;
};

// The authored lootbox widget (and its system) in `world`, under `canvas` (which must carry the
// interface's UIScreens), over the content in `assets`: a roadmap system to raise completions,
// the win command whose list the widget joins (holding a roadmap and a progress stand-in), a
// runtime root for the chunk counter, and a kit whose ads the test closes.
class LootboxRig {
public:
    LootboxRig(engine::World& world, engine::AssetDatabase& assets, engine::GameObject& canvas)
        : world_(world), assets_(assets) {
        splice::Orvel::Install(&kit);
        splice::AdsWraper::useSimulatedAds = false;
        splice::AdsWraper::IsAdsProcess = false;
        splice::AdsMediator::TIME_SHOW_NO_TAHNKS = 3.0f;

        engine::GameObject& runtimeObject = world.CreateGameObject("Runtime");
        runtimeObject.SetActive(false);  // only its chunk counter is needed
        runtime = runtimeObject.AddComponent<splice::Runtime>();

        engine::GameObject& commandObject = world.CreateGameObject("WinCommand");
        commandObject.SetActive(false);  // only its widget list is needed
        win = commandObject.AddComponent<splice::WinCommand>();
        roadmapStandIn = world.CreateGameObject("Roadmap").AddComponent<StandInWidget>();
        progressStandIn = world.CreateGameObject("Progress").AddComponent<StandInWidget>();
        win->winScreenWidgets = {roadmapStandIn, progressStandIn};

        roadmap = world.CreateGameObject("RoadmapSystem").AddComponent<splice::RoadmapSystem>();

        const engine::Template* source = assets.FindTemplate("LootboxWidget");
        EXPECT_NE(source, nullptr);
        root = source ? assets.Instantiate(*source, world, &canvas.transform()) : nullptr;
        widget = root ? root->GetComponent<splice::LootboxWidget>() : nullptr;
        EXPECT_NE(widget, nullptr);
        if (!widget) {
            return;
        }
        widget->Hide(true);  // as the screen manager's set-up does
        widget->OnComplete().Subscribe([this] { ++completed; });
        mediator = widget->adsMediator.Get();
        box = widget->lootbox.Get();

        const engine::Template* systemSource = assets.FindTemplate("LootboxSystem");
        EXPECT_NE(systemSource, nullptr);
        engine::GameObject* systemObject =
            systemSource ? assets.Instantiate(*systemSource, world) : nullptr;
        system = systemObject ? systemObject->GetComponent<splice::LootboxSystem>() : nullptr;
        EXPECT_NE(system, nullptr);
    }
    ~LootboxRig() {
        splice::Orvel::Install(nullptr);
        splice::AdsWraper::IsAdsProcess = false;
    }
    LootboxRig(const LootboxRig&) = delete;
    LootboxRig& operator=(const LootboxRig&) = delete;

    splice::IngredientData& Ingredient(const std::string& name) {
        splice::IngredientData* found = assets_.Find<splice::IngredientData>(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // The roadmap reaching `name`'s end circle, as the win roadmap raises it.
    void Complete(const std::string& name, int priority = 1) {
        roadmap->OnRoadCompleted.Invoke(&Ingredient(name), priority);
    }
    // Shows the widget as the win sequence does and runs its evaluation.
    void Show() {
        widget->Show(false);
        evaluation = widget->StartRoutine(widget->Evaluating());
    }
    void Run(double seconds) { world_.RunFor(seconds); }

    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& item : player.data().items.Value()) {
            names.push_back(item.name);
        }
        return names;
    }
    // The win list as names: "roadmap", "lootbox", "progress".
    std::vector<std::string> WinList() const {
        std::vector<std::string> names;
        for (const auto& ref : win->winScreenWidgets) {
            const splice::IWinScreenElement* element = ref.Get();
            names.push_back(element == roadmapStandIn    ? "roadmap"
                            : element == progressStandIn ? "progress"
                            : element == widget          ? "lootbox"
                                                         : "?");
        }
        return names;
    }
    splice::IngredientData* ShownIngredient() const {
        engine::GameObject* model = widget->loot.Get();
        auto* component = model ? model->GetComponent<splice::IngredientLoot>() : nullptr;
        return component ? component->InitializeData() : nullptr;
    }
    static bool Shown(const engine::Component* component) {
        return component && component->gameObject()->activeInHierarchy();
    }

    splice::ScopedPlayerData player;
    offertest::FakeRewardedKit kit;
    splice::Runtime* runtime = nullptr;
    splice::WinCommand* win = nullptr;
    StandInWidget* roadmapStandIn = nullptr;
    StandInWidget* progressStandIn = nullptr;
    splice::RoadmapSystem* roadmap = nullptr;
    splice::LootboxSystem* system = nullptr;
    engine::GameObject* root = nullptr;
    splice::LootboxWidget* widget = nullptr;
    splice::AdsMediator* mediator = nullptr;
    splice::Lootbox* box = nullptr;
    engine::RoutineHandle evaluation;
    int completed = 0;

private:
    engine::World& world_;
    engine::AssetDatabase& assets_;
};

}  // namespace loottest
