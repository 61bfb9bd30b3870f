/*
 * Shows the debug console as an ImGui panel over the top of the screen and turns touches and keys
 * into console actions. Intercepted input waits in queues until BuildFrame feeds it to ImGui,
 * draws the log or the current page, and renders. Clicks only note a pending action during
 * drawing; RunAction carries it out once the frame is finished, so pages and log do not change
 * while they are being walked. A drawing view builds its frame in the renderer's final pass, one
 * without a GPU in OnRender. The ImGui context is created by the first frame built, and it must be
 * made current before ImGui is touched.
 */
#include "engine/debug/DebugConsoleView.hpp"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>

#include "backends/imgui_impl_opengl3.h"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/debug/DebugConsole.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {
namespace {

// The canvas the sizes are chosen for; smaller screens scale everything down.
constexpr float kCanvasWidth = 1080.0f;
constexpr float kCanvasHeight = 1920.0f;
// Scaled and rounded in LoadFonts: a 540x960 screen has scale 0.5 and gets 22 pixels.
constexpr float kFontPixels = 44.0f;         // on the 1080x1920 canvas
constexpr float kPanelHeight = 0.62f;        // of the screen, from the top
// Compared with the string's size, so it counts bytes, not letters.
constexpr size_t kShownMessageChars = 2000;  // longer entries are cut on screen (not shared)
constexpr int kFinalPassOrder = 1000;

const ImVec4 kInfoColour(0.86f, 0.89f, 0.94f, 1.0f);
const ImVec4 kWarningColour(1.0f, 0.80f, 0.25f, 1.0f);
const ImVec4 kErrorColour(1.0f, 0.42f, 0.38f, 1.0f);

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
    }
    // Reached only by a value outside the enum.
    return "?";
}

const ImVec4& LevelColour(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return kWarningColour;
        case LogLevel::Error:
            return kErrorColour;
        case LogLevel::Info:
            break;
    }
    return kInfoColour;
}

// ImGui's key slots are its own key enum's values (io.KeyMap maps each to itself).
int ImGuiKeyFor(int sdlKey) {
    switch (sdlKey) {
        case SDLK_TAB:
            return ImGuiKey_Tab;
        case SDLK_LEFT:
            return ImGuiKey_LeftArrow;
        case SDLK_RIGHT:
            return ImGuiKey_RightArrow;
        case SDLK_UP:
            return ImGuiKey_UpArrow;
        case SDLK_DOWN:
            return ImGuiKey_DownArrow;
        case SDLK_HOME:
            return ImGuiKey_Home;
        case SDLK_END:
            return ImGuiKey_End;
        case SDLK_DELETE:
            return ImGuiKey_Delete;
        case SDLK_BACKSPACE:
            return ImGuiKey_Backspace;
        case SDLK_RETURN:
            return ImGuiKey_Enter;
        case SDLK_KP_ENTER:
            return ImGuiKey_KeyPadEnter;
        case SDLK_ESCAPE:
            return ImGuiKey_Escape;
        case SDLK_a:
            return ImGuiKey_A;
        case SDLK_c:
            return ImGuiKey_C;
        case SDLK_v:
            return ImGuiKey_V;
        case SDLK_x:
            return ImGuiKey_X;
        case SDLK_y:
            return ImGuiKey_Y;
        case SDLK_z:
            return ImGuiKey_Z;
        default:
            // No ImGui slot: FeedInput then skips the key itself but still takes its modifiers.
            return -1;
    }
}

// A TrueType or OpenType file's first four bytes; anything else would stop ImGui's font
// builder with an assertion.
bool LooksLikeFont(const std::vector<char>& bytes) {
    // The size check also keeps the four-byte reads below inside the buffer.
    if (bytes.size() < 64) {
        return false;
    }
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const bool trueType = b[0] == 0x00 && b[1] == 0x01 && b[2] == 0x00 && b[3] == 0x00;
    const bool openType = std::memcmp(b, "OTTO", 4) == 0 || std::memcmp(b, "true", 4) == 0;
    return trueType || openType;
}

bool ReadFile(const std::filesystem::path& path, std::vector<char>& bytes) {
    // The error code overload reports a missing or unreadable path as false instead of throwing.
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that failed to open has its fail bit set and gives false here. An empty file still
    // gives true with no bytes, and LooksLikeFont turns it down.
    return in.good() || in.eof();
}

// ImGui calls this when the edited text needs another length. Resizing may move the string's
// storage, so Buf has to point at the new data or ImGui would write into freed memory.
int ResizeString(ImGuiInputTextCallbackData* data) {
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        auto* text = static_cast<std::string*>(data->UserData);
        text->resize(static_cast<size_t>(data->BufTextLen));
        data->Buf = text->data();
    }
    return 0;
}

