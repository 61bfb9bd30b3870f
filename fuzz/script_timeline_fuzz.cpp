// libFuzzer target: any bytes as a --script timeline must parse or be refused with a message,
// and a parsed timeline must play out in time order without crashing.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/input/ScriptedInput.hpp"
#include "fuzz/FuzzQuiet.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    splice::fuzz::QuietLog();
    engine::ScriptedInput script;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!script.ParseText(text, "fuzz.json", error)) {
        if (error.empty()) {
            __builtin_trap();  // a refusal must say why
        }
        return 0;
    }
    std::vector<engine::PointerInput> due;
    const double end = script.endTime();
    for (int step = 0; step <= 64 && !script.finished(); ++step) {
        script.TakeDue(end * step / 64.0, due);
    }
    script.TakeDue(end + 1.0, due);
    if (!script.finished()) {
        __builtin_trap();  // every event is due by the timeline's end
    }
    return 0;
}
