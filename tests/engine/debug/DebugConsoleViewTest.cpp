/*
 * Drives the console's view through taps, keys and SDL text, and checks what reaches the console,
 * its pages and the game behind it. The view is attached to a UI test world with drawing turned
 * off, yet it still builds its ImGui frames and remembers where widgets were, which is how the
 * tests find them. Console state is shared between tests and reset around each one. A frame has to
 * be stepped after the console is shown before widgets can be looked up.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../ui/UiTestSupport.hpp"
#include "engine/debug/DebugConsole.hpp"
#include "engine/debug/DebugConsoleView.hpp"
#include "engine/input/InputSystem.hpp"

using namespace engine;
using uitest::PointerRecorder;
using uitest::UiFixture;

namespace {

// The console's view without drawing over a 540x960 screen whose game surface records the
// pointer events that reach it.
class DebugConsoleViewTest : public ::testing::Test {
protected:
    DebugConsoleViewTest() {
        console.Reset();
        GameObject& surfaceObject = ui.world.CreateGameObject("surface");
        surface = surfaceObject.AddComponent<PointerRecorder>("game", &gameLog);
        // Presses that nothing in the UI takes end up on this surface, so gameLog tells whether
        // the console let them through.
        ui.ui.events().SetFallbackSurface(&surfaceObject);
        DebugConsoleViewOptions options;
        // Frames are built but not rendered, so no GL context is needed here.
        options.draw = false;
        view = &DebugConsoleView::Attach(ui.world, options);
    }
    ~DebugConsoleViewTest() override { console.Reset(); }

    void Step(int frames = 1) { ui.world.StepFrames(frames); }
    void Tap(const Vec2& at) {
        input.Tap(at);
        Step(3);  // ImGui sees the press and the release on frames of their own
    }
    // Taps the widget of that label as last drawn; fails the test when it was not drawn.
    void TapWidget(const std::string& label) {
        Vec2 at;
        // A failed ASSERT leaves just this helper; the calling test carries on after it.
        ASSERT_TRUE(view->FindWidget(label, at)) << label << " was not drawn";
        Tap(at);
    }
    std::shared_ptr<DebugPage> AddPageCommand(const std::string& name, bool keepOpen = true) {
        auto page = std::make_shared<DebugPage>(name);
        // The command holds the page by shared pointer, so the page stays valid for as long as the
        // command may run.
        console.AddCommand({name, [this, page, keepOpen] {
                                if (keepOpen) {
                                    // Without this request the console closes once the command has
                                    // run, even though a page was pushed.
                                    console.KeepOpen();
                                }
                                console.PushPage(page);
                            }});
        return page;
    }

    DebugConsole& console = DebugConsole::Instance();
    UiFixture ui;
    // Has to come after ui, since members are initialized in the order they are declared.
    InputSystem& input = InputSystem::Of(ui.world);
    std::vector<std::string> gameLog;
    PointerRecorder* surface = nullptr;
    DebugConsoleView* view = nullptr;
};

TEST_F(DebugConsoleViewTest, ClosedConsoleBuildsNothingAndTakesNoInput) {
    input.Tap({270.0f, 900.0f});  // where the panel would be
    input.QueueKey({'x', true, false, 0});
    Step(3);
    // The tap passes through to the game in full, at a place an open panel would cover.
    EXPECT_EQ(gameLog, (std::vector<std::string>{"game.down", "game.up", "game.click"}));
    EXPECT_EQ(view->framesBuilt(), 0);
}

TEST_F(DebugConsoleViewTest, OpenConsoleTakesPressesOnItsPanelAndLeavesTheRest) {
    console.Show();
    Step();
    const Vec4 panel = view->panelRect();
    EXPECT_FLOAT_EQ(panel.z, 540.0f);
    // The y axis points up: the panel spans from panel.y to panel.y + panel.w, so a y below
    // panel.y belongs to the game.
    EXPECT_GT(panel.y, 0.0f);  // the lower part of the screen stays the game's

    Tap({270.0f, panel.y + panel.w * 0.5f});
    EXPECT_TRUE(gameLog.empty());
    Tap({270.0f, panel.y * 0.5f});
    EXPECT_EQ(gameLog, (std::vector<std::string>{"game.down", "game.up", "game.click"}));

    // A press that starts on the game stays the game's when it moves over the panel.
    gameLog.clear();
    // The press begins low on the screen, outside the panel, and is released at a height the panel
    // covers.
    input.PointerDown({270.0f, 50.0f});
    input.PointerMove({270.0f, 900.0f});
    input.PointerUp({270.0f, 900.0f});
    Step(3);
    EXPECT_EQ(gameLog.front(), "game.down");
    EXPECT_NE(std::find(gameLog.begin(), gameLog.end(), "game.up"), gameLog.end());
    EXPECT_GT(view->framesBuilt(), 0);
}

TEST_F(DebugConsoleViewTest, TappedMenuEntryRunsItsCommandAndThePageControlsWork) {
    auto page = AddPageCommand("Morphs");
    std::vector<std::string> calls;
    page->AddButton("Unlock All Morphs", [&] { calls.push_back("unlock"); });
    page->AddDropdown("Language", {"English", "Russian"}, 0,
                      [&](int index) { calls.push_back("language " + std::to_string(index)); });
    AddPageCommand("Silent", false);
    console.Show();
    Step();

    // Tapping the menu entry runs the command, which pushes the page; the view then shows that
    // page's controls instead of the menu.
    TapWidget("Morphs");
    ASSERT_EQ(console.currentPage(), page.get());
    EXPECT_TRUE(console.visible());
    TapWidget("Unlock All Morphs");
    EXPECT_EQ(calls, (std::vector<std::string>{"unlock"}));

    TapWidget("Language");  // opens the drop-down
    // The entries of the list can be found just after the tap before has opened it, as lookups go
    // by what was last drawn.
    TapWidget("Russian");
    EXPECT_EQ(calls.back(), "language 1");
    // The choice is stored in the control as well as reported. Index 1 here is the drop-down,
    // after the button at 0.
    EXPECT_EQ(page->controls()[1].selected, 1);

    TapWidget("Back");
    // No current page means the menu is showing again, so its entries can be tapped.
    EXPECT_EQ(console.currentPage(), nullptr);
    // A command that does not ask to stay open closes the console.
    TapWidget("Silent");
    EXPECT_FALSE(console.visible());
    EXPECT_TRUE(gameLog.empty());
}

TEST_F(DebugConsoleViewTest, InputHandsItsTextToThePageWhenCommittedWithEnter) {
    auto page = AddPageCommand("Controlls");
    std::vector<std::string> changes;
    page->AddInput("Speed X Factor", "1", 4, [&](int id, std::string_view text) {
        changes.push_back(std::to_string(id) + ":" + std::string(text));
    });
    console.Show();
    // Runs the command by name, without a tap on the menu; its KeepOpen leaves the page on screen.
    console.Execute("Controlls");
    Step();
    // Gives the field the keyboard focus, without which the text below would have nowhere to go.
    TapWidget("Speed X Factor");

    // Typing: the characters come as SDL text, the keys through the world's input, where the
    // console keeps them from the game while its input is typed into.
    int gameKeys = 0;
    input.onKey.Subscribe([&](const KeyInput&) { ++gameKeys; });
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "2.5");
    // True tells the caller that the console took the event.
    EXPECT_TRUE(view->HandleSdlEvent(text));
    Step();
    EXPECT_TRUE(changes.empty());  // not committed yet
    // Enter goes down and up as two queued events, and several frames are stepped so that ImGui
    // sees both.
    input.QueueKey({SDLK_RETURN, true, false, 0});
    input.QueueKey({SDLK_RETURN, false, false, 0});
    Step(3);
    // The typed text replaces the old value: the handler gets 2.5 and not 12.5, along with the id
    // 4.
    EXPECT_EQ(changes, (std::vector<std::string>{"4:2.5"}));
    EXPECT_EQ(page->controls()[0].text, "2.5");
    // Neither the press nor the release of Enter reached the game's subscriber.
    EXPECT_EQ(gameKeys, 0);
}

TEST_F(DebugConsoleViewTest, LevelFiltersHideEntriesAndShareWritesOnlyTheShownOnes) {
    const auto folder = std::filesystem::temp_directory_path() / "splice-console-view-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    console.SetShareFolder(folder);
    console.Append({LogLevel::Info, "info line"});
    console.Append({LogLevel::Error, "error line"});
    console.Show();
    Step();
    // The level's label works as a switch: one tap hides entries that were shown until now.
    TapWidget("Info");
    EXPECT_FALSE(view->showsLevel(LogLevel::Info));
    TapWidget("Share");
    EXPECT_EQ(view->status(), "Log written to console-log.txt");
    std::ifstream in(folder / "console-log.txt");
    std::string line;
    std::getline(in, line);
    // The hidden info line came first in the log, so finding the error at the top of the file
    // shows that the filter applied to sharing.
    EXPECT_EQ(line, "[error] error line");
    TapWidget("Clear");
    EXPECT_TRUE(console.log().empty());
    // The fixture's destructor calls just Reset, so the folder is dropped here before it is
    // deleted.
    console.SetShareFolder({});
    std::filesystem::remove_all(folder);
}

TEST_F(DebugConsoleViewTest, OddConsolesAndPagesBuildWithoutFault) {
    // The name appears in the failure message through SCOPED_TRACE, and setUp fills a freshly
    // reset console.
    struct Case {
        const char* name;
        std::function<void(DebugConsole&)> setUp;
    };
    const std::vector<Case> cases = {
        {"no commands", [](DebugConsole&) {}},
        {"page without controls",
         [](DebugConsole& c) { c.PushPage(std::make_shared<DebugPage>("Empty")); }},
        {"drop-down without entries and a selection out of range",
         [](DebugConsole& c) {
             auto page = std::make_shared<DebugPage>("Localization");
             // A selection of 3 with no entries, and below it -2 with a single entry: neither
             // index may be used to look up an entry. The null handlers cover controls that nobody
             // listens to.
             page->AddDropdown("Language", {}, 3, nullptr);
             page->AddDropdown("Other", {"a"}, -2, nullptr);
             page->AddInput("No handler", "", 0, nullptr);
             page->AddButton("No handler", nullptr);
             c.PushPage(page);
         }},
        {"a very long line",
         [](DebugConsole& c) {
             c.Append({LogLevel::Warning, std::string(200000, 'w')});
         }},
        {"ten thousand lines",
         [](DebugConsole& c) {
             // More lines than the log holds, so the view builds from a ring that has already
             // wrapped around.
             for (int i = 0; i < 10000; ++i) {
                 c.Append({LogLevel::Info, "line " + std::to_string(i)});
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same console and view serve the whole table, so pages and entries of the case before
        // have to go first.
        console.Reset();
        c.setUp(console);
        console.Show();
        const auto before = view->framesBuilt();
        Step(2);
        // Counted from the value before, as the view's total runs on across the cases. Both frames
        // must have been built.
        EXPECT_EQ(view->framesBuilt(), before + 2);
        Vec2 at;
        EXPECT_TRUE(view->FindWidget("Close", at));
        // Closing by tap shows that the view still handles input after the odd content.
        Tap(at);
        EXPECT_FALSE(console.visible());
    }
}

}  // namespace

namespace {

TEST(DebugConsoleViewFontTest, MissingOrBrokenFontFilesFallBackToImGuisOwnFont) {
    DebugConsole& console = DebugConsole::Instance();
    console.Reset();
    const auto broken = std::filesystem::temp_directory_path() / "splice-console-broken.ttf";
    // The temporary stream is destroyed at the end of the statement, so the file is fully written
    // before the view reads it.
    std::ofstream(broken) << std::string(200, 'x');  // not a font
    UiFixture ui;
    DebugConsoleViewOptions options;
    options.draw = false;
    // Neither candidate can be used: the first does not exist and the second cannot be parsed as a
    // font.
    options.fonts = {"/no/such/font.ttf", broken};
    DebugConsoleView& view = DebugConsoleView::Attach(ui.world, options);
    console.Show();
    ui.world.StepFrames(2);
    EXPECT_EQ(view.framesBuilt(), 2);
    Vec2 at;
    // The button was laid out, which takes a working font.
    EXPECT_TRUE(view.FindWidget("Close", at));
    // There is no fixture here to reset the shared console for the tests that follow.
    console.Reset();
    std::filesystem::remove(broken);
}

}  // namespace