bool InputString(const char* id, std::string& text) {
    // ImGui writes the terminating zero into the buffer: keep room for it.
    text.reserve(text.size() + 1);
    // The size passed is the capacity plus one because a string's storage also holds the
    // terminator. ResizeString gets the string through the last argument and keeps its size equal
    // to the typed text.
    return ImGui::InputText(id, text.data(), text.capacity() + 1,
                            ImGuiInputTextFlags_CallbackResize | ImGuiInputTextFlags_AutoSelectAll,
                            ResizeString, &text);
}

}  // namespace

// A world gets one view from here: a second call returns the existing one and ignores its options.
// The world owns the view, so callers must not delete the reference.
DebugConsoleView& DebugConsoleView::Attach(World& world, DebugConsoleViewOptions options) {
    if (DebugConsoleView* existing = Of(world)) {
        return *existing;
    }
    return world.AddSystem(std::make_unique<DebugConsoleView>(world, std::move(options)));
}

DebugConsoleView* DebugConsoleView::Of(World& world) {
    return world.GetSystem<DebugConsoleView>();
}

// Takes over the world's input whether or not it can draw. The final pass captures this, so the
// destructor has to remove it before the view is gone.
DebugConsoleView::DebugConsoleView(World& world, DebugConsoleViewOptions options)
    : world_(world), options_(std::move(options)) {
    Renderer* renderer = world_.GetSystem<Renderer>();
    if (options_.draw && (!renderer || !renderer->hasGpu())) {
        options_.draw = false;  // nothing to draw with: the model still works
    }
    if (options_.draw) {
        finalPass_ = renderer->AddFinalPass(
            kFinalPassOrder, "debug console",
            [this](const FrameInfo& frame) { Final(frame.width, frame.height); });
    }
    InputSystem::Of(world_).SetInterceptor(this);
}

DebugConsoleView::~DebugConsoleView() {
    // A world lets its systems go last first: the input system and the renderer the view was
    // added behind are still there.
    if (InputSystem* input = world_.GetSystem<InputSystem>();
        input && input->interceptor() == this) {
        input->SetInterceptor(nullptr);
    }
    // Zero means that no final pass was added.
    if (finalPass_ != 0) {
        if (Renderer* renderer = world_.GetSystem<Renderer>()) {
            renderer->RemoveFinalPass(finalPass_);
        }
    }
    // Stops text input only if this view started it and SDL's video is still running.
    if (startedTextInput_ && SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_StopTextInput();
    }
    DestroyContext();
}

// The backend shuts down against the current context, so ours is made current first and the
// backend goes before the context it belongs to. Afterwards the caller's context comes back, or
// none if the current one was ours. A second call does nothing.
void DebugConsoleView::DestroyContext() {
    if (!context_) {
        return;
    }
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    if (backendReady_) {
        ImGui_ImplOpenGL3_Shutdown();
        backendReady_ = false;
    }
    ImGui::DestroyContext(context_);
    ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
    context_ = nullptr;
    drawReady_ = false;
}

// Creates the context on first use and otherwise just makes it current, since other ImGui code may
// have switched it. It returns true even when the OpenGL backend fails: the frame is still built,
// and drawReady_ tells the rest that nothing can be shown.
bool DebugConsoleView::EnsureContext() {
    if (context_) {
        ImGui::SetCurrentContext(context_);
        return true;
    }
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the console's layout is stored
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_IsTouchScreen;
    for (int key = 0; key < ImGuiKey_COUNT; ++key) {
        io.KeyMap[key] = key;
    }
    if (options_.draw) {
#ifdef __EMSCRIPTEN__
        // Web builds need the GLSL ES header, desktop OpenGL its own; the backend puts this line
        // in front of its shaders.
        const char* glsl = "#version 300 es";
#else
        const char* glsl = "#version 330 core";
#endif
        backendReady_ = ImGui_ImplOpenGL3_Init(glsl);
        if (!backendReady_) {
            Log::Warning("The debug console cannot draw: its OpenGL backend did not start");
        }
    }
    drawReady_ = backendReady_;
    return true;
}

