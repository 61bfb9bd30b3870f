/*
 * Keeps a whole-number count and mirrors it in a label: SetValue, AddValue and DeleteValue each
 * finish with ShowValue, and without a label the count still works. Show also resets the count, so
 * a caller that needs the total must read it before showing the widget again.
 */
#include "game/progression/CurencyWidget.hpp"

#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

void CurencyWidget::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "moneyLabel", moneyLabel);
    engine::Field(v, "_moneyBarTransform", _moneyBarTransform);
}

void CurencyWidget::Show(bool /*immediately*/) {
    if (Orvel::Kit().gameConfig().enabledDNA != 1) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    SetValue(0.0f);
}

void CurencyWidget::Hide(bool /*immediately*/) {
    gameObject()->SetActive(false);
}

void CurencyWidget::SetValue(float value) {
    // Halves round away from zero, so 2.5 becomes 3; a negative value is kept, as only DeleteValue
    // stops at 0.
    roundedValue = static_cast<int>(std::lround(value));
    ShowValue();
}

void CurencyWidget::AddValue() {
    ++roundedValue;
    ShowValue();
}

void CurencyWidget::DeleteValue() {
    if (roundedValue > 0) {
        --roundedValue;
    }
    ShowValue();
}

void CurencyWidget::ShowValue() {
    if (engine::Text* label = moneyLabel.Get()) {
        label->text = std::to_string(roundedValue);
    }
}

}  // namespace splice
