#include "game/data/IngredientLoot.hpp"

namespace splice {

void IngredientLoot::Initialize(IngredientData& data) {
    initializeData = &data;
    iconValues_.icon = data.sprite;
    iconValues_.iconMask = 1.0f;
    liquidValues_.tint = data.liquidColor;
    liquidValues_.topColor = data.liquidTopColor;
}

}  // namespace splice
