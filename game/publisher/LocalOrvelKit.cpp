/*
 * Implements the kit's interface locally: analytics calls become JSON entries, ads go to ads_ and
 * texts come from texts_. The kit has no clock of its own; EnsureDriven puts a driver into the
 * current world, and that driver calls Advance each frame. Advance runs the deferred callbacks,
 * completes the start-up and then steps the ads, so without a driver none of these move on. Entry
 * points that depend on time call EnsureDriven first, which also moves the kit over when the
 * current world has changed.
 */
#include "game/publisher/LocalOrvelKit.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/DeviceServices.hpp"
#include "game/publisher/LocalKitDriver.hpp"
#include "game/publisher/LocalKitOverlay.hpp"
#include "game/publisher/LocalizedFormat.hpp"
#include "game/publisher/RemoteConfig.hpp"

namespace splice {

namespace {

constexpr double kTimeEpsilon = 1e-6;

// Exactly seven letters from a to z. A key that fails gets a warning in init, and the start-up
// carries on.
bool IsAppKey(std::string_view key) {
    return key.size() == 7 &&
           std::all_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

OrvelLanguage StartingLanguage() {
    const std::string code = engine::DeviceServices::Get().DeviceLanguage();
    const OrvelLanguage device = OrvelLanguageFromCode(code);
    if (device == OrvelLanguage::Unknown) {
        engine::Log::Info(
            "Orvel: the device language '{0}' is not one the kit knows; English "
            "is used",
            code);
        return OrvelLanguage::English;
    }
    return device;
}

// The ordered JSON type keeps insertion order, so "call" comes first in each entry and the
// arguments follow as they are added.
nlohmann::ordered_json Call(const char* name) {
    nlohmann::ordered_json entry;
    entry["call"] = name;
    return entry;
}

}  // namespace

std::string_view ToString(LocalAdsMode mode) {
    switch (mode) {
        case LocalAdsMode::Screen:
            return "screen";
        case LocalAdsMode::Reward:
            return "reward";
        case LocalAdsMode::Abort:
            return "abort";
        case LocalAdsMode::Unavailable:
            return "unavailable";
    }
    return "screen";
}

// The later members read settings_, not the parameter, which has been moved from by then. The two
// lambdas hold this, so the kit has to stay at one address for as long as ads_ may use them.
LocalOrvelKit::LocalOrvelKit(LocalKitSettings settings)
    : settings_(std::move(settings)),
      analytics_(settings_.dataFolder),
      texts_(settings_.localizationFolder),
      ads_(
          settings_.ads, settings_.offline,
          [this](std::function<void()> callback) { Defer(std::move(callback)); },
          [this](bool create) { return Overlay(create); }) {
    if (!settings_.dataFolder.empty()) {
        const std::filesystem::path remote = settings_.dataFolder / kRemoteConfigFileName;
        std::error_code error;
        // The overload with an error code does not throw on a file system error; such a failure
        // counts as no file.
        if (std::filesystem::exists(remote, error)) {
            const std::string problem = LoadRemoteConfig(remote, gameConfig_);
            if (problem.empty()) {
                engine::Log::Info("Orvel: remote configuration read from {0}", remote.string());
            } else {
                engine::Log::Warning("Orvel: remote configuration ignored: {0}", problem);
            }
        }
    }
    if (!settings_.configFile.empty()) {
        // Loaded second into the same configuration, so its values win over the remote ones. A
        // problem here is kept in configError_ and makes CreateLocalKit fail, whereas a bad remote
        // file costs just a warning.
        configError_ = LoadRemoteConfig(settings_.configFile, gameConfig_);
        if (configError_.empty()) {
            engine::Log::Info("Orvel: configuration overrides read from {0}",
                              settings_.configFile.string());
        }
    }
    texts_.SetLanguage(StartingLanguage());
    engine::Log::Info("Orvel: local kit (ads {0}{1}, language {2})", ToString(settings_.ads),
                      settings_.offline ? ", offline" : "", ToString(texts_.language()));
}

// The driver's pointer is cleared before its object is destroyed, so that its OnDestroy does not
// call back into a kit that is going away.
LocalOrvelKit::~LocalOrvelKit() {
    if (LocalKitDriver* driver = driver_.Get()) {
        driver->kit = nullptr;
        driver->world()->Destroy(*driver->gameObject());
    }
}

// ---- Start-up ----

void LocalOrvelKit::init(const OrvelConfig& withConfig) {
    EnsureDriven();
    // A negative start time stands for "not started". Since the clock begins at or above 0 once
    // init has run, this also detects a second call.
    if (initStartedAt_ >= 0.0) {
        engine::Log::Warning("Orvel: init called again; the kit starts once per run");
        return;
    }
    config_ = withConfig;
    if (config_.overrideSystemLanguage != OrvelLanguage::Unknown &&
        config_.overrideSystemLanguage != texts_.language()) {
        texts_.SetLanguage(config_.overrideSystemLanguage);
        engine::Log::Info("Orvel: the config overrides the device language: {0}",
                          ToString(texts_.language()));
    }
    if (!IsAppKey(config_.appKey)) {
        engine::Log::Warning("Orvel: the app key '{0}' is not seven lower-case letters",
                             config_.appKey);
    }
    // Start-up time counts from here on the kit's own clock, which moves in Advance alone, so a
    // paused game also pauses the start-up.
    initStartedAt_ = gameTime_;
    ads_.SetBannerRequested(!config_.disableAutoBanner);
    nlohmann::ordered_json entry = Call("init");
    entry["appKey"] = config_.appKey;
    Track(std::move(entry));
}

bool LocalOrvelKit::isInitialized() {
    // Code that waits by polling this gets a driver through the poll itself; otherwise the kit
    // might not be stepped and the answer would stay false.
    EnsureDriven();
    return initialized_;
}

float LocalOrvelKit::initializedProgress() {
    EnsureDriven();
    if (initialized_) {
        return 1.0f;
    }
    if (initStartedAt_ < 0.0) {
        return 0.0f;
    }
    // Also keeps the division below from dividing by zero. With 2 seconds of start-up begun at
    // 1.0, a clock of 1.5 gives 0.5 / 2 = 0.25.
    if (settings_.initSeconds <= 0.0) {
        return 0.0f;  // ready at the next step
    }
    return static_cast<float>(
        std::clamp((gameTime_ - initStartedAt_) / settings_.initSeconds, 0.0, 1.0));
}

// ---- Analytics ----

void LocalOrvelKit::trackLevelStarted(int level) {
    // Counted for showCustomRateAppPopup, which depends on the number of starts and not on the
    // level's number.
    ++levelStarts_;
    nlohmann::ordered_json entry = Call("trackLevelStarted");
    entry["level"] = level;
    Track(std::move(entry));
}

void LocalOrvelKit::trackLevelCompleted(int level, int score) {
    nlohmann::ordered_json entry = Call("trackLevelCompleted");
    entry["level"] = level;
    entry["score"] = score;
    Track(std::move(entry));
}

void LocalOrvelKit::trackLevelFailed(int level, int score) {
    nlohmann::ordered_json entry = Call("trackLevelFailed");
    entry["level"] = level;
    entry["score"] = score;
    Track(std::move(entry));
}

void LocalOrvelKit::trackChunkStarted(std::string_view name, int sequenceNumber) {
    nlohmann::ordered_json entry = Call("trackChunkStarted");
    entry["name"] = name;
    entry["number"] = sequenceNumber;
    Track(std::move(entry));
}

void LocalOrvelKit::trackChunkCompleted() {
    Track(Call("trackChunkCompleted"));
}

void LocalOrvelKit::trackChunkFailed() {
    Track(Call("trackChunkFailed"));
}

void LocalOrvelKit::trackEvent(std::string_view eventName) {
    nlohmann::ordered_json entry = Call("trackEvent");
    entry["eventName"] = eventName;
    Track(std::move(entry));
}

void LocalOrvelKit::trackRewardedOffer(std::string_view place, std::string_view extra) {
    nlohmann::ordered_json entry = Call("trackRewardedOffer");
    entry["place"] = place;
    entry["extra"] = extra;
    Track(std::move(entry));
}

void LocalOrvelKit::Track(nlohmann::ordered_json entry) {
    analytics_.Write(entry);
}

// ---- Ads ----

bool LocalOrvelKit::isRewardedAvailable(std::string_view place) {
    EnsureDriven();
    return ads_.IsRewardedAvailable(place);
}

void LocalOrvelKit::showRewarded(std::string_view place, std::function<void(bool)> onClose) {
    EnsureDriven();
    nlohmann::ordered_json entry = Call("showRewarded");
    entry["place"] = place;
    // Logged before the ad is asked for, so the entry records the request and not its outcome.
    // showInterstitial logs afterwards because its entry holds the result.
    Track(std::move(entry));
    ads_.ShowRewarded(place, std::move(onClose));
}

bool LocalOrvelKit::showInterstitial(std::string_view place, std::function<void()> onClose) {
    EnsureDriven();
    const bool shown = ads_.ShowInterstitial(place, std::move(onClose));
    nlohmann::ordered_json entry = Call("showInterstitial");
    entry["place"] = place;
    entry["shown"] = shown;
    Track(std::move(entry));
    return shown;
}

void LocalOrvelKit::hideBanner() {
    EnsureDriven();
    ads_.SetBannerRequested(false);
    // Hides the strip at once instead of at the next step. An overlay is not created just to hide
    // something on it.
    if (LocalKitOverlay* overlay = Overlay(false)) {
        overlay->SetBannerVisible(false);
    }
    Track(Call("hideBanner"));
}

// True at most once, and only if asked while exactly three level starts have been counted: after
// two starts the answer is false, after the third true, then false again. If the first question
// comes after the fourth start, the offer is not made.
bool LocalOrvelKit::showCustomRateAppPopup(int rate) {
    const bool show = !rateAppOffered_ && levelStarts_ == 3;
    rateAppOffered_ = rateAppOffered_ || show;
    nlohmann::ordered_json entry = Call("showCustomRateAppPopup");
    entry["rate"] = rate;
    entry["show"] = show;
    Track(std::move(entry));
    return show;
}

// ---- Texts ----

bool LocalOrvelKit::hasLocalizedMessage(std::string_view key) {
    return texts_.Find(key) != nullptr;
}

std::string LocalOrvelKit::getLocalizedString(std::string_view key, std::string_view val1,
                                              std::string_view val2, std::string_view val3,
                                              std::string_view val4, std::string_view val5) {
    const std::string* text = texts_.Find(key);
    if (!text) {
        // The set's insert reports whether the key is new, so each missing key is warned about
        // once, also after a change of language. The caller gets an empty string.
        if (missingKeys_.insert(std::string(key)).second) {
            engine::Log::Warning("Orvel: no text for the key '{0}' in {1}", key,
                                 ToString(texts_.language()));
        }
        return {};
    }
    const std::array<std::string_view, 5> values{val1, val2, val3, val4, val5};
    // Without any values the text is returned as it stands, with no formatting pass. One non-empty
    // value is enough to have all five passed on.
    if (std::all_of(values.begin(), values.end(), [](std::string_view v) { return v.empty(); })) {
        return *text;
    }
    return FormatLocalized(*text, values);
}

void LocalOrvelKit::changeLanguage(OrvelLanguage language) {
    texts_.SetLanguage(language);
    nlohmann::ordered_json entry = Call("changeLanguage");
    entry["language"] = ToString(language);
    Track(std::move(entry));
}

// ---- Time ----

void LocalOrvelKit::Advance(double gameSeconds, double realSeconds) {
    // The clock moves first, so callbacks and the start-up check below already see this step's
    // time.
    gameTime_ += gameSeconds;
    // Callbacks deferred while these run wait for the next step.
    running_.swap(deferred_);
    for (auto& callback : running_) {
        callback();
    }
    // Leaves an empty list for the next swap; otherwise the finished callbacks would come back as
    // deferred ones and run again.
    running_.clear();
    if (initStartedAt_ >= 0.0 && !initialized_ &&
        gameTime_ - initStartedAt_ + kTimeEpsilon >= settings_.initSeconds) {
        // Set before the callback, so that code called from it finds the kit initialised. The flag
        // also keeps this block from running a second time.
        initialized_ = true;
        engine::Log::Info("Orvel: initialized");
        if (config_.remoteConfigUpdated) {
            config_.remoteConfigUpdated();
        }
    }
    ads_.Advance(gameSeconds, realSeconds);
}

// Callbacks run in the order they were handed over, during the next Advance that starts after this
// call.
void LocalOrvelKit::Defer(std::function<void()> callback) {
    deferred_.push_back(std::move(callback));
}

// Without a current world nothing happens and the kit simply stands still until a later call finds
// one.
void LocalOrvelKit::EnsureDriven() {
    if (engine::World* world = engine::World::Current()) {
        AttachTo(*world);
    }
}

// Keeps one driver at a time. A second one would add each frame's time twice and make loading and
// countdowns run too fast.
void LocalOrvelKit::AttachTo(engine::World& world) {
    if (LocalKitDriver* driver = driver_.Get()) {
        if (driver->world() == &world) {
            return;
        }
        // Another world took over: only one may step the kit.
        driver->kit = nullptr;
        driver->world()->Destroy(*driver->gameObject());
    }
    // The persistent scene is used so that the driver does not belong to a level's scene.
    engine::GameObject& holder = world.CreateGameObject("[OrvelKit]", world.persistentScene());
    LocalKitDriver* driver = holder.AddComponent<LocalKitDriver>();
    driver->kit = this;
    driver_ = driver;
    // The overlay is a component on the driver's object, so one from the old world is of no use
    // here. The next Overlay(true) builds a new one.
    overlay_ = nullptr;
}

void LocalOrvelKit::ForgetDriver(const LocalKitDriver& driver) {
    // Compares identities, so a former driver that is destroyed late cannot detach the one now in
    // use.
    if (driver_.Get() == &driver) {
        driver_ = nullptr;
        overlay_ = nullptr;
    }
}

LocalKitOverlay* LocalOrvelKit::overlay() const {
    return overlay_.Get();
}

// Returns null when there is no driver to carry the overlay, or when none exists and create is
// false. LocalAdPlayer then ends an ad by its countdown.
LocalKitOverlay* LocalOrvelKit::Overlay(bool create) {
    if (LocalKitOverlay* existing = overlay_.Get()) {
        return existing;
    }
    LocalKitDriver* driver = driver_.Get();
    if (!create || !driver) {
        return nullptr;
    }
    LocalKitOverlay* overlay = driver->gameObject()->AddComponent<LocalKitOverlay>();
    overlay->onClose = [this] { CloseAd(); };
    overlay_ = overlay;
    return overlay;
}

// Returns null with the reason in error when the override file could not be applied; on success
// error is left empty.
std::unique_ptr<LocalOrvelKit> CreateLocalKit(const LocalKitSettings& settings,
                                              std::string& error) {
    auto kit = std::make_unique<LocalOrvelKit>(settings);
    error = kit->configError();
    if (!error.empty()) {
        return nullptr;
    }
    return kit;
}

}  // namespace splice
