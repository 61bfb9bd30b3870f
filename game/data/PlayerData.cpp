/*
 * Builds the player's saved record over a key-value store and keeps one such record for the
 * process. Initialize replaces it, Instance returns it or makes one in memory, and Shutdown drops
 * it. SaveAll and ClearAll reach the values through the list from Members.
 */
#include "game/data/PlayerData.hpp"

#include <memory>

#include "engine/core/Log.hpp"
#include "game/data/RoadDirectionsResolver.hpp"

namespace splice {

namespace {

// The game only ever counts levels up from 1; the level system indexes its list with level - 1.
std::string CheckLevel(const int& level) {
    // Empty text means the level is accepted; 0 or less gives the reason for refusing it.
    return level >= 1 ? std::string() : fmt::format("m_Value is {0}, levels start at 1", level);
}

std::string CheckFighting(const PlayerData::FightingData& fighting) {
    // One negative count is enough to refuse the whole record.
    if (fighting.fightsCount < 0 || fighting.botWinsCount < 0) {
        return fmt::format("m_Value holds the counts {0} and {1}, counts start at 0",
                           fighting.fightsCount, fighting.botWinsCount);
    }
    return {};
}

std::unique_ptr<PlayerData> registered;
// Backs the record Instance() makes when nobody called Initialize.
std::unique_ptr<engine::KeyValueStore> fallbackStore;

}  // namespace

PlayerData::PlayerData(engine::KeyValueStore& store)
    : level(store, "level", 1, CheckLevel),
      tutorials(store, "tutorials", Tutorial{}),
      items(store, "items", std::vector<NewItem>{}),
      fightingData(store, "FightingData", FightingData{}, CheckFighting),
      settings(store, "settings", Settings{}),
      roadDirections(store, "roadDirections", std::make_shared<RoadDirectionsResolver>()),
      levelCompleted(store, "levelCompleted", 0) {}

bool PlayerData::AdvanceCompletedLevel() {
    const int finished = levelCompleted.Value();
    if (finished == 0) {
        return false;
    }
    // With level 3 and mark 3, the level becomes 4 and the mark 0. With level 4 and a leftover
    // mark 3, only the mark is cleared and the result is false.
    const bool advance = finished == level.Value();
    if (advance) {
        level.SetValue(finished + 1);
    }
    levelCompleted.SetValue(0);
    return advance;
}

PlayerData& PlayerData::Initialize(engine::KeyValueStore& store) {
    // The old record goes before the fallback store, since it may have been built over that store.
    registered.reset();
    fallbackStore.reset();
    registered = std::make_unique<PlayerData>(store);
    return *registered;
}

PlayerData& PlayerData::Instance() {
    if (!registered) {
        engine::Log::Warning(
            "PlayerData is used before PlayerData::Initialize; progress is kept in memory only");
        // The store comes first because the record reads its keys from it during construction.
        fallbackStore = std::make_unique<engine::KeyValueStore>(engine::KeyValueStore::InMemory());
        registered = std::make_unique<PlayerData>(*fallbackStore);
    }
    return *registered;
}

bool PlayerData::IsInitialized() {
    return registered != nullptr;
}

void PlayerData::Shutdown() {
    registered.reset();
    fallbackStore.reset();
}

void PlayerData::SaveAll() {
    for (IStoredData* member : Members()) {
        member->Save();
    }
}

void PlayerData::ClearAll() {
    for (IStoredData* member : Members()) {
        member->Dispose();
    }
}

std::vector<IStoredData*> PlayerData::Members() {
    // These pointers lead into this record and own nothing, so they must not be kept beyond its
    // life. A new stored value has to be added here to be saved or cleared with the rest.
    return {&items, &level, &tutorials, &fightingData, &settings, &roadDirections, &levelCompleted};
}

}  // namespace splice
