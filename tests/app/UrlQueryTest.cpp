/*
 * Feeds query strings to ParseUrlQuery and checks what comes back: options filled from the
 * settings, or an error text that names the setting at fault. The first test reads back a full set
 * of values, the second covers decoding, empty pieces and defaults. The last one walks a table of
 * refused queries. A result's options are read here after ok() has been asserted.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/UrlQuery.hpp"

using splice::app::AdsMode;
using splice::app::ParseUrlQuery;

TEST(UrlQueryTest, ThePageAddressCarriesTheSelfPlayOptions) {
    auto result = ParseUrlQuery(
        "?autoplay=1&seed=7&ads=reward&steps=4&fixed-dt=0.02&frames=900&offline=1"
        "&language=de");
    // Has to stop the test on failure, because the checks below dereference optional values that a
    // failed parse may have left empty.
    ASSERT_TRUE(result.ok()) << result.error;
    const auto& o = result.options;
    EXPECT_EQ(*o.autoplayLevels, 1);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.ads, AdsMode::Reward);
    EXPECT_EQ(o.stepsPerFrame, 4);
    EXPECT_FLOAT_EQ(*o.fixedDt, 0.02f);
    EXPECT_EQ(*o.frames, 900);
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(o.language, "de");
}

TEST(UrlQueryTest, EscapesAreDecodedAndEmptyPiecesSkipped) {
    // %77 decodes to 'w' and %31%32 to "12". The leading, doubled and trailing '&' make the empty
    // pieces, and a bare "offline" with no value counts as on.
    auto result = ParseUrlQuery("&ads=re%77ard&&offline&seed=%31%32&");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.options.ads, AdsMode::Reward);
    EXPECT_TRUE(result.options.offline);
    EXPECT_EQ(result.options.seed, 12u);

    for (const char* plain : {"", "?", "?offline=0"}) {
        auto defaults = ParseUrlQuery(plain);
        ASSERT_TRUE(defaults.ok()) << plain << ": " << defaults.error;
        EXPECT_FALSE(defaults.options.autoplayLevels) << plain;
        EXPECT_FALSE(defaults.options.offline) << plain;
        EXPECT_EQ(defaults.options.stepsPerFrame, 1) << plain;
    }
}

TEST(UrlQueryTest, BadSettingsAreRefusedWithTheCommandLinesMessages) {
    struct Case {
        const char* query;
        // Searched for inside the error, so an entry may hold just a part of the message, as "bad
        // escape" does.
        std::string expected;
    };
    // The steps rows sit just outside the range at both ends, 0 and 17. %3Cb%3E decodes to <b>,
    // and the message expected for it does not repeat that text.
    const Case cases[] = {
        {"?seed=-3", "--seed needs a whole number of 0 or more, not '-3'"},
        {"?autoplay=0", "--autoplay needs a number of levels of 1 or more, not '0'"},
        {"?autoplay", "--autoplay needs a value"},
        {"?steps=0", "--steps needs a whole number from 1 to 16, not '0'"},
        {"?steps=17", "--steps needs a whole number from 1 to 16, not '17'"},
        {"?ads=maybe", "--ads takes reward, abort, unavailable or screen, not 'maybe'"},
        {"?language=%3Cb%3E", "--language takes a language code such as en, de"},
        {"?fixed-dt=nan", "--fixed-dt needs seconds per frame"},
        // Options that reach files or the developer views are not the page's to give.
        {"?data-dir=/etc", "unknown setting 'data-dir' in the address"},
        {"?content=/", "unknown setting 'content' in the address"},
        {"?headless=1", "unknown setting 'headless' in the address"},
        {"?console=Log", "unknown setting 'console' in the address"},
        {"?--seed=1", "unknown setting '--seed' in the address"},
        {"?offline=yes", "offline in the address takes 1 or 0, not 'yes'"},
        {"?seed=%G1", "bad escape in the address's 'seed=%G1'"},
        {"?seed=1%2", "bad escape"},
        {"?seed=1&seed=2", "'seed' is given twice in the address"},
    };
    for (const Case& c : cases) {
        auto result = ParseUrlQuery(c.query);
        EXPECT_FALSE(result.ok()) << c.query;
        EXPECT_NE(result.error.find(c.expected), std::string::npos)
            << c.query << " gave: " << result.error << "; expected: " << c.expected;
    }
}
