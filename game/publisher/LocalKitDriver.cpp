/*
 * Passes each frame's scaled and unscaled time to the kit, and makes the kit forget this driver
 * when it is destroyed.
 */
#include "game/publisher/LocalKitDriver.hpp"

#include "engine/core/World.hpp"
#include "game/publisher/LocalOrvelKit.hpp"

namespace splice {

void LocalKitDriver::Update() {
    if (kit) {
        const engine::Time& time = world()->time();
        kit->Advance(time.deltaTime(), time.unscaledDeltaTime());
    }
}

void LocalKitDriver::OnDestroy() {
    if (kit) {
        kit->ForgetDriver(*this);
        kit = nullptr;
    }
}

}  // namespace splice
