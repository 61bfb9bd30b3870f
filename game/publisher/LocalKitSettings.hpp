#pragma once

#include <filesystem>
#include <string_view>

namespace splice {

// How the local kit answers ads (--ads on the command line).
enum class LocalAdsMode {
    Screen,       // a simulated full-screen ad with a countdown and a close button
    Reward,       // every ad closes on the next frame; rewarded ads grant the reward
    Abort,        // every ad closes on the next frame; rewarded ads grant nothing
    Unavailable,  // no ad is ever available or shown
};

std::string_view ToString(LocalAdsMode mode);

// What the app hands to the local kit.
struct LocalKitSettings {
    // The game's data folder: analytics.jsonl is appended there and remote_config.json read
    // from there. Empty: analytics go to the log only.
    std::filesystem::path dataFolder{};
    // Where the <code>.lang text files are (content/localization). Empty: no texts.
    std::filesystem::path localizationFolder{};
    LocalAdsMode ads = LocalAdsMode::Screen;
    // No network: no ads.
    bool offline = false;
    // --config: a JSON object of switch -> integer applied over the remote configuration.
    std::filesystem::path configFile{};
    // Game seconds init() takes before the kit is initialised. Nothing here has to be waited
    // for, so by default the kit is ready at the next step; tests of the loading screen ask
    // for time.
    double initSeconds = 0.0;
};

}  // namespace splice
