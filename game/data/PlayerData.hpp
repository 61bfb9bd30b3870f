#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/storage/KeyValueStore.hpp"
#include "game/data/RoadDirection.hpp"
#include "game/data/StoredData.hpp"
#include "game/data/StoredJson.hpp"

namespace splice {

// Everything the game keeps between runs. Each member reads its key when the record is made and
// is saved by the code that changes it, at once.
//
// One record is registered for the process: the app calls Initialize(store) at start, and the
// game reaches it through Instance(). The store must outlive the registered record; Shutdown()
// drops it (tests do so between cases, see ScopedPlayerData).
class PlayerData {
public:
    struct NewItem {
        std::string name;    // asset name of an ingredient
        bool isNew = false;  // unlocked and not yet opened by the player

        NewItem() = default;
        NewItem(std::string name, bool isNew) : name(std::move(name)), isNew(isNew) {}
        bool operator==(const NewItem&) const = default;

        static constexpr auto StoredFields() {
            using stored_json::Field;
            return std::make_tuple(Field{"name", &NewItem::name}, Field{"isNew", &NewItem::isNew});
        }
    };

    struct Tutorial {
        bool swipeIngredientsShowed = false;
        bool tapIngredientShowed = false;
        bool moveInjectorShowed = false;
        bool tapScreenSideRoadmapShowed = false;
        bool tapToPlayButtonShowed = false;
        bool fightingTutorialShowed = false;

        bool operator==(const Tutorial&) const = default;

        static constexpr auto StoredFields() {
            using stored_json::Field;
            return std::make_tuple(
                Field{"swipeIngredientsShowed", &Tutorial::swipeIngredientsShowed},
                Field{"tapIngredientShowed", &Tutorial::tapIngredientShowed},
                Field{"moveInjectorShowed", &Tutorial::moveInjectorShowed},
                Field{"tapScreenSideRoadmapShowed", &Tutorial::tapScreenSideRoadmapShowed},
                Field{"tapToPlayButtonShowed", &Tutorial::tapToPlayButtonShowed},
                Field{"fightingTutorialShowed", &Tutorial::fightingTutorialShowed});
        }
    };

    // Both counters are always written together: a stored record without one of them, or with
    // a negative count, is damaged and read as the default.
    struct FightingData {
        static constexpr bool kEveryFieldRequired = true;

        int fightsCount = 0;
        int botWinsCount = 0;

        bool operator==(const FightingData&) const = default;

        static constexpr auto StoredFields() {
            using stored_json::Field;
            return std::make_tuple(Field{"fightsCount", &FightingData::fightsCount},
                                   Field{"botWinsCount", &FightingData::botWinsCount});
        }
    };

    struct Settings {
        bool isSoundEnable = true;
        bool isMusicEnable = true;
        bool isVibrationEnable = true;

        bool operator==(const Settings&) const = default;

        static constexpr auto StoredFields() {
            using stored_json::Field;
            return std::make_tuple(Field{"isSoundEnable", &Settings::isSoundEnable},
                                   Field{"isMusicEnable", &Settings::isMusicEnable},
                                   Field{"isVibrationEnable", &Settings::isVibrationEnable});
        }
    };

    // Reads all seven keys from `store`, which must outlive this record.
    explicit PlayerData(engine::KeyValueStore& store);
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    // Makes a record over `store` the registered one, replacing any registered before.
    static PlayerData& Initialize(engine::KeyValueStore& store);
    // The registered record. Used before Initialize, it warns once and registers a record over
    // a store in memory, so the game runs on but keeps nothing.
    static PlayerData& Instance();
    static bool IsInitialized();
    // Drops the registered record (and the in-memory store of the fallback above).
    static void Shutdown();

    // Developer actions: save, or forget, every value.
    void SaveAll();
    void ClearAll();

    // Declared in set-up order: each member reads its key as it is constructed.
    StoredData<int> level;
    StoredData<Tutorial> tutorials;
    StoredData<std::vector<NewItem>> items;
    StoredData<FightingData> fightingData;
    StoredData<Settings> settings;
    StoredData<std::vector<RoadDirection>> roadDirections;
    // The number of a level the player has finished whose advance to the next level is still
    // to be saved; 0 when none. Written the moment the player finishes, cleared when the level
    // number moves on, so a game killed in between neither loses the level nor skips one.
    StoredData<int> levelCompleted;

    // Moves the level number on past a finished level exactly once: only while
    // `levelCompleted` names the stored level. The new level is saved before the mark is
    // cleared, so a kill between the two writes leaves a mark that no longer matches and is
    // only cleared next time. Returns whether the level moved on.
    bool AdvanceCompletedLevel();

private:
    // The record's own order (items first), used by SaveAll and ClearAll.
    std::vector<IStoredData*> Members();
};

}  // namespace splice