// Rebuilds the font atlas for one scale: the old texture goes first, then the fonts, then a new
// atlas is built and uploaded. It must run outside NewFrame and Render, while ImGui has the atlas
// unlocked.
void DebugConsoleView::LoadFonts(float scale) {
    ImGuiIO& io = ImGui::GetIO();
    if (backendReady_) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
    }
    io.Fonts->Clear();
    // The floor keeps text readable on tiny screens: scale 0.2 gives 8.8, rounded to 9, raised to
    // 12.
    const float pixels = std::max(12.0f, std::round(kFontPixels * scale));
    // Pairs of first and last code point, ended by a zero. The array is static because ImGui keeps
    // the pointer rather than a copy.
    static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x0100, 0x024F, 0x0370, 0x03FF,
                                      0x0400, 0x052F, 0x2000, 0x206F, 0};
    ImFont* font = nullptr;
    std::vector<char> bytes;
    for (const std::filesystem::path& path : options_.fonts) {
        if (!ReadFile(path, bytes) || !LooksLikeFont(bytes)) {
            // The list is in order of preference: a file that cannot be read or is no font is
            // passed over, and the first one that loads ends the search.
            continue;
        }
        // The atlas owns the copy and frees it with ImGui's allocator.
        void* data = ImGui::MemAlloc(bytes.size());
        std::memcpy(data, bytes.data(), bytes.size());
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        font = io.Fonts->AddFontFromMemoryTTF(data, static_cast<int>(bytes.size()), pixels, &config,
                                              kRanges);
        if (font) {
            break;
        }
    }
    if (!font) {
        ImFontConfig config;
        config.SizePixels = pixels;  // ImGui's own bitmap font, scaled to the same height
        io.Fonts->AddFontDefault(&config);
    }
    unsigned char* pixelsOut = nullptr;
    int width = 0;
    int height = 0;
    // This call builds the atlas. It is needed without a backend too, because ImGui's NewFrame
    // requires built fonts to measure text.
    io.Fonts->GetTexDataAsRGBA32(&pixelsOut, &width, &height);
    if (backendReady_) {
        ImGui_ImplOpenGL3_CreateFontsTexture();
    } else {
        io.Fonts->SetTexID(nullptr);
    }
    // BuildFrame compares against this to decide when to load again.
    fontScale_ = scale;
}

// Sizes are written in canvas pixels and scaled at the end. Starting from a fresh style each time
// matters: scaling the live one again would multiply the old factor in. At scale 0.5 the 36 pixel
// scrollbar becomes 18.
void DebugConsoleView::ApplyStyle(float scale) {
    ImGuiStyle style;
    ImGui::StyleColorsDark(&style);
    style.WindowRounding = 0.0f;
    style.FrameRounding = 10.0f;
    style.GrabRounding = 10.0f;
    style.ScrollbarRounding = 10.0f;
    style.WindowPadding = ImVec2(24.0f, 20.0f);
    style.FramePadding = ImVec2(22.0f, 18.0f);
    style.ItemSpacing = ImVec2(18.0f, 16.0f);
    style.ItemInnerSpacing = ImVec2(14.0f, 10.0f);
    style.ScrollbarSize = 36.0f;
    style.GrabMinSize = 40.0f;
    style.TouchExtraPadding = ImVec2(4.0f, 4.0f);
    style.WindowBorderSize = 0.0f;
    style.Colors[ImGuiCol_WindowBg] = ImVec4(0.05f, 0.06f, 0.10f, 0.90f);
    style.Colors[ImGuiCol_ChildBg] = ImVec4(0.0f, 0.0f, 0.0f, 0.25f);
    style.Colors[ImGuiCol_PopupBg] = ImVec4(0.08f, 0.09f, 0.14f, 0.97f);
    style.Colors[ImGuiCol_Button] = ImVec4(0.20f, 0.36f, 0.62f, 0.90f);
    style.Colors[ImGuiCol_ButtonHovered] = ImVec4(0.26f, 0.46f, 0.78f, 1.0f);
    style.Colors[ImGuiCol_ButtonActive] = ImVec4(0.32f, 0.56f, 0.92f, 1.0f);
    style.Colors[ImGuiCol_FrameBg] = ImVec4(0.16f, 0.18f, 0.26f, 1.0f);
    style.ScaleAllSizes(scale);
    ImGui::GetStyle() = style;
}

// Keeps layout, input and actions working for a view that cannot draw, so FindWidget and clicks
// behave the same there.
void DebugConsoleView::OnRender() {
    // Drawing views build their frame in the renderer's final pass; the others here.
    if (!options_.draw && DebugConsole::Instance().visible()) {
        BuildFrame(Screen::width(), Screen::height());
    }
}

