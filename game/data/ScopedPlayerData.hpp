#pragma once

#include "engine/storage/KeyValueStore.hpp"
#include "game/data/PlayerData.hpp"

namespace splice {

// Registers a PlayerData for as long as it lives and drops it afterwards, so that no record
// outlives its store. Tests keep one in their fixture; by default it brings an empty store in
// memory.
class ScopedPlayerData {
public:
    ScopedPlayerData() : ScopedPlayerData(ownStore_) {}
    explicit ScopedPlayerData(engine::KeyValueStore& store)
        : store_(store), data_(PlayerData::Initialize(store)) {}
    ~ScopedPlayerData() { PlayerData::Shutdown(); }
    ScopedPlayerData(const ScopedPlayerData&) = delete;
    ScopedPlayerData& operator=(const ScopedPlayerData&) = delete;

    PlayerData& data() { return data_; }
    engine::KeyValueStore& store() { return store_; }

private:
    engine::KeyValueStore ownStore_ = engine::KeyValueStore::InMemory();
    engine::KeyValueStore& store_;
    PlayerData& data_;
};

}  // namespace splice
