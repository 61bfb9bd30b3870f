// Placeholder: completes at once. The real widget replaces it.
#include "game/progression/IngredientProgressWidget.hpp"

namespace splice {

engine::Routine IngredientProgressWidget::Evaluating() {
    isEvaluating_ = false;
    onComplete_.Invoke();
    co_return;
}

}  // namespace splice
