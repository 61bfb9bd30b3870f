/*
 * Builds the kit's start-up config and the keys of rewarded ads.
 */
#include "game/publisher/OrvelApp.hpp"

#include "game/publisher/Orvel.hpp"
#include "game/publisher/OrvelSettings.hpp"

namespace splice {

OrvelConfig OrvelApp::MakeConfig() {
    OrvelConfig config;
    config.appKey = std::string(kOrvelAppKey);
    return config;
}

void OrvelApp::init() {
    // The kit is looked up at this moment, so one installed later is not initialised by this call.
    Orvel::Kit().init(MakeConfig());
}

std::string OrvelApp::ToRewardKey(const std::vector<std::string>& key) {
    std::string parts;
    for (const std::string& part : key) {
        parts += '_';
        parts += part;
    }
    return "ad_rewarded" + parts;
}

}  // namespace splice
