#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/UI/IScreenElement.hpp"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace splice {

// The on-screen DNA counter. The count lives only here while the application runs: it starts
// at 0, returns to 0 each time the widget is shown and is never stored. With the remote switch
// `enabledDNA` not 1 the widget stays hidden.
class CurencyWidget : public engine::Component, public IScreenElement {
public:
    CurencyWidget() { receivesTicks_ = false; }

    engine::Ref<engine::Text> moneyLabel;
    engine::Ref<engine::RectTransform> _moneyBarTransform;
    int roundedValue = 0;

    int ValueCollect() const { return roundedValue; }
    engine::RectTransform* MoneyBarTransform() const { return _moneyBarTransform.Get(); }

    void Show(bool immediately) override;
    void Hide(bool immediately) override;
    // The count becomes the value rounded to the nearest whole number.
    void SetValue(float value);
    void AddValue();
    // One less, never below 0.
    void DeleteValue();

    void VisitFields(engine::FieldVisitor& v) override;

private:
    void ShowValue();
};

}  // namespace splice
