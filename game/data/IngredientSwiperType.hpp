#pragma once

namespace splice {

// Which laboratory carousel an ingredient was spawned into.
enum class IngredientSwiperType : int { Common = 0, Epic = 1 };

}  // namespace splice
