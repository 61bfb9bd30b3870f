/*
 * Plays wins on the whole game and checks when the lootbox joins the win sequence, what it grants
 * and which analytics calls it leaves behind. Most tests create a RaceFolder and then a
 * LootboxGame over it, whose subscription to the win command reports a completed roadmap walk in
 * place of a real one. They start the win directly or let the Autoplayer reach it, then read
 * ownership from the PlayerData singleton and the order of events from the folder's analytics log.
 * The last test skips that fixture and runs the app's own entry point on a stored save.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameApp.hpp"
#include "app/RaceSession.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "game/data/IngredientData.hpp"
#include "game/devtools/Autoplayer.hpp"
#include "game/flow/LaunchRunnerCommand.hpp"
#include "game/flow/WinCommand.hpp"
#include "game/progression/Lootbox.hpp"
#include "game/progression/LootboxWidget.hpp"
#include "game/progression/RoadmapSystem.hpp"
#include "game/publisher/AdsMediator.hpp"

using racetest::RaceFolder;
using racetest::RaceSession;
using namespace splice;

namespace {

// The index of the first call after `from` with this call and name (or place); -1 if none.
int Find(const std::vector<nlohmann::json>& calls, const std::string& call, const std::string& name,
         int from = 0) {
    // The entry at `from` is examined too. A failed earlier search may pass -1 here; it is clamped
    // to 0, so the search covers the whole log, and callers must still assert each index of a
    // chain.
    for (int i = std::max(from, 0); i < static_cast<int>(calls.size()); ++i) {
        const auto& c = calls[static_cast<size_t>(i)];
        // A missing name or place reads as empty, so an empty `name` matches any entry of this
        // call that lacks either field. "call" has no such fallback: every entry must hold it.
        if (c["call"] == call && (c.value("name", "") == name || c.value("place", "") == name)) {
            return i;
        }
    }
    return -1;
}

bool Owns(const std::string& name) {
    // Only the name counts; an item still marked new is owned as well.
    for (const auto& item : PlayerData::Instance().items.Value()) {
        if (item.name == name) {
            return true;
        }
    }
    return false;
}

// The whole game on the headless backend. When the win sequence begins, the roadmap's walk
// reaches `ingredient` (empty: no walk completes), as the win roadmap reports it.
class LootboxGame {
public:
    LootboxGame(RaceFolder& folder, std::string ingredient, bool headless = true)
        : game(folder, app::AdsMode::Reward, headless) {
        // An early return leaves both pointers null, which Ready() then reports.
        if (!game.started()) {
            return;
        }
        win = game.Command<WinCommand>();
        // The flag includes inactive objects, as the widget may not be on show yet.
        widget = game.world().FindObjectOfType<LootboxWidget>(true);
        // With no ingredient both pointers are already set, so Ready() still holds and only the
        // walk's report is left out.
        if (!win || ingredient.empty()) {
            return;
        }
        // The handler owns its copy of the name because it runs long after this constructor has
        // returned. The ingredient is looked up only when the win begins.
        win->OnRunWinCommand.Subscribe([name = std::move(ingredient)] {
            auto* data = engine::AssetDatabase::Current()->Find<IngredientData>(name);
            RoadmapSystem::Instance()->OnRoadCompleted.Invoke(data, 1);
        });
    }
    bool Ready() const { return game.started() && win && widget; }
    // Call only after Ready(), since `widget` is used unchecked. The key tells the lootbox's offer
    // from another one, and the button counts only when its parents are active too.
    bool OfferShown() const {
        return widget->adsMediator && widget->adsMediator->Key() == "ad_rewarded_lootbox" &&
               widget->adsMediator->takeOffer->gameObject()->activeInHierarchy();
    }

    // The two pointers below refer to objects in this game's world and are valid only while it
    // lives.
    RaceSession game;
    WinCommand* win = nullptr;
    LootboxWidget* widget = nullptr;
};

}  // namespace

TEST(LootboxFlowTest, AWinThatReachesAnEpicIngredientShowsTheLootboxBeforeTheProgressWidget) {
    RaceFolder folder;
    LootboxGame play(folder, "Rocket");
    ASSERT_TRUE(play.Ready());
    // No frame runs between this call and the checks below, so the grant and the widget list must
    // be complete when it returns.
    play.game.Runtime()->WinLevel();
    EXPECT_TRUE(Owns("Rocket")) << "granted as the sequence begins";
    ASSERT_EQ(play.win->winScreenWidgets.size(), 2u);
    EXPECT_EQ(play.win->winScreenWidgets[0].Get(), play.widget);

    ASSERT_TRUE(play.game.RunUntil([&] { return play.OfferShown(); }, 12.0));
    // A watched ad: OK comes up and the lootbox chunk starts.
    AdsMediator& mediator = *play.widget->adsMediator;
    // The button's event is invoked directly, without touch input, so the test itself waits until
    // the mediator accepts a click.
    ASSERT_TRUE(play.game.RunUntil([&] { return mediator.isClickAvailable; }, 3.0));
    mediator.takeOffer->onClick.Invoke();
    ASSERT_TRUE(play.game.RunUntil(
        [&] { return play.widget->okButton->gameObject()->activeInHierarchy(); }, 15.0));
    play.game.Run(0.5);
    play.widget->okButton->onClick.Invoke();
    ASSERT_TRUE(play.game.RunWinToItsEnd(20.0));
    EXPECT_EQ(play.game.Level(), 2);
    EXPECT_TRUE(Owns("Rocket"));

    const auto calls = folder.AnalyticsCalls();
    // Each search starts at an earlier hit, so a found index also proves the order: first widget,
    // offer, reward, second widget, level completed.
    const int first = Find(calls, "trackChunkStarted", "win_ui_0_started");
    const int offer = Find(calls, "trackRewardedOffer", "ad_rewarded_lootbox", first);
    const int tap = Find(calls, "trackChunkCompleted", "", offer);
    // Chunk names must match the log letter for letter, odd spellings included.
    const int reward = Find(calls, "trackChunkStarted", "win_ui_lootBox_complite_started", offer);
    EXPECT_TRUE(tap >= 0 && tap < reward) << "the tap on the offer completes the chunk";
    const int second = Find(calls, "trackChunkStarted", "win_ui_1_started", reward);
    const int done = Find(calls, "trackLevelCompleted", "", second);
    ASSERT_GE(first, 0) << folder.Analytics();
    ASSERT_GE(offer, 0) << folder.Analytics();
    ASSERT_GE(reward, 0) << folder.Analytics();
    ASSERT_GE(second, 0) << folder.Analytics();
    EXPECT_GE(done, 0);
    // The asserts above must come first: an index of -1 cast to size_t would read far outside the
    // list. If the first widget's chunk is number 4, the reward's must be 5 and the second
    // widget's 6.
    const int number = calls[static_cast<size_t>(first)]["number"];
    EXPECT_EQ(calls[static_cast<size_t>(reward)]["number"], number + 1) << "the next chunk";
    EXPECT_EQ(calls[static_cast<size_t>(second)]["number"], number + 2);
    EXPECT_EQ(Find(calls, "trackChunkStarted", "win_ui_2_started"), -1);
}

TEST(LootboxFlowTest, AnOwnedIngredientOrNoWalkLeavesTheWinWithTheProgressWidgetAlone) {
    for (const bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "owned" : "no walk");
        RaceFolder folder;
        LootboxGame play(folder, owned ? "Robot" : "");
        ASSERT_TRUE(play.Ready());
        // The stash is set before the win, which decides by it. In the "owned" case the walk
        // reaches the Robot already held; in the other no walk is reported at all.
        PlayerData::Instance().items.SetValue({{"Robot", false}});
        play.game.Runtime()->WinLevel();
        EXPECT_EQ(play.win->winScreenWidgets.size(), 1u);
        // Comparing the whole list also rules out a second Robot or a changed new flag.
        EXPECT_EQ(PlayerData::Instance().items.Value(),
                  (std::vector<PlayerData::NewItem>{{"Robot", false}}));
        ASSERT_TRUE(play.game.RunWinToItsEnd(20.0));
        EXPECT_EQ(play.game.Level(), 2);
        EXPECT_EQ(PlayerData::Instance().items.Value().front(), PlayerData::NewItem("Robot", false))
            << "the next laboratory only adds its own ingredients";
        const std::string log = folder.Analytics();
        EXPECT_EQ(log.find("ad_rewarded_lootbox"), std::string::npos);
        EXPECT_EQ(log.find("win_ui_1_started"), std::string::npos);
    }
}

TEST(LootboxFlowTest, TheSelfPlayLeavesTheLootboxThroughItsNoThanksButton) {
    RaceFolder folder;
    LootboxGame play(folder, "Dragon");
    ASSERT_TRUE(play.Ready());
    Autoplayer player(play.game.world());
    const bool played = play.game.RunUntil(
        [&] {
            // The condition also drives the self-play, which advances only through these Update()
            // calls. It ends once level 2 is stored and the next laboratory is up.
            player.Update();
            return play.game.Level() == 2 && play.game.LaboratoryCommand();
        },
        400.0);
    ASSERT_TRUE(played) << player.Status();
    EXPECT_TRUE(Owns("Dragon"));
    const auto calls = folder.AnalyticsCalls();
    EXPECT_GE(Find(calls, "trackChunkStarted", "runer_started"), 0) << "a whole level played";
    const int offer = Find(calls, "trackRewardedOffer", "ad_rewarded_lootbox");
    ASSERT_GE(offer, 0) << "the lootbox was presented to its offer";
    EXPECT_GE(Find(calls, "trackChunkStarted", "win_ui_1_started", offer), 0);
    EXPECT_EQ(Find(calls, "trackChunkStarted", "win_ui_lootBox_complite_started"), -1)
        << "no ad taken";
}

// A picture of the lootbox at its offer over a finished race, written to the temporary folder
// as lootbox_in_race.png.
TEST(LootboxFlowTest, TheLootboxShowsItsLootOverTheFinishedRace) {
    RaceFolder folder;
    LootboxGame play(folder, "Robot", false);
    ASSERT_TRUE(play.game.started());
    // The session can start headless although a window was asked for, so the skip has to look at
    // the session itself.
    if (play.game.session().headless()) {
        GTEST_SKIP() << "no display for a GL window on this machine";
    }
    ASSERT_TRUE(play.Ready());
    // A real race is launched and run for a while, so that the lootbox opens over its scene.
    play.game.Runtime()->LaunchGameRunner();
    ASSERT_TRUE(play.game.RunUntil(
        [&] { return play.game.Command<LaunchRunnerCommand>()->initialized; }, 20.0));
    play.game.Run(5.0);
    play.game.Runtime()->WinLevel();
    ASSERT_TRUE(play.game.RunUntil([&] { return play.OfferShown(); }, 12.0));
    play.game.Run(0.5);
    // Searched for under the lootbox, so the projection below uses its own camera and not the
    // race's.
    engine::Camera* stage = play.widget->lootbox->GetComponentInChildren<engine::Camera>();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->gameObject()->ChildCount(), 0u)
        << "the race's messages are not placed on the lootbox's stage camera";
    ASSERT_TRUE(play.widget->loot);
    const glm::vec3 loot = stage->WorldToScreenPoint(play.widget->loot->transform().position());
    EXPECT_GT(loot.z, 0.0f) << "in front of the stage camera";
    EXPECT_GT(loot.y, 0.0f);
    const std::string path =
        (std::filesystem::temp_directory_path() / "lootbox_in_race.png").string();
    std::string error;
    ASSERT_TRUE(play.game.session().SaveScreenshot(path, error)) << error;
    // A blank picture compresses to very little, so the size is a rough sign that something was
    // drawn.
    EXPECT_GT(std::filesystem::file_size(path), 20000u);
}

// The self-play after a lootbox: level 8 with the epic Dragon owned and still new opens on the
// epic carousel, whose other flasks are closed; the self-play takes the Dragon, then switches
// to the common flasks and plays the level to its end.
TEST(LootboxFlowTest, AfterALootboxTheSelfPlaySwitchesBackToTheCommonFlasks) {
    // Each stored value is JSON text inside a JSON string, hence the escaped quotes. Three of the
    // fourteen items are no longer new; the other eleven, Dragon included, still are.
    RaceFolder folder(
        R"({"items":"{\"m_Version\":\"0.1.0\",\"m_Value\":[{\"name\":\"Frog\",\"isNew\":false},{\"name\":\"Cheetah\",\"isNew\":false},{\"name\":\"Duck\",\"isNew\":false},{\"name\":\"Gecko\",\"isNew\":true},{\"name\":\"Bird\",\"isNew\":true},{\"name\":\"Shark\",\"isNew\":true},{\"name\":\"Gorilla\",\"isNew\":true},{\"name\":\"Crab\",\"isNew\":true},{\"name\":\"Bull\",\"isNew\":true},{\"name\":\"Seal\",\"isNew\":true},{\"name\":\"Kangaroo\",\"isNew\":true},{\"name\":\"Alien\",\"isNew\":true},{\"name\":\"Ostrich\",\"isNew\":true},{\"name\":\"Dragon\",\"isNew\":true}]}","level":"{\"m_Version\":\"0.1.0\",\"m_Value\":8}","levelCompleted":"{\"m_Version\":\"0.1.0\",\"m_Value\":0}","tutorials":"{\"m_Version\":\"0.1.0\",\"m_Value\":{\"swipeIngredientsShowed\":true,\"tapIngredientShowed\":true,\"moveInjectorShowed\":false,\"tapScreenSideRoadmapShowed\":true,\"tapToPlayButtonShowed\":true,\"fightingTutorialShowed\":false}}"})");
    app::Options options;
    options.headless = true;
    options.dataDir = (folder.path() / "data").string();
    options.configFile = (folder.path() / "config.json").string();
    options.contentDir = std::string(SPLICE_SOURCE_DIR) + "/content";
    options.autoplayLevels = 1;
    // A fixed seed keeps the run repeatable.
    options.seed = 1;
    ASSERT_EQ(app::RunGame(options, nullptr), app::kExitDone);
    // This matches raw text, so it relies on the log writing "call" first, then "level", without
    // spaces.
    EXPECT_NE(folder.Analytics().find("{\"call\":\"trackLevelCompleted\",\"level\":8"),
              std::string::npos);
}
