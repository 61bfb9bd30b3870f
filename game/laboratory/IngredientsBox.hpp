#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/data/IngredientSwiperType.hpp"
#include "game/laboratory/IngredientType.hpp"

namespace splice {

class Ingredient;
class IngredientData;
struct LevelIngredient;

// Spawns the level's flasks, stashes new ingredients and switches the usable flasks between
// free and paid states. CONTRACT HEADER: the owner of the flasks fills in the rest; these
// operations keep their signatures.
class IngredientsBox : public engine::Component {
public:
    void SpawnIngredients(const std::vector<LevelIngredient>& levelIngredients) {
        (void)levelIngredients;
    }
    // Shows the carousel of that type with the spawned flasks (false: a change runs, or it is
    // already shown).
    bool LaunchSelectorSwiper(IngredientSwiperType swiperType, bool immidiate) {
        (void)swiperType, (void)immidiate;
        return false;
    }
    void SetOpenedIngredientsAsRewardOrInter() {}
    void SetOpenedIngredients() {}
    void ResetState() {}
    void OpenAllInradients() {}
    void DestroySpawnedIngredients() {}

    // Every ingredient followed by the fortune ingredients not already in it (a new list).
    std::vector<IngredientData*> AllIngredientDatas() const { return {}; }
    const std::vector<IngredientData*>& EpicIngredientDatas() const { return epicIngredientDatas_; }
    // The flasks of the current level in spawn order: the open ones first, then the closed.
    const std::vector<engine::Ref<Ingredient>>& SpawnedIngredients() const {
        return spawnedIngredients;
    }

protected:
    std::vector<IngredientData*> epicIngredientDatas_;
    std::vector<engine::Ref<Ingredient>> spawnedIngredients;
};

}  // namespace splice