void DebugConsoleView::Final(int width, int height) {
    if (!DebugConsole::Instance().visible()) {
        return;
    }
    // Does nothing if this frame was built before; ImGui's last draw data is then drawn again
    // below. An action run inside may hide the console, and the finished frame is still drawn this
    // once.
    BuildFrame(width, height);
    if (!drawReady_ || !context_) {
        return;
    }
    ImGui::SetCurrentContext(context_);
    ImDrawData* data = ImGui::GetDrawData();
    if (!data || !data->Valid) {
        return;
    }
    ImGui_ImplOpenGL3_RenderDrawData(data);
    if (Renderer* renderer = world_.GetSystem<Renderer>()) {
        renderer->CountOverlayShaderChange();
        for (int i = 0; i < data->CmdListsCount; ++i) {
            for (const ImDrawCmd& command : data->CmdLists[i]->CmdBuffer) {
                // ElemCount counts indices, three to a triangle: a plain rectangle has 6 and
                // counts as 2.
                renderer->CountOverlayDraw(command.ElemCount / 3);
            }
        }
    }
}

// Builds one ImGui frame per world frame, in a fixed order: context, fonts, input, NewFrame,
// widgets, Render, then the action. The frame number check also keeps an action or a queued press
// from being handled twice when the final pass runs again.
void DebugConsoleView::BuildFrame(int width, int height) {
    const std::int64_t frame = world_.time().frameCount();
    if (frame == builtFrame_ || width <= 0 || height <= 0) {
        return;  // a screenshot draws the frame already built again
    }
    builtFrame_ = frame;
    if (!EnsureContext()) {
        return;
    }
    display_ = Vec2(static_cast<float>(width), static_cast<float>(height));
    // The tighter side decides, so the layout fits both ways: 1920x1080 gives min(1.78, 0.5625),
    // which makes the font 25 pixels high.
    const float scale = std::min(display_.x / kCanvasWidth, display_.y / kCanvasHeight);
    // Rebuilding the atlas is costly, so changes of up to 0.01 keep the loaded fonts and style.
    if (std::abs(scale - fontScale_) > 0.01f) {
        LoadFonts(scale);
        ApplyStyle(scale);
    }
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(display_.x, display_.y);
    // ImGui asserts on a zero time step, hence the small floor. The unscaled time is used so that
    // the game's time scale does not affect the console.
    io.DeltaTime = std::max(1e-4f, world_.time().unscaledDeltaTime());
    FeedInput();

    if (backendReady_) {
        ImGui_ImplOpenGL3_NewFrame();
    }
    ImGui::NewFrame();
    // Only the count restarts; the entries and their strings are used again by Remember.
    widgetCount_ = 0;
    DebugConsole& console = DebugConsole::Instance();
    DrawPanel(console);
    // Asked after the panel has ended but before Render; HitsPanel uses the answer for presses
    // that arrive before the next frame.
    popupOpen_ = ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopup);
    ImGui::Render();
    ++framesBuilt_;
    wantText_ = io.WantTextInput;
    UpdateTextInput();
    // Runs last because a command or click may push a page, pop one or clear the log, which would
    // pull the data from under the drawing code.
    RunAction(console);
}

// Moves queued input into ImGui's state, which it samples once per frame. A press and its release
// set in one frame would cancel out and the tap would be lost. With Down, Move, Up queued, the
// first frame takes Down, the second takes Move and Up, and the third moves the pointer away.
void DebugConsoleView::FeedInput() {
    ImGuiIO& io = ImGui::GetIO();
    if (releaseHover_) {
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);  // a finger gone leaves nothing hovered
        releaseHover_ = false;
    }
    // At most one press or release reaches ImGui per frame; the rest wait for the next one.
    size_t used = 0;
    for (; used < pointers_.size(); ++used) {
        const PointerInput& input = pointers_[used];
        // Input positions count up from the bottom edge and ImGui's count down from the top: y 100
        // on a 1920 high screen becomes 1820.
        io.MousePos = ImVec2(input.position.x, display_.y - input.position.y);
        if (input.action == PointerAction::Down) {
            if (io.MouseDown[0]) {
                break;
            }
            io.MouseDown[0] = true;
            ++used;
            break;
        }
        if (input.action == PointerAction::Up) {
            io.MouseDown[0] = false;
            releaseHover_ = true;
            ++used;
            break;
        }
    }
    pointers_.erase(pointers_.begin(), pointers_.begin() + static_cast<std::ptrdiff_t>(used));

    // Keys likewise: a key that changes twice in one frame waits with the rest.
    bool changed[ImGuiKey_COUNT] = {};
    used = 0;
    for (; used < keys_.size(); ++used) {
        const KeyInput& key = keys_[used];
        const int slot = ImGuiKeyFor(key.key);
        if (slot >= 0) {
            if (changed[slot]) {
                break;
            }
            // A repeat that leaves the slot as it was is no change, so held keys do not block the
            // queue.
            changed[slot] = io.KeysDown[slot] != key.down;
            io.KeysDown[slot] = key.down;
        }
        // Modifiers come with each event, so they are updated even for keys without a slot.
        io.KeyCtrl = (key.modifiers & KMOD_CTRL) != 0;
        io.KeyShift = (key.modifiers & KMOD_SHIFT) != 0;
        io.KeyAlt = (key.modifiers & KMOD_ALT) != 0;
        io.KeySuper = (key.modifiers & KMOD_GUI) != 0;
    }
    keys_.erase(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(used));
}

