/*
 * Listens for completed roads and provides the steps for presenting their ingredients as
 * lootboxes: recording ownership, building the loot model and queuing the widget on the win
 * screen. The road subscription lasts from OnEnable() to OnDisable(). The widget and the win
 * command are looked up on demand and cached, so the helpers work whether or not Setup() ran
 * first.
 */
#include "game/progression/LootboxSystem.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.hpp"
#include "game/UI/IWinScreenElement.hpp"
#include "game/data/IngredientData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/flow/WinCommand.hpp"
#include "game/progression/RoadmapSystem.hpp"

namespace splice {

// The results are dropped on purpose: the calls only fill the two cached references early.
void LootboxSystem::Setup() {
    Widget();
    Command();
}

// The roadmap must exist by now, because nothing here subscribes later if it is missing; only
// another enable tries again.
void LootboxSystem::OnEnable() {
    RoadmapSystem* roadmap = RoadmapSystem::Instance();
    if (!roadmap) {
        return;
    }
    engine::Ref<LootboxSystem> self(this);
    roadCompleted_ = engine::Subscription::To(roadmap, roadmap->OnRoadCompleted,
                                              [self](IngredientData* ingredient, int priority) {
                                                  if (self) {
                                                      self->OnRoadCompleted(ingredient, priority);
                                                  }
                                              });
}

void LootboxSystem::OnDisable() {
    roadCompleted_.Reset();
}

void LootboxSystem::OnRoadCompleted(IngredientData* ingredient, int priority) {
    if (!ingredient) {
        engine::Log::Warning("LootboxSystem: a completed road named no ingredient; no lootbox");
        return;
    }
    InitializeLootbox(*ingredient, priority);
}

// Returns true only when the name was added. An item already in the stash is left as it is, so
// repeated grants create no duplicates.
bool LootboxSystem::Grant(const std::string& name) {
    PlayerData& player = PlayerData::Instance();
    const auto& items = player.items.Value();
    const bool owned =
        std::any_of(items.begin(), items.end(),
                    [&name](const PlayerData::NewItem& item) { return item.name == name; });
    if (owned) {
        return false;
    }
    player.items.Modify(
        [&name](std::vector<PlayerData::NewItem>& stash) { stash.emplace_back(name, true); });
    return true;
}

LootboxWidget* LootboxSystem::Widget() {
    // The search runs again on each call until it finds a widget, so one that appears late is
    // still picked up.
    if (!lootboxWidget) {
        lootboxWidget = world()->FindObjectOfType<LootboxWidget>(true);
    }
    return lootboxWidget.Get();
}

WinCommand* LootboxSystem::Command() {
    if (!winCommand) {
        winCommand = world()->FindObjectOfType<WinCommand>(true);
    }
    return winCommand.Get();
}

// Null means there is nothing to show, and callers must allow for it. A built model starts under
// the widget's transform.
engine::GameObject* LootboxSystem::BuildModel(const ILootable& lootable, LootboxWidget& widget) {
    engine::Template* source = lootable.LootTemplate();
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    if (!source || !assets) {
        engine::Log::Error("LootboxSystem: '{0}' has no loot template; it is granted unseen",
                           lootable.Name());
        return nullptr;
    }
    engine::GameObject* model = assets->Instantiate(*source, *world(), widget.transform());
    if (!model) {
        engine::Log::Error("LootboxSystem: the loot template '{0}' of '{1}' cannot be built",
                           source->name(), lootable.Name());
    }
    return model;
}

void LootboxSystem::InsertWidget(LootboxWidget& widget, int priority) {
    WinCommand* command = Command();
    if (!command) {
        engine::Log::Error("LootboxSystem: no WinCommand, so the lootbox is not shown");
        return;
    }
    auto& widgets = command->winScreenWidgets;
    // The list holds interface references, so the widget is converted first and compared as the
    // same pointer type. Finding it there keeps it from being queued twice, and its earlier place
    // stands even if the new priority differs.
    IWinScreenElement* element = &widget;
    const bool listed = std::any_of(widgets.begin(), widgets.end(),
                                    [element](const auto& ref) { return ref.Get() == element; });
    if (listed) {
        return;
    }
    // The last widget ends the sequence: the lootbox goes before it.
    const int last = widgets.empty() ? 0 : static_cast<int>(widgets.size()) - 1;
    // The priority is a position in the list, not a sort key. With four widgets `last` is 3:
    // priority 1 inserts at index 1, 10 is cut to 3, just before the final widget, and -2 becomes
    // 0. An empty list gives 0, so the lootbox becomes its only entry.
    const int index = std::clamp(priority, 0, last);
    widgets.emplace(widgets.begin() + index, element);
}

}  // namespace splice
