// libFuzzer target: any bytes as a language file must give a text table (perhaps empty) and a
// message for what was left out; every text in it must format with any values without
// crashing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzQuiet.hpp"
#include "game/publisher/LocalizedFormat.hpp"
#include "game/publisher/LocalizedTexts.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    splice::fuzz::QuietLog();
    splice::TextTable table;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    splice::ParseTextTable(text, table);
    static constexpr std::array<std::string_view, 5> kValues{"1", "{0}", "", "{{", "x}"};
    for (const auto& [key, value] : table) {
        (void)key;
        splice::FormatLocalized(value, kValues);
        splice::FormatLocalized(value, std::span<const std::string_view>());
    }
    return 0;
}