// Notes the rectangle of the last ImGui item, so it must be called straight after the widget and
// before another one is submitted. The coordinates stay in ImGui's downward direction; FindWidget
// turns them round.
void DebugConsoleView::Remember(std::string_view label) {
    if (widgetCount_ == widgets_.size()) {
        widgets_.emplace_back();
    }
    Widget& widget = widgets_[widgetCount_++];
    widget.label.assign(label.data(), label.size());
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    widget.min = Vec2(min.x, min.y);
    widget.max = Vec2(max.x, max.y);
}

void DebugConsoleView::DrawPanel(DebugConsole& console) {
    // A 1920 high screen gives 1190.4, rounded to 1190. panelRect must use the same rounding, or
    // touches at the edge would disagree with what is seen.
    const ImVec2 size(display_.x, std::round(display_.y * kPanelHeight));
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(size);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                                   ImGuiWindowFlags_NoScrollWithMouse;
    if (ImGui::Begin("##debug console", nullptr, flags)) {
        ImGui::TextColored(ImVec4(0.55f, 0.80f, 1.0f, 1.0f), "Debug console");
        const ImGuiStyle& style = ImGui::GetStyle();
        // A button is as wide as its text plus the padding on both sides; knowing that beforehand
        // lets it sit against the right edge.
        const float closeWidth = ImGui::CalcTextSize("Close").x + style.FramePadding.x * 2.0f;
        ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - closeWidth);
        if (ImGui::Button("Close")) {
            action_ = {ActionKind::Close, {}, 0, 0, {}};
        }
        Remember("Close");
        DrawMenu(console);
        ImGui::Separator();
        if (console.currentPage()) {
            DrawPage(console);
        } else {
            DrawLog(console);
        }
    }
    // ImGui wants End after each Begin, even when Begin returned false.
    ImGui::End();
}

// Lays the log entry and one button per command out in rows, wrapping when the next one would not
// fit, and highlights the one that is open.
void DebugConsoleView::DrawMenu(DebugConsole& console) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const float right = ImGui::GetWindowContentRegionMax().x;
    const DebugPage* page = console.currentPage();
    const auto entry = [&](const std::string& name, bool current, bool first, ActionKind kind) {
        const float width = ImGui::CalcTextSize(name.c_str()).x + style.FramePadding.x * 2.0f;
        if (!first) {
            // Item rectangles are in screen coordinates and the content edge in window ones, so
            // the window's position is taken off. With an edge at 1056, a last button ending at
            // 800 and spacing 18, a button 238 wide still fits and one of 239 starts a new row.
            const float lastRight = ImGui::GetItemRectMax().x - ImGui::GetWindowPos().x;
            if (lastRight + style.ItemSpacing.x + width <= right) {
                ImGui::SameLine();
            }
        }
        if (current) {
            ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.95f, 0.55f, 0.18f, 0.95f));
        }
        ImGui::PushID(name.c_str());
        if (ImGui::Button(name.c_str())) {
            action_ = {kind, name, 0, 0, {}};
        }
        ImGui::PopID();
        if (current) {
            ImGui::PopStyleColor();
        }
        Remember(name);
    };
    static const std::string kLog = "Log";
    // Back with the name "Log" makes RunAction pop all pages, not just one.
    entry(kLog, page == nullptr, true, ActionKind::Back);
    for (const DebugCommand& command : console.commands()) {
        entry(command.name, page && page->category() == command.name, false, ActionKind::Execute);
    }
}

