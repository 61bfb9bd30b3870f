#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/debug/LogRing.hpp"
#include "engine/events/Event.hpp"

namespace engine {

// One page of console controls under a category name. A page is built once by its command and
// pushed onto the console each time the command runs; the view draws its controls in the order
// they were added.
class DebugPage {
public:
    enum class ControlKind { Button, Input, Dropdown };

    struct Control {
        ControlKind kind = ControlKind::Button;
        std::string label;
        // Input: the current text. Dropdown: unused.
        std::string text;
        // Input: the identifier handed to onChanged.
        int id = 0;
        // Dropdown: the entries and the selected index.
        std::vector<std::string> options;
        int selected = 0;
        std::function<void()> onClick;
        std::function<void(int id, std::string_view text)> onChanged;
        std::function<void(int index)> onSelected;
    };

    explicit DebugPage(std::string category) : category_(std::move(category)) {}

    const std::string& category() const { return category_; }
    const std::vector<Control>& controls() const { return controls_; }

    void AddButton(std::string label, std::function<void()> onClick);
    void AddInput(std::string label, std::string text, int id,
                  std::function<void(int id, std::string_view text)> onChanged);
    void AddDropdown(std::string label, std::vector<std::string> options, int selected,
                     std::function<void(int index)> onSelected);

    // What the view (or a test) does when the player uses a control. Each returns false when
    // no control has that label / identifier (or the index is outside the entries).
    bool Click(std::string_view label);
    bool SetInputText(int id, std::string_view text);
    bool Select(std::string_view label, int index);

    // The same by the control's place on the page (labels may repeat); false when there is
    // no control of that kind there.
    bool ClickAt(size_t index);
    bool SetInputTextAt(size_t index, std::string_view text);
    bool SelectAt(size_t index, int option);

    // The control with that label, or null.
    Control* Find(std::string_view label);

private:
    std::string category_;
    std::vector<Control> controls_;
};

// A console command: a name in the console's menu and what it does.
struct DebugCommand {
    std::string name;
    std::function<void()> execute;
};

// The in-game console's state: visibility, the log it shows, its commands and the page on
// top. The view (ImGui) draws it; commands and tests drive it directly. One console serves the
// process (Instance()); Reset() returns it to a fresh state between worlds.
class DebugConsole {
public:
    static constexpr size_t kLogCapacity = 500;

    static DebugConsole& Instance();

    bool visible() const { return visible_; }
    void Show();
    void Hide();
    void Toggle() { visible_ ? Hide() : Show(); }
    // Raised with the new visibility each time it changes.
    Event<bool> onVisibilityChanged;

    // Adds a command to the menu (a second command of the same name replaces the first).
    void AddCommand(DebugCommand command);
    // Takes the command of that name out of the menu; false when there is none.
    bool RemoveCommand(std::string_view name);
    const std::vector<DebugCommand>& commands() const { return commands_; }
    bool Execute(std::string_view name);

    // The page shown on top of the log; null shows the log alone. PopPage() goes back.
    void PushPage(std::shared_ptr<DebugPage> page);
    void PopPage();
    // Takes the page out of the stack wherever it is (its owner goes away).
    void RemovePage(const DebugPage* page);
    DebugPage* currentPage() const { return pages_.empty() ? nullptr : pages_.back().get(); }

    // Commands ask for this so the console stays open after they run.
    void KeepOpen() { keepOpen_ = true; }
    bool TakeKeepOpen();

    // The newest kLogCapacity entries of the engine's log, oldest first.
    const LogRing& log() const { return log_; }
    void Append(const LogEntry& entry) { log_.Push(entry); }
    void ClearLog() { log_.Clear(); }

    // Attaches the console to the engine's log (idempotent); DetachLog() stops it. The
    // console listens beside the log's other outputs and silences none of them.
    void AttachLog();
    void DetachLog();
    bool logAttached() const { return sink_ != 0; }

    // A bit per level (1 << LogLevel), for the entries a view shows and shares.
    static constexpr unsigned kAllLevels = 7u;
    static constexpr unsigned LevelBit(LogLevel level) {
        return 1u << static_cast<unsigned>(level);
    }
    int CountLevel(LogLevel level) const { return log_.Count(level); }

    // "Log sharing": writes the log's entries of the levels in `levels`, oldest first, one
    // "[level] message" line each, to kShareFileName in the share folder (a fixed name: no
    // path ever comes from input), replacing what was there. False with `error` when no folder
    // is set or the file cannot be written. Returns the written path through `written`.
    static constexpr const char* kShareFileName = "console-log.txt";
    void SetShareFolder(std::filesystem::path folder) { shareFolder_ = std::move(folder); }
    const std::filesystem::path& shareFolder() const { return shareFolder_; }
    bool ShareLog(unsigned levels, std::filesystem::path& written, std::string& error) const;

    void Reset();

private:
    bool visible_ = false;
    bool keepOpen_ = false;
    int sink_ = 0;
    std::vector<DebugCommand> commands_;
    std::vector<std::shared_ptr<DebugPage>> pages_;
    LogRing log_{kLogCapacity};
    std::filesystem::path shareFolder_;
};

}  // namespace engine
