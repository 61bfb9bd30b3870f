/*
 * Checks which addresses may be opened, how a language code is taken from a locale string, and how
 * haptics and reachability behave on the shared DeviceServices object. Because that object
 * outlives a single test, the last one compares counts with a value read beforehand and switches
 * offline mode back off.
 */
#include <gtest/gtest.h>

#include "engine/platform/DeviceServices.hpp"

using engine::DeviceServices;
using engine::LanguageFromLocale;

TEST(DeviceServicesTest, OnlyPlainHttpAndHttpsAddressesOpen) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.com/app", true},
        {"http://example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://exa mple.com", false},
        {"https://example.com\n--help", false},
        {"-https://example.com", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceServices::IsOpenableUrl(c.url), c.openable) << c.url;
    }
    // OpenUrl has to apply the rule itself and report false, so a caller that skips IsOpenableUrl
    // still cannot open a file address.
    EXPECT_FALSE(DeviceServices::Get().OpenUrl("file:///etc/passwd"));
}

TEST(DeviceServicesTest, LanguageComesFromTheLocale) {
    EXPECT_EQ(LanguageFromLocale("de_DE.UTF-8"), "de");
    EXPECT_EQ(LanguageFromLocale("pt-BR"), "pt");
    EXPECT_EQ(LanguageFromLocale("C.UTF-8"), "en");
    EXPECT_EQ(LanguageFromLocale(""), "en");
    EXPECT_EQ(LanguageFromLocale("x"), "en");
}

TEST(DeviceServicesTest, HapticsWithoutADeviceCountAndDoNotFail) {
    DeviceServices& services = DeviceServices::Get();
    const int before = services.lightImpactCount();
    services.PlayLightImpact();
    services.PlayLightImpact();
    EXPECT_EQ(services.lightImpactCount(), before + 2);
    services.SetOffline(true);
    EXPECT_FALSE(services.IsNetworkReachable());
    services.SetOffline(false);
    EXPECT_TRUE(services.IsNetworkReachable());
}