void DebugConsoleView::DrawPage(DebugConsole& console) {
    DebugPage& page = *console.currentPage();
    // Edit texts are matched to controls by index, so they are rebuilt when another page opens or
    // the number of controls changes.
    if (editPage_ != &page || edits_.size() != page.controls().size()) {
        editPage_ = &page;
        edits_.assign(page.controls().size(), std::string());
        for (size_t i = 0; i < page.controls().size(); ++i) {
            edits_[i] = page.controls()[i].text;
        }
    }
    if (ImGui::Button("< Back")) {
        // The empty name tells RunAction to pop only the top page.
        action_ = {ActionKind::Back, {}, 0, 0, {}};
    }
    Remember("Back");
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    ImGui::TextColored(ImVec4(1.0f, 0.78f, 0.35f, 1.0f), "%s", page.category().c_str());

    ImGui::BeginChild("##page", ImVec2(0.0f, 0.0f), false, ImGuiWindowFlags_NoScrollWithMouse);
    const auto& controls = page.controls();
    if (controls.empty()) {
        ImGui::TextDisabled("This page has no controls");
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        const DebugPage::Control& control = controls[i];
        // The index keeps IDs apart, as each input is called "##input" and labels may repeat.
        ImGui::PushID(static_cast<int>(i));
        switch (control.kind) {
            case DebugPage::ControlKind::Button:
                if (ImGui::Button(control.label.c_str(), ImVec2(-FLT_MIN, 0.0f))) {
                    action_ = {ActionKind::Click, {}, i, 0, {}};
                }
                Remember(control.label);
                break;
            case DebugPage::ControlKind::Input: {
                ImGui::TextUnformatted(control.label.c_str());
                ImGui::SetNextItemWidth(-FLT_MIN);
                // Must be asked inside the same ID scope as the input below, or the IDs would
                // never match. While the user types, the edit text is left alone; otherwise it
                // would be overwritten each frame.
                const bool typing = ImGui::GetActiveID() == ImGui::GetID("##input");
                if (!typing) {
                    edits_[i] = control.text;  // shows what the page holds now
                }
                InputString("##input", edits_[i]);
                // True once, when an edited input loses focus, so the page gets the finished text
                // and not each keystroke. RunAction delivers it before the next frame copies the
                // page's text back.
                if (ImGui::IsItemDeactivatedAfterEdit()) {
                    action_ = {ActionKind::Commit, {}, i, 0, edits_[i]};
                }
                Remember(control.label);
                break;
            }
            case DebugPage::ControlKind::Dropdown: {
                ImGui::TextUnformatted(control.label.c_str());
                ImGui::SetNextItemWidth(-FLT_MIN);
                // The selection may be out of range; the preview is then blank, or "(none)" when
                // there are no options, and no option is indexed.
                const bool inRange = control.selected >= 0 &&
                                     control.selected < static_cast<int>(control.options.size());
                const char* preview = inRange ? control.options[control.selected].c_str()
                                              : (control.options.empty() ? "(none)" : "");
                const bool open =
                    ImGui::BeginCombo("##dropdown", preview, ImGuiComboFlags_HeightLarge);
                Remember(control.label);
                if (open) {
                    for (size_t option = 0; option < control.options.size(); ++option) {
                        ImGui::PushID(static_cast<int>(option));
                        const bool selected = static_cast<int>(option) == control.selected;
                        if (ImGui::Selectable(control.options[option].c_str(), selected)) {
                            action_ = {ActionKind::Select, {}, i, static_cast<int>(option), {}};
                        }
                        // Options are remembered only while the list is open, so FindWidget finds
                        // them only then.
                        Remember(control.options[option]);
                        ImGui::PopID();
                    }
                    ImGui::EndCombo();
                }
                break;
            }
        }
        ImGui::PopID();
    }
    ImGuiIO& io = ImGui::GetIO();
    // Skipped while a widget is active, so dragging inside an input does not move the page. A
    // finger going up 30 pixels gives a delta of -30 and scrolls 30 further down.
    if (ImGui::IsWindowHovered() && ImGui::IsMouseDragging(ImGuiMouseButton_Left) &&
        !ImGui::IsAnyItemActive()) {
        ImGui::SetScrollY(ImGui::GetScrollY() - io.MouseDelta.y);  // a finger drags the page
    }
    ImGui::EndChild();
}

