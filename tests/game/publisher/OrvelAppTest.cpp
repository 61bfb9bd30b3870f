/*
 * Pins values that other code and data can depend on: the reward keys OrvelApp builds, the config
 * MakeConfig returns, and the numbers, names and device codes of OrvelLanguage. No kit or world is
 * involved; the tests compare fixed inputs with fixed results. Several names or codes can lead to
 * one language, so turning a value back into text gives a single chosen form and not always the
 * one that went in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/publisher/OrvelApp.hpp"
#include "game/publisher/OrvelConfig.hpp"
#include "game/publisher/OrvelLanguage.hpp"

using namespace splice;

namespace {

TEST(OrvelAppTest, ToRewardKeyPrefixesEachPartWithAnUnderscore) {
    // Each part adds an underscore and itself, even when empty: a, nothing, b gives
    // ad_rewarded_a__b. No parts leave the bare prefix.
    const struct {
        std::vector<std::string> parts;
        std::string key;
    } cases[] = {
        {{}, "ad_rewarded"},
        {{"abc"}, "ad_rewarded_abc"},
        {{"on_fnish", "abc"}, "ad_rewarded_on_fnish_abc"},
        {{""}, "ad_rewarded_"},
        {{"a", "", "b"}, "ad_rewarded_a__b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OrvelApp::ToRewardKey(c.parts), c.key) << c.key;
    }
    // The constants must equal what the builder makes, so a change to only one of them fails here.
    EXPECT_EQ(OrvelApp::ToRewardKey({"ingredient", "unknown"}),
              OrvelApp::AD_REWARDED_INGREDIENT_UNKNOWN);
    EXPECT_EQ(OrvelApp::ToRewardKey({"ingredient", "on_fnish", "unknown"}),
              OrvelApp::AD_REWARDED_INGREDIENT_ON_FNISH_UNKNOWN);
}

TEST(OrvelAppTest, TheConfigCarriesTheAppKeyAndOtherwiseItsDefaults) {
    const OrvelConfig config = OrvelApp::MakeConfig();
    ASSERT_EQ(config.appKey.size(), 7u);
    for (char c : config.appKey) {
        EXPECT_TRUE(c >= 'a' && c <= 'z') << config.appKey;
    }
    EXPECT_TRUE(config.bannerAdUnitId.empty());
    EXPECT_TRUE(config.interstitialAdUnitId.empty());
    EXPECT_TRUE(config.rewardedAdUnitId.empty());
    EXPECT_FALSE(config.attributionConfigUpdate);
    EXPECT_FALSE(config.remoteConfigUpdated);
    // Unknown means that no language is forced and the device decides.
    EXPECT_EQ(config.overrideSystemLanguage, OrvelLanguage::Unknown);
    EXPECT_EQ(config.overrideAnalyticSegment, -1);
    EXPECT_FALSE(config.disableAutoBanner);
    EXPECT_FALSE(config.customNotificationRequest);
}

TEST(OrvelLanguageTest, ValuesNamesAndAliases) {
    EXPECT_EQ(static_cast<int>(OrvelLanguage::Afrikaans), 0);
    EXPECT_EQ(static_cast<int>(OrvelLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(OrvelLanguage::Hugarian), 18);
    // Both spellings share the value 18, so a switch cannot have a case for each.
    EXPECT_EQ(OrvelLanguage::Hungarian, OrvelLanguage::Hugarian);
    EXPECT_EQ(static_cast<int>(OrvelLanguage::ChineseTraditional), 41);
    EXPECT_EQ(static_cast<int>(OrvelLanguage::Unknown), 42);
    // Hindi comes after Unknown, so a loop that stops at Unknown misses a real language.
    EXPECT_EQ(static_cast<int>(OrvelLanguage::Hindi), 43);

    const auto& names = OrvelLanguageNames();
    // Declaration order: the 43 languages numbered 0..42, then the two aliases.
    for (size_t i = 0; i < 43; ++i) {
        EXPECT_EQ(static_cast<size_t>(names[i].value), i) << names[i].name;
    }
    EXPECT_EQ(names[18].name, "Hugarian");
    EXPECT_EQ(names[43].name, "Hungarian");
    EXPECT_EQ(names[44].name, "Hindi");
    // The value 18 is in the list twice, at 18 and 43; the first entry gives the name, while a
    // lookup by name accepts both.
    EXPECT_EQ(ToString(OrvelLanguage::Hungarian), "Hugarian");
    EXPECT_EQ(OrvelLanguageFromName("Hungarian"), OrvelLanguage::Hugarian);
    // A name that is not in the list gives nullopt, not Unknown, so callers can tell the two
    // apart.
    EXPECT_EQ(OrvelLanguageFromName("Klingon"), std::nullopt);
}

TEST(OrvelLanguageTest, DeviceCodesMapToLanguagesAndBack) {
    EXPECT_EQ(OrvelLanguageFromCode("de"), OrvelLanguage::German);
    EXPECT_EQ(OrvelLanguageFromCode("EN"), OrvelLanguage::English);
    EXPECT_EQ(OrvelLanguageFromCode("hu"), OrvelLanguage::Hungarian);
    EXPECT_EQ(OrvelLanguageFromCode("nb"), OrvelLanguage::Norwegian);
    EXPECT_EQ(OrvelLanguageFromCode("xx"), OrvelLanguage::Unknown);
    EXPECT_EQ(OrvelLanguageFromCode(""), OrvelLanguage::Unknown);
    // Regions and scripts, as people and browsers write them.
    EXPECT_EQ(OrvelLanguageFromCode("pt-BR"), OrvelLanguage::Portuguese);
    EXPECT_EQ(OrvelLanguageFromCode("de_AT"), OrvelLanguage::German);
    // For Chinese the rest of the code decides: TW and HK mean Traditional, Hans means Simplified,
    // and a bare zh stays plain Chinese.
    EXPECT_EQ(OrvelLanguageFromCode("zh-TW"), OrvelLanguage::ChineseTraditional);
    EXPECT_EQ(OrvelLanguageFromCode("zh-Hans-CN"), OrvelLanguage::ChineseSimplified);
    EXPECT_EQ(OrvelLanguageFromCode("zh-HK"), OrvelLanguage::ChineseTraditional);
    EXPECT_EQ(OrvelLanguageFromCode("zh"), OrvelLanguage::Chinese);
    // The region never stands in for the language: DE does not turn an unknown xx into German, nor
    // does an empty first part.
    EXPECT_EQ(OrvelLanguageFromCode("xx-DE"), OrvelLanguage::Unknown);
    EXPECT_EQ(OrvelLanguageFromCode("-de"), OrvelLanguage::Unknown);
    EXPECT_EQ(LanguageCode(OrvelLanguage::German), "de");
    // The way back is not exact: nb is read as Norwegian, but Norwegian is written as no.
    EXPECT_EQ(LanguageCode(OrvelLanguage::Norwegian), "no");
    EXPECT_EQ(LanguageCode(OrvelLanguage::Unknown), "");
    for (const OrvelLanguageName& entry : OrvelLanguageNames()) {
        // Unknown is the one value allowed to have no code, so a newly added language without one
        // fails here.
        if (entry.value != OrvelLanguage::Unknown) {
            EXPECT_FALSE(LanguageCode(entry.value).empty()) << entry.name;
        }
    }
}

}  // namespace
