/*
 * Finds pedestals by their own place number, not by their position in the list, and resets them
 * together; empty entries are skipped in both cases.
 */
#include "game/runner/FinishPedestals.hpp"

namespace splice {

Pedestal* FinishPedestals::PedestalOfPlace(int placeNumber) const {
    for (const auto& pedestal : pedestals) {
        if (pedestal && pedestal->PlaceNumber() == placeNumber) {
            return pedestal.Get();
        }
    }
    return nullptr;
}

void FinishPedestals::ResetPedestals() {
    for (const auto& pedestal : pedestals) {
        if (pedestal) {
            pedestal->Reset();
        }
    }
}

}  // namespace splice
