#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace engine {

// The small device services a phone game calls: haptics, reachability, opening a link and
// the device language. One instance per process (DeviceServices::Get()).
class DeviceServices {
public:
    static DeviceServices& Get();

    // One light-impact pattern through SDL's haptics where a device has one; otherwise a
    // no-op, logged once.
    void PlayLightImpact();
    // Patterns played (or that would have been played) since start; for tests and logs.
    int lightImpactCount() const { return lightImpactCount_; }

    bool IsNetworkReachable() const { return !offline_; }
    void SetOffline(bool offline) { offline_ = offline; }

    // Opens an http or https address in the desktop's browser (xdg-open, given the address
    // as a single argument, never through a shell). False for any other address or when it
    // cannot be started.
    bool OpenUrl(std::string_view url);
    // The check OpenUrl makes, for callers that want to show a message instead.
    static bool IsOpenableUrl(std::string_view url);

    // The device's language code ("en", "de", "pt-BR"...): the stand-in set with
    // SetLanguageOverride, else the locale environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG),
    // else the platform's preferred locale (SDL; the browser's language), else "en".
    std::string DeviceLanguage() const;
    // A developer's stand-in for the device language (the --language option); empty clears it.
    void SetLanguageOverride(std::string code) { languageOverride_ = std::move(code); }

    ~DeviceServices();

private:
    DeviceServices() = default;
    bool OpenHaptic();

    int lightImpactCount_ = 0;
    bool offline_ = false;
    std::string languageOverride_;
    bool hapticTried_ = false;
    void* haptic_ = nullptr;
};

// The language code in a locale string such as "de_DE.UTF-8" or "pt-BR"; "en" when empty or
// "C"/"POSIX".
std::string LanguageFromLocale(std::string_view locale);

}  // namespace engine
