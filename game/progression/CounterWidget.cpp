// Placeholder bodies; the real countdown widget replaces them.
#include "game/progression/CounterWidget.hpp"

namespace splice {

void CounterWidget::Show(bool) {}
void CounterWidget::Hide(bool) {}
void CounterWidget::StartCounting(int, WordType, AnchorType) {}

}  // namespace splice
