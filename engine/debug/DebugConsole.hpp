#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.hpp"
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
    const std::deque<LogEntry>& log() const { return log_; }
    void Append(const LogEntry& entry);
    void ClearLog() { log_.clear(); }

    // Attaches the console to the engine's log (idempotent); DetachLog() stops it.
    void AttachLog();
    void DetachLog();

    void Reset();

private:
    bool visible_ = false;
    bool keepOpen_ = false;
    int sink_ = 0;
    std::vector<DebugCommand> commands_;
    std::vector<std::shared_ptr<DebugPage>> pages_;
    std::deque<LogEntry> log_;
};

}  // namespace engine
