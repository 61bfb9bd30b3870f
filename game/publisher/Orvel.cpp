/*
 * Routes callers to the installed kit, or to a local one built on first use while the pointer is
 * null.
 */
#include "game/publisher/Orvel.hpp"

#include "game/publisher/LocalOrvelKit.hpp"

namespace splice {

namespace {

LocalOrvelKit& BuiltInKit() {
    static LocalOrvelKit kit([] {
        LocalKitSettings settings;
        settings.ads = LocalAdsMode::Reward;
        return settings;
    }());
    return kit;
}

IOrvelKit* installed = nullptr;

}  // namespace

IOrvelKit& Orvel::Kit() {
    return installed ? *installed : BuiltInKit();
}

void Orvel::Install(IOrvelKit* kit) {
    installed = kit;
}

}  // namespace splice
