/*
 * Keeps a console command and its page in step with the component's life. OnEnable adds the
 * command, and choosing it in the console leads to Execute. Disabling, destroying and the
 * destructor all end in Unregister, where registered_ lets the first of them do the work and turns
 * the rest into no-ops.
 */
#include "game/devtools/DebugPageCommand.hpp"

#include "engine/core/Object.hpp"

namespace splice {

DebugPageCommand::DebugPageCommand(std::string category) : category_(std::move(category)) {
    receivesTicks_ = false;
}

DebugPageCommand::~DebugPageCommand() {
    Unregister();
}

void DebugPageCommand::Execute() {
    if (!page_) {
        page_ = std::make_shared<engine::DebugPage>(category_);
        BuildPage(*page_);
    }
    // Runs on the first execution too, straight after BuildPage, so current values can be left to
    // Refresh.
    Refresh(*page_);
    engine::DebugConsole& console = engine::DebugConsole::Instance();
    console.KeepOpen();
    console.PushPage(page_);
}

void DebugPageCommand::OnEnable() {
    // The console keeps a function, not this component: a command run after the component
    // has gone does nothing.
    engine::Ref<DebugPageCommand> self(this);
    engine::DebugConsole::Instance().AddCommand(engine::DebugCommand{category_, [self] {
                                                                         if (self) {
                                                                             self->Execute();
                                                                         }
                                                                     }});
    registered_ = true;
}

void DebugPageCommand::OnDisable() {
    Unregister();
}

void DebugPageCommand::OnDestroy() {
    Unregister();
}

void DebugPageCommand::Unregister() {
    if (!registered_) {
        return;
    }
    registered_ = false;
    engine::DebugConsole& console = engine::DebugConsole::Instance();
    console.RemoveCommand(category_);
    // Null if the command never ran. The page object itself is kept, so enabling the component
    // again reuses it.
    if (page_) {
        console.RemovePage(page_.get());
    }
}

}  // namespace splice
