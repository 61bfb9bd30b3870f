#pragma once

#include "game/devtools/DebugPageCommand.hpp"

namespace splice {

// The console page "Controlls": the input "Speed X Factor" shows the racers' steering
// sensitivity (DummyController::XInputSensitivity) and sets it from a finite decimal number;
// any other text changes nothing. The input shows the current value each time the page opens.
class RunnerCommand : public DebugPageCommand {
public:
    static constexpr const char* kCategory = "Controlls";
    static constexpr const char* kSpeedLabel = "Speed X Factor";

    RunnerCommand() : DebugPageCommand(kCategory) {}

protected:
    void BuildPage(engine::DebugPage& page) override;
    void Refresh(engine::DebugPage& page) override;
};

}  // namespace splice
