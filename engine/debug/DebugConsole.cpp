/*
 * Keeps the state behind an in-game console: pages of controls, a command menu, a stack of pages
 * and a copy of the log. A view or a test drives the controls; input and dropdown methods store
 * the new value before calling the handler. Handlers may change the lists they were called from,
 * so several methods copy the handler first.
 */
#include "engine/debug/DebugConsole.hpp"

#include <algorithm>

#include "engine/storage/AtomicFile.hpp"

namespace engine {

void DebugPage::AddButton(std::string label, std::function<void()> onClick) {
    Control control;
    control.kind = ControlKind::Button;
    control.label = std::move(label);
    control.onClick = std::move(onClick);
    controls_.push_back(std::move(control));
}

void DebugPage::AddInput(std::string label, std::string text, int id,
                         std::function<void(int id, std::string_view text)> onChanged) {
    Control control;
    control.kind = ControlKind::Input;
    control.label = std::move(label);
    control.text = std::move(text);
    control.id = id;
    control.onChanged = std::move(onChanged);
    controls_.push_back(std::move(control));
}

void DebugPage::AddDropdown(std::string label, std::vector<std::string> options, int selected,
                            std::function<void(int index)> onSelected) {
    Control control;
    control.kind = ControlKind::Dropdown;
    control.label = std::move(label);
    control.options = std::move(options);
    control.selected = selected;
    control.onSelected = std::move(onSelected);
    controls_.push_back(std::move(control));
}

DebugPage::Control* DebugPage::Find(std::string_view label) {
    for (Control& control : controls_) {
        if (control.label == label) {
            return &control;
        }
    }
    return nullptr;
}

// Only the first control with the label counts: if that is not a button the result is false, even
// when a later button shares the label. A button without a handler still returns true.
bool DebugPage::Click(std::string_view label) {
    Control* control = Find(label);
    if (!control || control->kind != ControlKind::Button) {
        return false;
    }
    if (control->onClick) {
        control->onClick();
    }
    return true;
}

bool DebugPage::SetInputText(int id, std::string_view text) {
    for (Control& control : controls_) {
        if (control.kind == ControlKind::Input && control.id == id) {
            control.text = std::string(text);
            if (control.onChanged) {
                control.onChanged(id, control.text);
            }
            return true;
        }
    }
    return false;
}

// With three options, 0 to 2 are accepted; -1 and 3 return false and leave the selection alone.
bool DebugPage::Select(std::string_view label, int index) {
    Control* control = Find(label);
    if (!control || control->kind != ControlKind::Dropdown || index < 0 ||
        index >= static_cast<int>(control->options.size())) {
        return false;
    }
    control->selected = index;
    if (control->onSelected) {
        control->onSelected(index);
    }
    return true;
}

bool DebugPage::ClickAt(size_t index) {
    if (index >= controls_.size() || controls_[index].kind != ControlKind::Button) {
        return false;
    }
    // Copy: the handler may add controls to this page.
    const std::function<void()> onClick = controls_[index].onClick;
    if (onClick) {
        onClick();
    }
    return true;
}

bool DebugPage::SetInputTextAt(size_t index, std::string_view text) {
    if (index >= controls_.size() || controls_[index].kind != ControlKind::Input) {
        return false;
    }
    Control& control = controls_[index];
    control.text = std::string(text);
    // Handler, id and text are copied because a handler that adds controls can make the vector
    // reallocate, which would leave the control reference and a view of its text dangling.
    const auto onChanged = control.onChanged;
    const int id = control.id;
    const std::string committed = control.text;
    if (onChanged) {
        onChanged(id, committed);
    }
    return true;
}

bool DebugPage::SelectAt(size_t index, int option) {
    if (index >= controls_.size() || controls_[index].kind != ControlKind::Dropdown) {
        return false;
    }
    Control& control = controls_[index];
    if (option < 0 || option >= static_cast<int>(control.options.size())) {
        return false;
    }
    control.selected = option;
    const std::function<void(int)> onSelected = control.onSelected;
    if (onSelected) {
        onSelected(option);
    }
    return true;
}

DebugConsole& DebugConsole::Instance() {
    static DebugConsole console;
    return console;
}

// The flag changes before the event is raised, so listeners read the new state; showing a visible
// console raises nothing.
void DebugConsole::Show() {
    if (!visible_) {
        visible_ = true;
        onVisibilityChanged.Invoke(true);
    }
}

void DebugConsole::Hide() {
    if (visible_) {
        visible_ = false;
        onVisibilityChanged.Invoke(false);
    }
}

void DebugConsole::AddCommand(DebugCommand command) {
    for (DebugCommand& existing : commands_) {
        if (existing.name == command.name) {
            // Replaced in place, so the command keeps its position in the menu.
            existing = std::move(command);
            return;
        }
    }
    commands_.push_back(std::move(command));
}

bool DebugConsole::RemoveCommand(std::string_view name) {
    return std::erase_if(commands_, [name](const DebugCommand& c) { return c.name == name; }) > 0;
}

bool DebugConsole::Execute(std::string_view name) {
    for (const DebugCommand& command : commands_) {
        if (command.name == name) {
            // Copy: the command may replace itself.
            const std::function<void()> execute = command.execute;
            if (execute) {
                execute();
            }
            // Returning straight after the call matters: the command may have changed commands_,
            // so the loop must not go on.
            return true;
        }
    }
    return false;
}

// A page already on the stack moves to the top instead of appearing twice: pushing A onto [A, B]
// gives [B, A], and PopPage then shows B. A null page leaves the stack as it is.
void DebugConsole::PushPage(std::shared_ptr<DebugPage> page) {
    if (!page) {
        return;
    }
    std::erase(pages_, page);
    pages_.push_back(std::move(page));
}

void DebugConsole::PopPage() {
    if (!pages_.empty()) {
        pages_.pop_back();
    }
}

void DebugConsole::RemovePage(const DebugPage* page) {
    std::erase_if(pages_, [page](const std::shared_ptr<DebugPage>& p) { return p.get() == page; });
}

// Reading clears the request, so one KeepOpen() call holds for one check only.
bool DebugConsole::TakeKeepOpen() {
    const bool keep = keepOpen_;
    keepOpen_ = false;
    return keep;
}

// A sink_ of 0 means not attached; the check keeps a second call from adding a listener that would
// append entries twice.
void DebugConsole::AttachLog() {
    if (sink_ == 0) {
        sink_ = Log::AddListener([this](const LogEntry& entry) { Append(entry); });
    }
}

void DebugConsole::DetachLog() {
    if (sink_ != 0) {
        Log::RemoveListener(sink_);
        sink_ = 0;
    }
}

bool DebugConsole::ShareLog(unsigned levels, std::filesystem::path& written,
                            std::string& error) const {
    if (shareFolder_.empty()) {
        error = "the console has no folder to write its log to";
        return false;
    }
    std::string text;
    for (const LogEntry& entry : log_) {
        // Levels is a mask of LevelBit values: 5 has bits 0 and 2 set, so entries whose level
        // value is 1 are left out.
        if ((levels & LevelBit(entry.level)) == 0) {
            continue;
        }
        text += '[';
        text += ToString(entry.level);
        text += "] ";
        text += entry.message;
        text += '\n';
    }
    const std::filesystem::path target = shareFolder_ / kShareFileName;
    // An empty string from the write means success, so error ends up empty then; written is set
    // only in that case.
    error = WriteFileAtomically(target, text);
    if (!error.empty()) {
        return false;
    }
    written = target;
    return true;
}

// Hides first, while listeners are still registered, so they hear that a visible console closed.
// The log listener and the share folder are kept.
void DebugConsole::Reset() {
    Hide();
    onVisibilityChanged.Clear();
    keepOpen_ = false;
    commands_.clear();
    pages_.clear();
    log_.Clear();
}

}  // namespace engine