void DebugConsoleView::DrawLog(DebugConsole& console) {
    const auto& log = console.log();
    for (LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        const bool shown = showsLevel(level);
        const ImVec4 colour = LevelColour(level);
        ImGui::PushStyleColor(ImGuiCol_Button, shown ? ImVec4(colour.x * 0.45f, colour.y * 0.45f,
                                                              colour.z * 0.45f, 0.95f)
                                                     : ImVec4(0.14f, 0.15f, 0.19f, 0.9f));
        ImGui::PushStyleColor(ImGuiCol_Text, shown ? colour : ImVec4(0.5f, 0.5f, 0.55f, 1.0f));
        char label[48];
        // ImGui takes the ID from the part after "###", so the button stays the same widget while
        // its count changes. Otherwise an entry logged between press and release would lose the
        // click.
        std::snprintf(label, sizeof(label), "%s %d###%s", LevelName(level),
                      console.CountLevel(level), LevelName(level));
        if (ImGui::Button(label)) {
            action_ = {ActionKind::Select, {}, static_cast<size_t>(level), shown ? 0 : 1, {}};
            // The name tells this Select from a drop-down's: the index then holds the level and
            // the option is 1 to show it, 0 to hide it.
            action_.name = "level";
        }
        Remember(LevelName(level));
        ImGui::PopStyleColor(2);
        ImGui::SameLine();
    }
    if (ImGui::Button("Clear")) {
        action_ = {ActionKind::Clear, {}, 0, 0, {}};
    }
    Remember("Clear");
    ImGui::SameLine();
    if (ImGui::Button("Share")) {
        action_ = {ActionKind::Share, {}, 0, 0, {}};
    }
    Remember("Share");
    if (!status_.empty()) {
        ImGui::TextDisabled("%s", status_.c_str());
    }

    ImGui::BeginChild("##log", ImVec2(0.0f, 0.0f), false, ImGuiWindowFlags_NoScrollWithMouse);
    // Measured before the entries are added, so it tells whether the user was at the end; one
    // pixel of slack absorbs rounding.
    const bool atBottom = ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1.0f;
    const float wrap = ImGui::GetContentRegionAvail().x;
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + wrap);
    for (const LogEntry& entry : log) {
        if (!showsLevel(entry.level)) {
            continue;
        }
        const char* begin = entry.message.c_str();
        const size_t length = std::min(entry.message.size(), kShownMessageChars);
        ImGui::PushStyleColor(ImGuiCol_Text, LevelColour(entry.level));
        ImGui::TextUnformatted(begin, begin + length);
        ImGui::PopStyleColor();
    }
    ImGui::PopTextWrapPos();
    // Tests the log itself, so a log whose entries are all filtered out shows nothing instead.
    if (log.empty()) {
        ImGui::TextDisabled("The log is empty");
    }
    ImGuiIO& io = ImGui::GetIO();
    if (ImGui::IsWindowHovered() && ImGui::IsMouseDragging(ImGuiMouseButton_Left)) {
        ImGui::SetScrollY(ImGui::GetScrollY() - io.MouseDelta.y);
    } else if (atBottom && log.appended() != lastLogAppended_) {
        ImGui::SetScrollHereY(1.0f);  // follows new entries unless scrolled back
    }
    // Updated even when the view did not follow, so entries missed while scrolled back do not
    // cause a jump later.
    lastLogAppended_ = log.appended();
    ImGui::EndChild();
}

// Carries out the one action noted while drawing; if two widgets set it in a frame, the later one
// wins.
void DebugConsoleView::RunAction(DebugConsole& console) {
    const Action action = std::move(action_);
    // Cleared before it runs, so a click is carried out once.
    action_ = {};
    switch (action.kind) {
        case ActionKind::None:
            break;
        case ActionKind::Execute:
            // This result is thrown away; the call after Execute decides whether the console stays
            // open.
            console.TakeKeepOpen();
            console.Execute(action.name);
            if (!console.TakeKeepOpen()) {
                console.Hide();  // a command that does not ask to stay open closes the console
            }
            break;
        case ActionKind::Back:
            if (action.name == "Log") {
                while (console.currentPage()) {
                    console.PopPage();
                }
            } else {
                console.PopPage();
            }
            break;
        case ActionKind::Close:
            console.Hide();
            break;
        case ActionKind::Click:
            // The page is looked up again here, and without one the click is dropped.
            if (DebugPage* page = console.currentPage()) {
                page->ClickAt(action.index);
            }
            break;
        case ActionKind::Commit:
            if (DebugPage* page = console.currentPage()) {
                page->SetInputTextAt(action.index, action.text);
            }
            break;
        case ActionKind::Select:
            if (action.name == "level") {
                ShowLevel(static_cast<LogLevel>(action.index), action.option != 0);
            } else if (DebugPage* page = console.currentPage()) {
                page->SelectAt(action.index, action.option);
            }
            break;
        case ActionKind::Clear:
            console.ClearLog();
            status_.clear();
            break;
        case ActionKind::Share: {
            std::filesystem::path written;
            std::string error;
            // Passes on the same level mask that filters DrawLog.
            if (console.ShareLog(levels_, written, error)) {
                // The panel has little room, so it shows only the file name; the full path goes to
                // the log.
                status_ = "Log written to " + written.filename().string();
                Log::Info("The console's log was written to {0}", written.string());
            } else {
                status_ = "Could not write the log";
                Log::Warning("The console's log was not written: {0}", error);
            }
            break;
        }
    }
}

