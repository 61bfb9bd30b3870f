#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/data/IngredientSwiperType.hpp"

namespace engine {
class Transform;
}

namespace splice {

class ClosestIngredientCalculator;
class Ingredient;
class IngredientPicker;
class IngredientSwiper;

// Shows one carousel at a time, slides them in and out, moves the box between its choose and
// injecting points and wires the active carousel to the picker. CONTRACT HEADER: the owner of
// the carousels fills in the rest; these operations keep their signatures.
class IngredientSelector : public engine::Component {
public:
    bool LaunchSwiper(IngredientSwiperType swiperType, const std::vector<Ingredient*>& ingredients,
                      bool immidiate) {
        (void)swiperType, (void)ingredients, (void)immidiate;
        return false;
    }
    void LaunchSelector(const std::vector<Ingredient*>& spawnedIngredients) {
        (void)spawnedIngredients;
    }
    void MoveBoxToChoosePoint() {}
    void MoveBoxToInjectingPoint() {}
    void MoveBoxTo(engine::Transform& point) { (void)point; }
    void ClearSwipersSpawnIndexes() {}
    void RemovePickedIngredient() {}

    splice::IngredientPicker* IngredientPicker() const { return nullptr; }
    splice::ClosestIngredientCalculator* ClosestIngredientCalculator() const { return nullptr; }
    IngredientSwiper* ActiveIngredientSwiper() const { return nullptr; }
    bool IsInShowProcess() const { return false; }
};

}  // namespace splice
