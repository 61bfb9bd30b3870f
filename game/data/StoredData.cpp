#include "game/data/StoredData.hpp"

#include "engine/storage/PrefsFile.hpp"

namespace splice::stored_data_detail {

namespace {

// Enough of the text to recognise it; a broken store can hold anything.
constexpr size_t kLoggedTextLimit = 200;

}  // namespace

std::string_view AppVersion() {
    return SPLICE_VERSION;
}

void WarnUnusable(std::string_view key, std::string_view problem, std::string_view text) {
    const bool cut = text.size() > kLoggedTextLimit;
    engine::Log::Warning(
        "Stored \"{0}\" cannot be read ({1}); using the default until it is saved again. "
        "Stored text: {2}{3}",
        key, problem, engine::QuoteForLog(text.substr(0, kLoggedTextLimit)), cut ? "..." : "");
}

}  // namespace splice::stored_data_detail
