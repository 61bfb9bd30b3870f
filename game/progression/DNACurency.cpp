/*
 * Fills in the two touch hooks; without a counter widget the player's touch still destroys the
 * pick-up, uncounted.
 */
#include "game/progression/DNACurency.hpp"

#include "engine/core/World.hpp"

namespace splice {

void DNACurency::OnPlayer() {
    if (CurencyWidget* widget = curencyWidget.Get()) {
        widget->AddValue();
    }
    world()->Destroy(*gameObject());
}

void DNACurency::OnFolover() {
    world()->Destroy(*gameObject());
}

}  // namespace splice
