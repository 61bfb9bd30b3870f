#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/data/IngredientSwiperType.hpp"
#include "game/laboratory/IngredientType.hpp"

namespace engine {
class FieldVisitor;
class Template;
class Transform;
}  // namespace engine

namespace splice {

class Ingredient;
class IngredientData;
class IngredientSelector;
class Laboratory;
struct LevelIngredient;

// Spawns the level's flasks, stashes new ingredients and switches the usable flasks between
// free and paid states.
//
// The working list comes from the ingredients database when the box starts (or is first used):
// every ingredient, without the fortune wheel's prizes while the fortuneIngredient switch is 1,
// then the epic ones it lacks. A level opens the ingredients its list names as Open (all of the
// working list when the list is empty) and everything in the player's stash; those are stashed
// (not marked new in level 1). Every other ingredient of the working list comes as a closed
// flask. From level 2 on (fortuneIngredient 1) the fortune flask comes first. SpawnedIngredients
// holds the open flasks first, then the closed ones; each flask is made from the fortune, epic
// or common template under inactiveStash and gets its ingredient's SwiperType.
// The paid switch (SetOpenedIngredientsAsRewardOrInter) turns every usable flask (not empty,
// not closed) into a reward flask (level > 1, rewardIngredients 1, ads shown), else an
// interstitial flask (level > 1, interIngredients 1, ads shown), else an open one; once the box
// is freed (SetOpenedIngredients) it does nothing until ResetState.
class IngredientsBox : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::Template> ingredientTemplate;
    engine::Ref<engine::Template> epicIngredientTemplate;
    engine::Ref<engine::Template> fortuneIngredientTemplate;
    engine::Ref<engine::Transform> inactiveStash;

    IngredientsBox();
    ~IngredientsBox() override;

    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    void SpawnIngredients(const std::vector<LevelIngredient>& levelIngredients);
    // Shows the carousel of that type with the spawned flasks (false: a change runs, or it is
    // already shown).
    bool LaunchSelectorSwiper(IngredientSwiperType swiperType, bool immidiate);
    void SetOpenedIngredientsAsRewardOrInter();
    void SetOpenedIngredients();
    void ResetState();
    // Developer action: every spawned flask open.
    void OpenAllInradients();
    void DestroySpawnedIngredients();
    void SaveLevelIngredientsToStash(const std::vector<IngredientData*>& ingredientDatas);
    // The stash's ingredients that the working list holds, in stash order.
    std::vector<IngredientData*> GetIngredientDatasFromStash() const;
    std::vector<Ingredient*> SpawnIngredientsAsType(const std::vector<IngredientData*>& datas,
                                                    IngredientType ingredientType);

    // Every ingredient followed by the fortune ingredients not already in it (a new list).
    std::vector<IngredientData*> AllIngredientDatas() const;
    const std::vector<IngredientData*>& EpicIngredientDatas() const {
        LoadDatas();
        return epicIngredientDatas_;
    }
    const std::vector<IngredientData*>& FortuneIngredientDatas() const {
        LoadDatas();
        return fortuneIngredientDatas_;
    }
    IngredientData* FortuneIngredientData() const {
        LoadDatas();
        return fortuneIngredientData_;
    }
    // The box's own working list.
    const std::vector<IngredientData*>& WorkingIngredientDatas() const {
        LoadDatas();
        return allIngredientDatas_;
    }
    // The flasks of the current level in spawn order: the open ones first, then the closed.
    const std::vector<engine::Ref<Ingredient>>& SpawnedIngredients() const {
        return spawnedIngredients;
    }
    bool OpenedAll() const { return openedAll; }

protected:
    // Filled from the ingredients database on first need (the database may load after the box).
    mutable std::vector<IngredientData*> epicIngredientDatas_;
    std::vector<engine::Ref<Ingredient>> spawnedIngredients;

private:
    void LoadDatas() const;
    Laboratory* CurrentLaboratory();
    bool IsEpic(const IngredientData* data) const;
    engine::Template* TemplateFor(const IngredientData* data) const;

    mutable std::vector<IngredientData*> fortuneIngredientDatas_;
    mutable std::vector<IngredientData*> allIngredientDatas_;
    mutable IngredientData* fortuneIngredientData_ = nullptr;
    mutable bool datasLoaded_ = false;
    engine::Ref<IngredientSelector> ingredientSelector;
    bool openedAll = false;
    engine::Ref<splice::Laboratory> laboratory;
};

}  // namespace splice
