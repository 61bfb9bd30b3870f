/*
 * Checks which emoji the EmotionsSystem shows, when, and where on the screen, as racers leave
 * segments or break walls. The fixture places a player and two bots; Run builds the system and
 * announces the level run, after which the system holds the racers. Tests then write the covered
 * distances by hand, fire a segment exit and step time past the delay and life time. Switches in
 * the config have to be set before the system is built.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/flow/EventSender.hpp"
#include "game/runner/EmotionsSystem.hpp"
#include "game/runner/RaceDecorFixture.hpp"
#include "game/runner/ScreenLayer.hpp"
#include "game/runner/WallStopper.hpp"

namespace splice::decortest {
namespace {

// Folds two emoji names into each mood, because the tests depend on the mood and accept either
// name.
enum class Shown { Nothing, Happy, Unhappy };

class EmotionsSystemTest : public RaceDecorFixture {
protected:
    void SetUp() override {
        RaceDecorFixture::SetUp();
        Interface();
        player = AddRacer(true, {0.0f, 0.0f, 4.0f});
        front = AddRacer(false, {-1.5f, 0.0f, 4.0f});
        back = AddRacer(false, {1.5f, 0.0f, 4.0f});
    }
    // The racers must exist by now: the announcement is what makes the system take them up, and a
    // racer added later would not be in that round.
    EmotionsSystem* Run() {
        system = BuildSystem<EmotionsSystem>("EmotionsSystem");
        EventSender::Global().Execute<ILevelRun>([&](ILevelRun& l) { l.OnRunLevel(*level); });
        return system;
    }
    // Sets the distances directly, so standings can be tested without any running.
    void Covered(float playerDistance, float frontDistance, float backDistance) {
        player->Movement()->distanceMowment = playerDistance;
        front->Movement()->distanceMowment = frontDistance;
        back->Movement()->distanceMowment = backDistance;
    }
    // What the single emoji on screen shows.
    Shown Emoji() const {
        if (system->activeEmojis.empty()) {
            return Shown::Nothing;
        }
        // Looking at the front entry is meaningful just while there is a single emoji, so a second
        // one fails the test here.
        EXPECT_EQ(system->activeEmojis.size(), 1u);
        const std::string& name = system->activeEmojis.front()->name();
        if (name == "EmojiHappy" || name == "EmojiLaughing") {
            return Shown::Happy;
        }
        EXPECT_TRUE(name == "EmojiUnhappy" || name == "EmojiAngry") << name;
        return Shown::Unhappy;
    }

    FakeRacer* player = nullptr;
    FakeRacer* front = nullptr;
    FakeRacer* back = nullptr;
    EmotionsSystem* system = nullptr;
};

// The comparison is with the bot that is furthest ahead, not with the one that leaves. In the
// third case the leaver has 10 against the player's 30, but the best bot has 35, so it is happy. A
// tie at 30 counts as not led by the player.
TEST_F(EmotionsSystemTest, ABotLeavingASpecialSegmentReactsToThePlayerAgainstTheBestBot) {
    struct Case {
        const char* what;
        float playerDistance, frontDistance, backDistance;
        bool leaverIsFront;
        Shown expected;
    };
    const Case cases[] = {
        {"player leads every bot", 30.0f, 20.0f, 10.0f, false, Shown::Unhappy},
        {"player leads, the leading bot leaves", 30.0f, 20.0f, 10.0f, true, Shown::Unhappy},
        {"a bot is ahead, a bot behind the player leaves", 30.0f, 35.0f, 10.0f, false,
         Shown::Happy},
        {"a bot is level with the player", 30.0f, 30.0f, 10.0f, false, Shown::Happy},
    };
    Run();
    PathSegment* poolSegment = AddSegment(swimming);
    for (const Case& c : cases) {
        Covered(c.playerDistance, c.frontDistance, c.backDistance);
        Leave(c.leaverIsFront ? *front : *back, *poolSegment);
        EXPECT_EQ(Emoji(), Shown::Nothing) << c.what << ": the bot pops after its delay";
        // A bot's emoji is absent at the moment of leaving and present 0.32 s later.
        RunFor(0.32f);
        EXPECT_EQ(Emoji(), c.expected) << c.what;
        // The emoji must be gone before the next case starts, or two would be on screen at once.
        RunFor(2.2f);
        EXPECT_EQ(Emoji(), Shown::Nothing) << c.what << ": gone after its life time";
    }
}

TEST_F(EmotionsSystemTest, LeavingAPlainRoadOrASegmentWithoutBehaviourShowsNothing) {
    Run();
    // The player leads, so a special segment would bring up an emoji. That nothing appears is
    // therefore due to the segments.
    Covered(30.0f, 10.0f, 10.0f);
    Leave(*back, *AddSegment(running));
    Leave(*back, *AddSegment(nullptr));
    Leave(*player, *AddSegment(running));
    RunFor(0.5f);
    EXPECT_EQ(Emoji(), Shown::Nothing);
}

TEST_F(EmotionsSystemTest, WithTheSwitchAtTwoTheSystemListensButShowsNothing) {
    // At 2 the object stays active and still takes up three racers, but leaving a segment has no
    // visible effect. At 0 the object is switched off as soon as it is built.
    Config().enabledEmoji = 2;
    Run();
    EXPECT_TRUE(system->gameObject()->activeSelf());
    EXPECT_EQ(system->contollers.size(), 3u);
    Leave(*back, *AddSegment(swimming));
    Leave(*player, *AddSegment(swimming));
    RunFor(0.5f);
    EXPECT_EQ(Emoji(), Shown::Nothing);

    Config().enabledEmoji = 0;
    EmotionsSystem* off = BuildSystem<EmotionsSystem>("EmotionsSystem");
    EXPECT_FALSE(off->gameObject()->activeSelf());
}

TEST_F(EmotionsSystemTest, ThePlayerLeavingASpecialSegmentGetsAScreenEmojiAtOnce) {
    Run();
    ASSERT_TRUE(system->enabledEmojiPlayer);
    Covered(30.0f, 10.0f, 10.0f);
    // No time passes before the check, unlike for a bot, whose emoji waits for its delay.
    Leave(*player, *AddSegment(swimming));
    ASSERT_EQ(system->activeEmojis.size(), 1u);
    EXPECT_EQ(system->activeEmojis.front()->name(), "ScreenEmojiLaughing");
    EXPECT_EQ(system->screenPosition, glm::vec2(270.0f, 720.0f));
    const auto* rect = system->activeEmojis.front()->GetComponent<engine::RectTransform>();
    // Turns the emoji's own origin into screen coordinates, so the check covers the final layout
    // and not just the stored screenPosition.
    const glm::vec2 at = rect->ComputeLayout().ToScreen({0.0f, 0.0f});
    EXPECT_NEAR(at.x, 270.0f, 0.5f);
    EXPECT_NEAR(at.y, 720.0f, 0.5f);
    EXPECT_FLOAT_EQ(system->activeEmojis.front()->transform().localScale().x,
                    system->emojiScreenSize);
    RunFor(2.2f);
    EXPECT_EQ(Emoji(), Shown::Nothing);

    // Now the best bot leads with 10 against 5, which turns the player's emoji from laughing to
    // unhappy.
    Covered(5.0f, 10.0f, 10.0f);
    Leave(*player, *AddSegment(swimming));
    ASSERT_EQ(system->activeEmojis.size(), 1u);
    EXPECT_EQ(system->activeEmojis.front()->name(), "ScreenEmojiUnhappy");
}

TEST_F(EmotionsSystemTest, ABotEmojiFollowsTheBotOnScreen) {
    Run();
    Covered(5.0f, 10.0f, 10.0f);
    Leave(*front, *AddSegment(swimming));
    RunFor(0.4f);
    ASSERT_EQ(system->activeEmojis.size(), 1u);
    // The bot moves while its emoji is already up. An emoji placed once at its start would stay
    // behind at the old point.
    front->transform()->SetPosition({-3.0f, 0.0f, 9.0f});
    RunFor(0.3f);
    const auto* rect = system->activeEmojis.front()->GetComponent<engine::RectTransform>();
    const glm::vec2 at = rect->ComputeLayout().ToScreen({0.0f, 0.0f});
    const glm::vec2 expected = MainCameraScreenPoint(*world, glm::vec3(-3.0f, 0.0f, 9.0f));
    EXPECT_NEAR(at.x, expected.x, 1.0f);
    EXPECT_NEAR(at.y, expected.y, 1.0f);
}

TEST_F(EmotionsSystemTest, BreakingAWallUpsetsTheBotsStillPunchingTheirWalls) {
    Run();
    WallStopper::WallStopperBehaviour punching(nullptr, nullptr);
    // The list holds a plain pointer to a local object, so it is emptied at the end of the test,
    // before the fixture is torn down.
    front->behaviours.push_back(&punching);
    system->OnShowMessage(*player, PropertyData{});
    RunFor(0.32f);
    ASSERT_EQ(system->activeEmojis.size(), 2u);
    int unhappy = 0;
    // Both bots react, the punching one sadly and the other one not. They stand 3 units apart, so
    // comparing each emoji with the matching bot catches a swapped pair.
    for (const auto& emoji : system->activeEmojis) {
        const bool sad = emoji->name() == "EmojiUnhappy" || emoji->name() == "EmojiAngry";
        unhappy += sad ? 1 : 0;
        const glm::vec2 at =
            emoji->GetComponent<engine::RectTransform>()->ComputeLayout().ToScreen({0.0f, 0.0f});
        const glm::vec2 over =
            MainCameraScreenPoint(*world, (sad ? front : back)->transform()->position());
        EXPECT_NEAR(at.x, over.x, 1.0f) << emoji->name() << " sits over its own bot";
    }
    EXPECT_EQ(unhappy, 1);
    front->behaviours.clear();
}

TEST_F(EmotionsSystemTest, AfterLevelCompletionTheRacersAreForgotten) {
    Run();
    EventSender::Global().Execute<ILevelComplete>(
        [&](ILevelComplete& l) { l.OnLevelComplete(*level); });
    EXPECT_TRUE(system->contollers.empty());
    // The exit still fires, but the system has dropped its racers and must not react.
    Leave(*back, *AddSegment(swimming));
    RunFor(0.5f);
    EXPECT_EQ(Emoji(), Shown::Nothing);
}

}  // namespace
}  // namespace splice::decortest
