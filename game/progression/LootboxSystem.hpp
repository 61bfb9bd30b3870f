#pragma once

#include <string>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/core/World.hpp"
#include "game/flow/Singleton.hpp"
#include "game/progression/ILoot.hpp"
#include "game/progression/ILootable.hpp"
#include "game/progression/LootboxWidget.hpp"

namespace splice {

class IngredientData;
class WinCommand;

// Hands out what a completed roadmap walk reaches, in a lootbox on the win screen.
//
// InitializeLootbox(lootData, priority):
// - an item the player already owns (PlayerData.items holds its name) gets nothing: no
//   lootbox, no widget, items unchanged; so a replayed event never grants twice;
// - otherwise the item is stored as owned at once (NewItem(name, isNew true), saved), before
//   anything is shown: a game killed during the presentation keeps it, and nothing the player
//   does with the offer takes it back;
// - then its loot template is built under the lootbox widget, its ILoot<T> component is
//   initialised with the item, the widget keeps the model, and the widget joins the win
//   sequence at index `priority` (1: right after the roadmap). The index is kept before the
//   sequence's last widget (the ingredient progress widget, which ends the sequence), and the
//   widget joins at most once per sequence. While the widget is already on screen a second
//   set-up only grants its item.
// A missing template, ILoot component, widget or win command is logged and leaves the grant
// as it is.
//
// While enabled it listens to RoadmapSystem's OnRoadCompleted(ingredient, priority).
class LootboxSystem : public Singleton<LootboxSystem> {
public:
    engine::Ref<LootboxWidget> lootboxWidget;
    engine::Ref<splice::WinCommand> winCommand;

    void OnEnable() override;
    void OnDisable() override;

    template <typename T>
    void InitializeLootbox(T& lootData, int priority) {
        const ILootable& lootable = lootData;
        if (!Grant(lootable.Name())) {
            return;
        }
        LootboxWidget* widget = Widget();
        if (!widget) {
            engine::Log::Error("LootboxSystem: no LootboxWidget; '{0}' is granted unseen",
                               lootable.Name());
            return;
        }
        if (widget->IsEvaluating()) {
            engine::Log::Warning("LootboxSystem: a lootbox is on screen; '{0}' is granted unseen",
                                 lootable.Name());
            return;
        }
        engine::GameObject* model = BuildModel(lootable, *widget);
        if (!model) {
            return;
        }
        ILoot<T>* loot = FindLoot<T>(*model);
        if (!loot) {
            engine::Log::Error("LootboxSystem: the loot template of '{0}' has no loot component",
                               lootable.Name());
            world()->Destroy(*model);
            return;
        }
        loot->Initialize(lootData);
        widget->InitializeLoot(*model);
        InsertWidget(*widget, priority);
    }

    // The handler of the roadmap's completion event.
    void OnRoadCompleted(IngredientData* ingredient, int priority);

protected:
    void Setup() override;

private:
    // Stores `name` as a new item; false when the player owns it already.
    static bool Grant(const std::string& name);
    LootboxWidget* Widget();
    splice::WinCommand* Command();
    engine::GameObject* BuildModel(const ILootable& lootable, LootboxWidget& widget);
    void InsertWidget(LootboxWidget& widget, int priority);

    template <typename T>
    static ILoot<T>* FindLoot(engine::GameObject& model) {
        if (auto* own = model.GetComponent<ILoot<T>>()) {
            return own;
        }
        return model.GetComponentInChildren<ILoot<T>>(true);
    }

    engine::Subscription roadCompleted_;
};

}  // namespace splice
