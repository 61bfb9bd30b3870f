/*
 * Checks that racers get name labels when a level finishes loading, follow them on screen and lose
 * them when the level completes. The fixture puts one player and two bots into the level before a
 * test runs, so the three labels stand in that order, the player's at index 0. A test builds the
 * system, adjusts its public settings, and only then raises the load event, which is the moment
 * the labels are made. Visibility is a separate matter, decided when the layer is shown according
 * to the nickNames switch in the shared config.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/flow/EventSender.hpp"
#include "game/runner/NickNameWidget.hpp"
#include "game/runner/NickNamesScreen.hpp"
#include "game/runner/NickNamesSystem.hpp"
#include "game/runner/RaceDecorFixture.hpp"
#include "game/runner/ScreenLayer.hpp"

namespace splice::decortest {
namespace {

class NickNamesTest : public RaceDecorFixture {
protected:
    void SetUp() override {
        RaceDecorFixture::SetUp();
        layer = BuildUi<NickNamesScreen>("NickNamesScreen");
        Interface();
        player = AddRacer(true, {0.0f, 0.0f, 2.0f});
        AddRacer(false, {-1.5f, 0.0f, 2.0f});
        AddRacer(false, {1.5f, 0.0f, 2.0f});
    }
    NickNamesSystem* MakeSystem() { return BuildSystem<NickNamesSystem>("NickNamesSystem"); }
    // Raises the load event by hand through the global sender, so a test chooses when the labels
    // appear and can change offsets or modifiers beforehand.
    void EndLoad() {
        EventSender::Global().Execute<ILevelEndLoad>(
            [&](ILevelEndLoad& l) { l.OnLevelEndLoad(*level); });
    }
    static std::string Name(NickNameWidget& widget) { return widget.Label()->text; }

    NickNamesScreen* layer = nullptr;
    FakeRacer* player = nullptr;
};

TEST_F(NickNamesTest, WithTheSwitchAtTwoTheLabelsAreMadeButTheirLayerStaysHidden) {
    Config().nickNames = 2;
    NickNamesSystem* system = MakeSystem();
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->gameObject()->activeSelf());
    EndLoad();
    ASSERT_EQ(system->widgets.size(), 3u);
    EXPECT_EQ(Name(*system->widgets[0]), "You");
    // The player was the first racer added in SetUp, so its label comes first and carries the
    // translated word instead of a library name.
    EXPECT_EQ(system->widgets[0]->DummyContoller(), player);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_TRUE(system->nicknamesLibrary->text.find(Name(*system->widgets[i])) !=
                    std::string::npos);
        EXPECT_NE(Name(*system->widgets[i]), "You");
        EXPECT_TRUE(system->widgets[i]->transform()->IsChildOf(*layer->transform()));
    }
    // Asking for the layer is not enough here: with the switch at 2 it stays inactive, although
    // its child labels already exist.
    layer->Show(false);
    EXPECT_FALSE(layer->gameObject()->activeSelf());

    // Shown, the player's label follows the language while the bots keep their names.
    Config().nickNames = 1;
    kit->changeLanguage(OrvelLanguage::Russian);
    layer->Show(false);
    EXPECT_TRUE(layer->gameObject()->activeSelf());
    EXPECT_EQ(Name(*system->widgets[0]), "Ты");
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_TRUE(system->nicknamesLibrary->text.find(Name(*system->widgets[i])) !=
                    std::string::npos)
            << Name(*system->widgets[i]);
    }
    layer->Hide(false);
    EXPECT_FALSE(layer->gameObject()->activeSelf());
}

TEST_F(NickNamesTest, WithTheSwitchAtZeroTheSystemDeactivatesAndMakesNoLabels) {
    Config().nickNames = 0;
    NickNamesSystem* system = MakeSystem();
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->gameObject()->activeSelf());
    // The load event is raised even though the system is inactive, to show that it makes no labels
    // from it.
    EndLoad();
    EXPECT_TRUE(system->widgets.empty());
}

TEST_F(NickNamesTest, ALibraryEndingWithALineBreakCanGiveAnEmptyName) {
    NickNamesSystem* system = MakeSystem();
    TextAsset library;
    // Splitting at the breaks gives three pieces: "Ace", "Bolt" and the empty text after the last
    // break.
    library.text = "Ace\nBolt\n";
    system->nicknamesLibrary = &library;
    std::set<std::string> seen;
    // The pick is random, so the test draws 200 times; with three equally likely pieces, missing
    // one of them would be next to impossible.
    for (int i = 0; i < 200; ++i) {
        seen.insert(std::string(system->RandomNickName()));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Ace", "Bolt", ""}));

    library.text = "";
    EXPECT_EQ(system->RandomNickName(), "");
    system->nicknamesLibrary = nullptr;
    EXPECT_EQ(system->RandomNickName(), "");
}

TEST_F(NickNamesTest, TheGameListHasSixtyDistinctNonEmptyNames) {
    NickNamesSystem* system = MakeSystem();
    const std::string& text = system->nicknamesLibrary->text;
    std::set<std::string> names;
    size_t begin = 0;
    // The comparison includes the end of the text so that an empty last piece is visited too. For
    // "Ace\n", of size 4, the first pass takes 0 to 3 and the second starts at 4 and yields an
    // empty name, which fails the check below.
    while (begin <= text.size()) {
        const size_t end = std::min(text.find('\n', begin), text.size());
        const std::string name = text.substr(begin, end - begin);
        EXPECT_FALSE(name.empty());
        // The size is in bytes, so a letter outside ASCII counts more than once towards the 16.
        EXPECT_LE(name.size(), 16u) << name << " is too long for a label";
        names.insert(name);
        begin = end + 1;
    }
    // The set drops repeats, so this counts distinct names, not lines.
    EXPECT_GE(names.size(), 60u);
}

TEST_F(NickNamesTest, ALabelFollowsItsRacerAndTakesTheOffsetOfTheSegmentItEnters) {
    NickNamesSystem* system = MakeSystem();
    system->defaultOffset = {0.0f, 0.5f, 0.0f};
    system->nickNameModifiers = {NickNameModifier{swimming, {0.0f, 1.5f, 0.0f}}};
    EndLoad();
    layer->Show(false);
    NickNameWidget& label = *system->widgets[1];
    FakeRacer& bot = *racers[1];
    auto screenOf = [&](const glm::vec3& point) { return MainCameraScreenPoint(*world, point); };
    // Computes the layout anew on every call, so each check reads where the label is at that
    // moment.
    auto labelScreen = [&] {
        return label.GetComponent<engine::RectTransform>()->ComputeLayout().ToScreen({0.0f, 0.0f});
    };

    // Half a second lets the label settle before its position is compared to within half a pixel.
    RunFor(0.5f);
    glm::vec2 expected = screenOf(bot.transform()->position() + glm::vec3(0.0f, 0.5f, 0.0f));
    EXPECT_NEAR(labelScreen().x, expected.x, 0.5f);
    EXPECT_NEAR(labelScreen().y, expected.y, 0.5f);

    Enter(bot, *AddSegment(swimming));
    EXPECT_EQ(label.offset, glm::vec3(0.0f, 1.5f, 0.0f));
    EXPECT_EQ(system->widgets[0]->offset, system->defaultOffset) << "only that racer's label";
    world->StepFrames(1);
    // One frame after the offset changes from 0.5 to 1.5 the height must lie strictly between
    // them; a jump straight to the new offset would give 1.5 and fail.
    const float raised = label.previusPos.y;
    EXPECT_GT(raised, 0.5f);
    EXPECT_LT(raised, 1.5f) << "the height eases in";
    bot.transform()->SetPosition({-2.0f, 0.0f, 6.0f});
    RunFor(0.6f);
    expected = screenOf(glm::vec3(-2.0f, 1.5f, 6.0f));
    EXPECT_NEAR(labelScreen().x, expected.x, 0.5f);
    EXPECT_NEAR(labelScreen().y, expected.y, 0.5f);

    // No modifier is listed for the running segment, so entering it brings back the default
    // offset.
    Enter(bot, *AddSegment(running));
    EXPECT_EQ(label.offset, system->defaultOffset);
}

TEST_F(NickNamesTest, LevelCompletionRemovesTheLabelsAndStopsFollowingTheRacers) {
    NickNamesSystem* system = MakeSystem();
    system->nickNameModifiers = {NickNameModifier{swimming, {0.0f, 1.5f, 0.0f}}};
    EndLoad();
    // Taken before the event, because the list is emptied by it; the reference then tells whether
    // the widget itself is gone.
    engine::Ref<NickNameWidget> label = system->widgets[1].Get();
    EventSender::Global().Execute<ILevelComplete>(
        [&](ILevelComplete& l) { l.OnLevelComplete(*level); });
    EXPECT_TRUE(system->widgets.empty());
    EXPECT_TRUE(system->controllers.empty());
    EXPECT_EQ(level->Controllers().size(), 3u) << "the level's own list is left alone";
    // This segment would change the offset of the racer's label if the system still followed the
    // racer after completion.
    Enter(*racers[1], *AddSegment(swimming));
    world->StepFrames(1);
    EXPECT_FALSE(label) << "destroyed at the end of the frame";
    EXPECT_EQ(layer->transform()->childCount(), 0u);
}

}  // namespace
}  // namespace splice::decortest
