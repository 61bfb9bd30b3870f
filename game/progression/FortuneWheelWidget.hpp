#pragma once

#include "engine/events/Event.hpp"
#include "game/UI/TemplateScreen.hpp"
#include "game/progression/IFortuneWheelStorable.hpp"

namespace splice {

class IngredientData;

// The fortune wheel's screen element: the offer, the spin and the prize. CONTRACT HEADER: the
// owner of the wheel fills in the rest; these operations keep their signatures.
class FortuneWheelWidget : public TemplateScreen {
public:
    using Storable = IFortuneWheelStorable<IngredientData>;

    // The wheel stopped on a prize.
    engine::Event<Storable*> OnFortuneWheelComplete;
    // The widget left, with the prize won (null when the wheel did not spin).
    engine::Event<Storable*> OnOkButtonClick;
};

}  // namespace splice
