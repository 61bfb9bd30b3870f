#include "engine/platform/DeviceServices.hpp"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace engine {

DeviceServices& DeviceServices::Get() {
    static DeviceServices services;
    return services;
}

DeviceServices::~DeviceServices() {
    if (haptic_) {
        SDL_HapticClose(static_cast<SDL_Haptic*>(haptic_));
    }
}

bool DeviceServices::OpenHaptic() {
    if (hapticTried_) {
        return haptic_ != nullptr;
    }
    hapticTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
        SDL_Haptic* haptic = SDL_HapticOpen(0);
        if (haptic && SDL_HapticRumbleInit(haptic) == 0) {
            haptic_ = haptic;
            Log::Info("Haptics: using '{0}'", SDL_HapticName(0) ? SDL_HapticName(0) : "device");
            return true;
        }
        if (haptic) {
            SDL_HapticClose(haptic);
        }
    }
    Log::Info("Haptics: no haptic device, vibration patterns are silent");
    return false;
}

void DeviceServices::PlayLightImpact() {
    ++lightImpactCount_;
#ifdef __EMSCRIPTEN__
    // A browser has no haptic device for SDL; phones' browsers vibrate on request, once the
    // player has touched the page (before that they refuse, with a console message).
    EM_ASM({
        var touched = !navigator.userActivation || navigator.userActivation.hasBeenActive;
        if (navigator.vibrate && touched)
            navigator.vibrate(20);
    });
    return;
#endif
    if (OpenHaptic()) {
        // A light impact: a short, soft pulse.
        SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(haptic_), 0.3f, 20);
    }
}

bool DeviceServices::IsOpenableUrl(std::string_view url) {
    const bool http = url.rfind("http://", 0) == 0;
    const bool https = url.rfind("https://", 0) == 0;
    if (!http && !https) {
        return false;
    }
    const size_t hostStart = https ? 8 : 7;
    if (url.size() <= hostStart) {
        return false;
    }
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) {
            return false;  // no spaces or control characters
        }
    }
    return true;
}

bool DeviceServices::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Not opening '{0}': only http and https addresses are opened", url);
        return false;
    }
    std::string address(url);
#ifdef __EMSCRIPTEN__
    // The browser opens it in a new tab.
    return SDL_OpenURL(address.c_str()) == 0;
#endif
    std::vector<char*> argv = {const_cast<char*>("xdg-open"), address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
        Log::Warning("Cannot open '{0}': xdg-open could not be started", address);
        return false;
    }
    // xdg-open returns quickly after handing the address over; reap it so no zombie stays.
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string LanguageFromLocale(std::string_view locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) {
        return "en";
    }
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            break;
        }
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code.size() >= 2 && code.size() <= 3 ? code : "en";
}

std::string DeviceServices::DeviceLanguage() const {
    if (!languageOverride_.empty()) {
        return languageOverride_;
    }
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            // LANGUAGE may be a list "de:en"; the first entry wins.
            std::string_view text(value);
            return LanguageFromLocale(text.substr(0, text.find(':')));
        }
    }
#if SDL_VERSION_ATLEAST(2, 0, 14)
    // Where no locale variable is set (the browser, some desktops) the platform's first
    // preferred locale counts, with its region ("pt-BR").
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string code;
        if (locales[0].language && *locales[0].language) {
            code = locales[0].language;
            if (locales[0].country && *locales[0].country) {
                code += '-';
                code += locales[0].country;
            }
        }
        SDL_free(locales);
        if (!code.empty()) {
            return code;
        }
    }
#endif
    return "en";
}

}  // namespace engine
