#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/debug/DebugConsole.hpp"

namespace splice {

// A debug console command that shows one page of controls. While the component is enabled the
// console's menu lists it under its category; disabling (or destroying) it takes the command
// and its page out of the console, so a later world never sees this one's commands.
//
// Execute() builds the page the first time (BuildPage), lets the subclass refresh what the page
// shows (Refresh), asks the console to stay open and pushes the page. The same page object
// serves every later run.
class DebugPageCommand : public engine::Component {
public:
    explicit DebugPageCommand(std::string category);
    ~DebugPageCommand() override;

    const std::string& Category() const { return category_; }
    void Execute();
    // The page, once the command has run; null before.
    engine::DebugPage* Page() const { return page_.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    virtual void BuildPage(engine::DebugPage& page) = 0;
    virtual void Refresh(engine::DebugPage& /*page*/) {}

private:
    void Unregister();

    std::string category_;
    std::shared_ptr<engine::DebugPage> page_;
    bool registered_ = false;
};

}  // namespace splice
