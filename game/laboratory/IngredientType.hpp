#pragma once

namespace splice {

// The state a flask is offered in. `Ingredient` exposes it as Ingredient::IngredientType.
enum class IngredientType : int {
    Open = 0,
    Closed = 1,
    Reward = 2,
    New = 3,
    Inter = 4,
    Fortune = 5
};

}  // namespace splice
