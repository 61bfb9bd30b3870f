#pragma once

#include "engine/core/Component.hpp"
#include "game/UI/IWinScreenElement.hpp"
#include "game/UI/TemplateScreen.hpp"

namespace splice {

// The last win widget: fills the picture of the next new ingredient level by level, unlocks it
// at 100 % and offers its reward.
class IngredientProgressWidget : public TemplateScreen, public IWinScreenElement {
public:
    bool IsEvaluating() const override { return isEvaluating_; }
    void SetIsEvaluating(bool value) override { isEvaluating_ = value; }
    engine::Event<>& OnComplete() override { return onComplete_; }
    engine::Routine Evaluating() override;

protected:
    bool isEvaluating_ = false;
    engine::Event<> onComplete_;
};

}  // namespace splice
