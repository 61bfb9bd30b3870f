// libFuzzer target: any bytes as the remote configuration file either apply wholly or leave the
// record exactly as it was, with a message naming what is wrong.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzQuiet.hpp"
#include "game/publisher/RemoteConfig.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    splice::fuzz::QuietLog();
    splice::OrvelGameConfig config;
    const splice::OrvelGameConfig before = config;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string problem = splice::ApplyRemoteConfigJson(text, config);
    if (!problem.empty() && !(config == before)) {
        __builtin_trap();  // a refused file must change nothing
    }
    // Applying the same file again gives the same record.
    splice::OrvelGameConfig again;
    if (splice::ApplyRemoteConfigJson(text, again) != problem || !(again == config)) {
        __builtin_trap();
    }
    return 0;
}
