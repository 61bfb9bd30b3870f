#pragma once

#include <string>
#include <string_view>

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

    // Two-letter language code of the device ("en", "de"...), from the locale environment.
    std::string DeviceLanguage() const;

    ~DeviceServices();

private:
    DeviceServices() = default;
    bool OpenHaptic();

    int lightImpactCount_ = 0;
    bool offline_ = false;
    bool hapticTried_ = false;
    void* haptic_ = nullptr;
};

// The language code in a locale string such as "de_DE.UTF-8" or "pt-BR"; "en" when empty or
// "C"/"POSIX".
std::string LanguageFromLocale(std::string_view locale);

}  // namespace engine