// Starts SDL's text input when an ImGui input has focus and stops it afterwards. If something else
// had already started it, startedTextInput_ stays false and it is left running.
void DebugConsoleView::UpdateTextInput() {
    if (!options_.draw || SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    // A phone shows its keyboard while an input is typed into.
    if (wantText_ && !SDL_IsTextInputActive()) {
        SDL_StartTextInput();
        startedTextInput_ = true;
    } else if (!wantText_ && startedTextInput_) {
        SDL_StopTextInput();
        startedTextInput_ = false;
    }
}

bool DebugConsoleView::showsLevel(LogLevel level) const {
    return (levels_ & DebugConsole::LevelBit(level)) != 0;
}

// levels_ holds one bit per level: showing sets it, hiding clears it, and the other levels are
// untouched.
void DebugConsoleView::ShowLevel(LogLevel level, bool shown) {
    if (shown) {
        levels_ |= DebugConsole::LevelBit(level);
    } else {
        levels_ &= ~DebugConsole::LevelBit(level);
    }
}

// Left, bottom, width and height in input coordinates, which count up from the bottom. On
// 1080x1920 the panel is 1190 high and starts at y 730.
Vec4 DebugConsoleView::panelRect() const {
    const float height = std::round(display_.y * kPanelHeight);
    return Vec4(0.0f, display_.y - height, display_.x, height);
}

bool DebugConsoleView::HitsPanel(const Vec2& point) const {
    if (popupOpen_) {
        return true;  // an open drop-down takes the next press wherever it lands
    }
    const Vec4 panel = panelRect();
    return point.x >= panel.x && point.x <= panel.x + panel.z && point.y >= panel.y &&
           point.y <= panel.y + panel.w;
}

// Returns true when the console keeps the event. The press decides for the whole gesture: one
// begun on the panel stays with the console when dragged off it, and one begun outside stays with
// the game when dragged across.
bool DebugConsoleView::InterceptPointer(const PointerInput& input) {
    // A view that should draw but cannot shows nothing, so it takes nothing either.
    const bool unseen = options_.draw && context_ && !drawReady_;
    if (!DebugConsole::Instance().visible() || unseen) {
        // Drops a gesture cut short by hiding and lifts ImGui's button, so the console does not
        // reopen with a finger still held down.
        if (pointerCaptured_ || !pointers_.empty()) {
            pointers_.clear();
            pointerCaptured_ = false;
            if (context_) {
                ImGui::SetCurrentContext(context_);
                ImGui::GetIO().MouseDown[0] = false;
            }
        }
        return false;
    }
    // Read before a release clears the capture, so the release itself still reaches the queue.
    bool mine = pointerCaptured_;
    if (input.action == PointerAction::Down) {
        mine = HitsPanel(input.position);
        pointerCaptured_ = mine;
    } else if (input.action == PointerAction::Up) {
        pointerCaptured_ = false;
    }
    if (mine) {
        pointers_.push_back(input);
    }
    return mine;
}

// Queues keys while the console is visible but claims them only while text is being typed;
// otherwise the game gets them as well. Hiding the console drops those still waiting.
bool DebugConsoleView::InterceptKey(const KeyInput& key) {
    if (!DebugConsole::Instance().visible() || (options_.draw && context_ && !drawReady_)) {
        keys_.clear();
        return false;
    }
    keys_.push_back(key);
    return wantText_;
}

// Takes typed text, which SDL delivers as UTF-8 separately from key presses. It goes straight into
// ImGui's character queue and is used only while an input wants text.
bool DebugConsoleView::HandleSdlEvent(const SDL_Event& event) {
    if (event.type != SDL_TEXTINPUT || !context_ || !DebugConsole::Instance().visible() ||
        !wantText_) {
        return false;
    }
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().AddInputCharactersUTF8(event.text.text);
    return true;
}

bool DebugConsoleView::FindWidget(std::string_view label, Vec2& centre) const {
    // Stops at widgetCount_, because entries beyond it are left over from an earlier, fuller
    // frame. With equal labels the first one drawn wins.
    for (size_t i = 0; i < widgetCount_; ++i) {
        const Widget& widget = widgets_[i];
        if (widget.label == label) {
            const Vec2 mid = (widget.min + widget.max) * 0.5f;
            // Turned into input coordinates, so it can serve as a pointer position: a button from
            // y 20 to 100 has its middle at 60, which is 1860 on a 1920 high screen.
            centre = Vec2(mid.x, display_.y - mid.y);
            return true;
        }
    }
    return false;
}

}  // namespace engine
