/*
 * Checks that a load-time label is shown in the kit's language and is translated again, with the
 * same measured number, when the language changes. The timer is started before its component
 * exists, and after the first frame the component holds an English text while the label holds the
 * localized one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/devtools/Localization/LocalizationText.hpp"
#include "game/devtools/Localization/LocalizationWraper.hpp"
#include "game/flow/LaunchTimer.hpp"
#include "game/publisher/LocalOrvelKit.hpp"
#include "game/publisher/Orvel.hpp"
#include "tests/game/support/GameTexts.hpp"

using namespace splice;

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    // A text shorter than the prefix compares unequal instead of throwing, because compare clamps
    // the length.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The number after the label's colon and space, up to the unit.
std::string Number(const std::string& text) {
    // For "Loaded Time: 0.12 s" begin is 13 and the last space is at 17, so the four characters
    // "0.12" are returned. The text has to contain ": " for the start to mean anything.
    const size_t begin = text.find(": ") + 2;
    return text.substr(begin, text.rfind(' ') - begin);
}

TEST(LaunchTimerLabelTest, AKeyedLabelShowsTheMeasurementInThePlayersLanguageAndKeepsIt) {
    std::string error;
    std::unique_ptr<LocalOrvelKit> kit = CreateLocalKit(test::WithGameTexts(), error);
    ASSERT_TRUE(kit) << error;
    kit->changeLanguage(OrvelLanguage::German);
    Orvel::Install(kit.get());
    {
        // The inner scope ends the world and its components before the kit is uninstalled and
        // destroyed.
        engine::World world(engine::WorldOptions{.seed = 1, .fixedFrameTime = 0.1f});
        engine::GameObject& object = world.CreateGameObject("timer");
        object.AddComponent<engine::RectTransform>();
        auto* label = object.AddComponent<engine::Text>();
        object.AddComponent<LocalizationText>();
        LaunchTimer::StartTimer();
        auto* timer = object.AddComponent<LaunchTimer>();
        timer->label = label;
        world.StepFrames(1);

        EXPECT_TRUE(StartsWith(timer->labelText, "Loaded Time: ")) << timer->labelText;
        EXPECT_TRUE(StartsWith(label->text, "Ladezeit: ")) << label->text;
        const std::string seconds = Number(label->text);
        EXPECT_EQ(seconds, Number(timer->labelText));

        kit->changeLanguage(OrvelLanguage::Russian);
        LocalizationWraper::UpdateAllTexts();
        EXPECT_TRUE(StartsWith(label->text, "Время загрузки: ")) << label->text;
        EXPECT_EQ(Number(label->text), seconds);
    }
    Orvel::Install(nullptr);
}

}  // namespace
