/*
 * Reads a JSON object of switches into a configuration record, all or nothing. The file loader
 * checks the kind and size of the file, reads its text and passes it to the JSON function, which
 * edits a copy and assigns it back only when no entry failed. Fields are found through an index
 * built by visiting that copy. Failures travel as text, with an empty string meaning success.
 */
#include "game/publisher/RemoteConfig.hpp"

#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace splice {

namespace {

// 1 << 20 is 1,048,576 bytes; a file of exactly that size still passes.
constexpr std::uintmax_t kMaximumFileSize = 1 << 20;

// The integer switches of a record, by name.
class SwitchIndex final : public engine::IgnoringFieldVisitor {
public:
    // Visiting fills the map with addresses inside config, so that record must outlive the index
    // and stay in place.
    explicit SwitchIndex(OrvelGameConfig& config) { config.VisitFields(*this); }
    int* Find(const std::string& name) const {
        auto it = switches_.find(name);
        return it == switches_.end() ? nullptr : it->second;
    }

    void Visit(std::string_view name, int& value) override {
        switches_[std::string(name)] = &value;
    }

private:
    std::map<std::string, int*> switches_;
};

std::string Shown(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string ApplyRemoteConfigJson(std::string_view json, OrvelGameConfig& config) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& error) {  // also number overflow
        return fmt::format("not valid JSON: {0}", error.what());
    }
    if (!document.is_object()) {
        return fmt::format("expected a JSON object of switch -> integer, found {0}",
                           document.type_name());
    }
    // Valid entries are written to this copy even when others fail; dropping the copy is what
    // leaves config untouched.
    OrvelGameConfig updated = config;
    const SwitchIndex index(updated);
    std::string problems;
    auto problem = [&](std::string text) {
        problems += problems.empty() ? "" : "; ";
        problems += text;
    };
    // Goes on after a bad entry, so one call reports them all.
    for (auto it = document.begin(); it != document.end(); ++it) {
        int* target = index.Find(it.key());
        if (!target) {
            problem(fmt::format("unknown switch '{0}'", it.key()));
            continue;
        }
        const nlohmann::json& value = *it;
        const bool integral = value.is_number_integer();
        // The parser stores non-negative integers as unsigned, and they are compared as such:
        // 18446744073709551615 read as signed would be -1 and pass. 2147483647 is accepted and
        // 2147483648 is not; 1.0 fails already at integral, because it is stored as a float.
        const bool inRange =
            integral && (value.is_number_unsigned()
                             ? value.get<std::uint64_t>() <=
                                   static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                             : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                   value.get<std::int64_t>() <= std::numeric_limits<int>::max());
        if (!inRange) {
            problem(fmt::format("switch '{0}' must be a 32-bit integer, found {1}", it.key(),
                                Shown(value)));
            continue;
        }
        *target = static_cast<int>(value.get<std::int64_t>());
    }
    if (!problems.empty()) {
        return problems;
    }
    config = updated;
    return {};
}

std::string LoadRemoteConfig(const std::filesystem::path& file, OrvelGameConfig& config) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return fmt::format("{0}: no such file", file.string());
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > kMaximumFileSize) {
        return fmt::format("{0}: larger than {1} bytes or of unknown size", file.string(),
                           kMaximumFileSize);
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return fmt::format("{0}: cannot be read", file.string());
    }
    std::stringstream text;
    // An empty file leaves the text empty, which the parser then refuses as invalid JSON.
    text << stream.rdbuf();
    const std::string problem = ApplyRemoteConfigJson(text.str(), config);
    return problem.empty() ? std::string() : fmt::format("{0}: {1}", file.string(), problem);
}

}  // namespace splice
