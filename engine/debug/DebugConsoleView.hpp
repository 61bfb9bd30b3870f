#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/math/Types.hpp"

union SDL_Event;
struct ImGuiContext;

namespace engine {

class DebugConsole;
class Renderer;
class World;

struct DebugConsoleViewOptions {
    // Font files tried in order; ImGui's own font (scaled up) when none of them loads.
    std::vector<std::filesystem::path> fonts;
    // Draw with the OpenGL 3.3 / ES 3.0 backend (the world's renderer has a GPU and its context
    // is current). Without it the view still builds its frames, so layout and input work (tests
    // and headless tools), and draws nothing.
    bool draw = true;
};

// The Dear ImGui view of the process's DebugConsole over one world, sized for a portrait phone
// canvas (1080x1920, readable at 540x960): a translucent dark panel over the upper part of the
// screen with the menu of commands (each command's name is its page's category), the page on
// top (its title, buttons, inputs committed on Enter or when they lose the focus, drop-downs and
// a back control) or the log (three colours for the three levels, a filter per level, clear and
// "Share" writing the shown entries to the console's fixed share file).
//
// Zero cost while the console is closed: no ImGui context before it first opens, no frame is
// built and nothing is drawn while it is hidden, and it takes no input. While it is open it
// takes the pointer presses that start on the panel (and the moves and release of such a
// press), and the keys while one of its inputs is being typed into; everything else reaches the
// game as before. Pointer events come through the world's InputSystem, so scripted and
// synthesised taps press its buttons like a finger; ImGui sees at most one press or release
// per frame so a tap that goes down and up in one frame still clicks.
//
// The frame is built once per world frame, in the renderer's last (final) pass, and drawn
// there after everything else (screenshots include it); the renderer resets its cached GL
// state afterwards. Commands' handlers run after the frame is built, never while it is drawn,
// so they may change the page, the console or its visibility freely.
class DebugConsoleView final : public FrameSystem, public InputInterceptor {
public:
    // Adds the view to the world (and its final pass to the world's renderer, when drawing)
    // and makes it the input system's interceptor. One view per world, added after the
    // world's renderer and input system (so it goes before them and unhooks itself).
    static DebugConsoleView& Attach(World& world, DebugConsoleViewOptions options);
    static DebugConsoleView* Of(World& world);

    DebugConsoleView(World& world, DebugConsoleViewOptions options);
    ~DebugConsoleView() override;
    DebugConsoleView(const DebugConsoleView&) = delete;
    DebugConsoleView& operator=(const DebugConsoleView&) = delete;

    void OnRender() override;
    bool InterceptPointer(const PointerInput& input) override;
    bool InterceptKey(const KeyInput& key) override;
    // An SDL event the pump sees first: text typed into an input. True when the view took it.
    bool HandleSdlEvent(const SDL_Event& event);

    // Where a widget with this label (a menu entry, a page's control, "Back", "Close",
    // "Clear", "Share", "Info", "Warning", "Error") was drawn in the last built frame, as its
    // centre in screen pixels from the bottom left; false when it was not drawn.
    bool FindWidget(std::string_view label, Vec2& centre) const;
    // The panel in screen pixels from the bottom left: x, y, width, height.
    Vec4 panelRect() const;

    bool showsLevel(LogLevel level) const;
    void ShowLevel(LogLevel level, bool shown);
    // The last "Share" result, for the status line: empty before any.
    const std::string& status() const { return status_; }
    // Whether drawing works (false without a GL context or when the backend failed).
    bool drawing() const { return drawReady_; }
    std::int64_t framesBuilt() const { return framesBuilt_; }

private:
    struct Widget {
        std::string label;
        Vec2 min{0.0f};
        Vec2 max{0.0f};
    };
    enum class ActionKind : std::uint8_t {
        None,
        Execute,
        Back,
        Close,
        Click,
        Commit,
        Select,
        Clear,
        Share
    };
    struct Action {
        ActionKind kind = ActionKind::None;
        std::string name;
        size_t index = 0;
        int option = 0;
        std::string text;
    };

    void Final(int width, int height);
    void BuildFrame(int width, int height);
    bool EnsureContext();
    void LoadFonts(float scale);
    void ApplyStyle(float scale);
    void FeedInput();
    void DrawPanel(DebugConsole& console);
    void DrawMenu(DebugConsole& console);
    void DrawPage(DebugConsole& console);
    void DrawLog(DebugConsole& console);
    void Remember(std::string_view label);
    void RunAction(DebugConsole& console);
    void UpdateTextInput();
    bool HitsPanel(const Vec2& screenPoint) const;
    void DestroyContext();

    World& world_;
    DebugConsoleViewOptions options_;
    int finalPass_ = 0;
    ImGuiContext* context_ = nullptr;
    bool backendReady_ = false;
    bool drawReady_ = false;
    float fontScale_ = 0.0f;
    Vec2 display_{540.0f, 960.0f};
    std::int64_t builtFrame_ = -1;
    std::int64_t framesBuilt_ = 0;

    std::vector<PointerInput> pointers_;
    std::vector<KeyInput> keys_;
    bool pointerCaptured_ = false;
    bool releaseHover_ = false;
    bool wantText_ = false;
    bool startedTextInput_ = false;
    bool popupOpen_ = false;

    unsigned levels_ = 7u;
    std::vector<Widget> widgets_;
    size_t widgetCount_ = 0;
    Action action_;
    const void* editPage_ = nullptr;
    std::vector<std::string> edits_;
    size_t lastLogAppended_ = 0;
    std::string status_;
};

}  // namespace engine
