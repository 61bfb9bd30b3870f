// libFuzzer target: any stored text under any of the player record's keys must load (falling
// back to the default where it cannot be read), save and load again without crashing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/data/PlayerData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::AddSink([](const engine::LogEntry&) {});
        return true;
    }();
    (void)quiet;
    static const char* keys[] = {"level",        "items",    "tutorials",
                                 "FightingData", "settings", "roadDirections"};
    if (size < 1) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    engine::KeyValueStore store = engine::KeyValueStore::InMemory();
    store.SetString(keys[data[0] % 6], text);
    {
        splice::PlayerData record(store);
        record.SaveAll();
    }
    splice::PlayerData again(store);
    return 0;
}
