/*
 * Turns a JSON script, or calls made by code, into a time-ordered list of pointer and finger
 * events and hands them out as the clock reaches them. Loading runs from file to text to JSON,
 * checks each entry and expands it through the same Schedule methods that code can call. All of
 * these end in Insert, which keeps the list sorted. TakeDue then moves a cursor, next_, along the
 * list, so events before it are already delivered and new ones may only go at or after it.
 */
#include "engine/input/ScriptedInput.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {

constexpr std::uintmax_t kMaxScriptBytes = 16u * 1024u * 1024u;
constexpr int kMaxSteps = 10000;
constexpr int kMaxFingers = 10;
constexpr double kDueTolerance = 1e-6;  // frame times summed in floating point

// Reads the fields of one entry and words its errors. It holds references to the entry and the
// error string, so both must outlive it.
struct EntryReader {
    const nlohmann::json& entry;
    std::string prefix;
    std::string& error;

    // Returns false every time, so a caller can report and leave in one statement.
    bool Fail(const std::string& message) {
        error = prefix + message;
        return false;
    }
    // An absent optional field succeeds and leaves `out` alone, so the caller's initial value is
    // the default.
    bool Number(const char* key, double& out, bool required) {
        const auto it = entry.find(key);
        if (it == entry.end()) {
            return required ? Fail(fmt::format("\"{0}\" is missing", key)) : true;
        }
        if (!it->is_number() || !std::isfinite(it->get<double>())) {
            return Fail(fmt::format("\"{0}\" must be a number", key));
        }
        out = it->get<double>();
        return true;
    }
};

// Unknown fields are refused rather than ignored, so a misspelt optional field cannot silently
// fall back to its default. For instance, "duration" passes on a tap but fails on a down.
bool IsKnownKey(std::string_view type, std::string_view key) {
    if (type == "touch") {
        return key == "t" || key == "type" || key == "fingers" || key == "duration";
    }
    if (key == "t" || key == "type" || key == "x" || key == "y") {
        return true;
    }
    if (type == "tap") {
        return key == "duration";
    }
    if (type == "swipe") {
        return key == "x2" || key == "y2" || key == "duration" || key == "steps";
    }
    return false;
}

}  // namespace

bool ScriptedInput::ParseText(std::string_view jsonText, std::string_view source,
                              std::string& error) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(jsonText);
    } catch (const nlohmann::json::exception& parseError) {  // also number overflow
        error = fmt::format("{0}: not valid JSON ({1})", source, parseError.what());
        return false;
    }
    return Parse(document, source, error);
}

bool ScriptedInput::Parse(const nlohmann::json& document, std::string_view source,
                          std::string& error) {
    if (!document.is_array()) {
        error = fmt::format("{0}: a script is a JSON array of entries", source);
        return false;
    }
    // Entries gather in a separate object, so a bad one returns with the current schedule intact.
    // Once all have passed, the new schedule replaces the old one whole, including undelivered
    // events that code had scheduled.
    ScriptedInput parsed;
    double previousTime = 0.0;
    for (size_t i = 0; i < document.size(); ++i) {
        const nlohmann::json& entry = document[i];
        EntryReader read{entry, fmt::format("{0}: entry {1}: ", source, i), error};
        if (!entry.is_object()) {
            return read.Fail("must be an object");
        }
        const auto typeField = entry.find("type");
        if (typeField == entry.end() || !typeField->is_string()) {
            return read.Fail("\"type\" must be one of down, move, up, tap, swipe, touch");
        }
        const std::string type = typeField->get<std::string>();
        if (type != "down" && type != "move" && type != "up" && type != "tap" && type != "swipe" &&
            type != "touch") {
            return read.Fail(fmt::format(
                "unknown type \"{0}\" (use down, move, up, tap, swipe or touch)", type));
        }
        // From here on errors also name the type, which is now known to be valid.
        read.prefix = fmt::format("{0}: entry {1} ({2}): ", source, i, type);
        for (const auto& [key, value] : entry.items()) {
            if (!IsKnownKey(type, key)) {
                return read.Fail(fmt::format("unknown field \"{0}\"", key));
            }
        }
        double t = 0.0;
        double x = 0.0;
        double y = 0.0;
        // A touch only affects the finger count, so it has no position.
        const bool positioned = type != "touch";
        if (!read.Number("t", t, true) || (positioned && !read.Number("x", x, true)) ||
            (positioned && !read.Number("y", y, true))) {
            return false;
        }
        if (t < 0.0) {
            return read.Fail("\"t\" must not be negative");
        }
        // Equal times are allowed, and such entries play in the order they are written.
        if (t < previousTime) {
            return read.Fail(fmt::format(
                "\"t\" {0} comes before the previous entry's {1}; entries go in time order", t,
                previousTime));
        }
        previousTime = t;
        const Vec2 at(static_cast<float>(x), static_cast<float>(y));
        if (type == "touch") {
            double fingers = 0.0;
            double duration = 0.1;
            if (!read.Number("fingers", fingers, true) ||
                !read.Number("duration", duration, false)) {
                return false;
            }
            // The floor test refuses fractions such as 2.5, so the cast to int below loses
            // nothing.
            if (fingers != std::floor(fingers) || fingers < 1.0 || fingers > kMaxFingers) {
                return read.Fail(
                    fmt::format("\"fingers\" must be a whole number from 1 to {0}", kMaxFingers));
            }
            if (duration < 0.0) {
                return read.Fail("\"duration\" must not be negative");
            }
            parsed.ScheduleTouch(t, static_cast<int>(fingers), duration);
        } else if (type == "tap") {
            double duration = 0.0;
            if (!read.Number("duration", duration, false)) {
                return false;
            }
            if (duration < 0.0) {
                return read.Fail("\"duration\" must not be negative");
            }
            parsed.ScheduleTap(t, at, duration);
        } else if (type == "swipe") {
            double x2 = 0.0;
            double y2 = 0.0;
            double duration = 0.25;
            double steps = 0.0;
            if (!read.Number("x2", x2, true) || !read.Number("y2", y2, true) ||
                !read.Number("duration", duration, false) || !read.Number("steps", steps, false)) {
                return false;
            }
            if (duration <= 0.0) {
                return read.Fail("\"duration\" must be above 0");
            }
            // An absent "steps" stays 0, which lets ScheduleSwipe choose the count; a written 0 is
            // refused.
            if (entry.contains("steps") &&
                (steps != std::floor(steps) || steps < 1.0 || steps > kMaxSteps)) {
                return read.Fail(
                    fmt::format("\"steps\" must be a whole number from 1 to {0}", kMaxSteps));
            }
            parsed.ScheduleSwipe(t, at, {static_cast<float>(x2), static_cast<float>(y2)}, duration,
                                 static_cast<int>(steps));
        } else {
            const PointerAction action = type == "down"   ? PointerAction::Down
                                         : type == "move" ? PointerAction::Move
                                                          : PointerAction::Up;
            parsed.Schedule(t, action, at);
        }
    }
    *this = std::move(parsed);
    return true;
}

bool ScriptedInput::LoadFile(const std::filesystem::path& path, std::string& error) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        error = fmt::format("{0}: no such script file", path.string());
        return false;
    }
    // The size is checked before reading because the whole file is then held in memory.
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    if (code || size > kMaxScriptBytes) {
        error = fmt::format("{0}: the script file is too large (at most {1} bytes)", path.string(),
                            kMaxScriptBytes);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that could not be opened ends up here too, since the failed open leaves the stream in
    // a failed state.
    if (!in.good() && !in.eof()) {
        error = fmt::format("{0}: cannot read the script file", path.string());
        return false;
    }
    return ParseText(text.str(), path.string(), error);
}

// The search starts at next_, so an event timed in the past is still delivered by the next
// TakeDue. upper_bound puts it after events of equal time, which keeps the down of a zero-length
// tap before its up.
void ScriptedInput::Insert(const Timed& event) {
    const auto begin = events_.begin() + static_cast<std::ptrdiff_t>(next_);
    const auto at = std::upper_bound(begin, events_.end(), event.time,
                                     [](double time, const Timed& e) { return time < e.time; });
    events_.insert(at, event);
}

void ScriptedInput::Schedule(double time, PointerAction action, const Vec2& position) {
    Insert({time, {action, position}, false, {}});
}

void ScriptedInput::ScheduleTap(double time, const Vec2& position, double duration) {
    Schedule(time, PointerAction::Down, position);
    Schedule(time + std::max(0.0, duration), PointerAction::Up, position);
}

// With no step count given, moves come at about 60 a second and at least one is made: 0.25 s gives
// 15. With 4 steps from x 0 to 100 the moves land at 25, 50, 75 and 100. The last move shares its
// time with the up and precedes it because it is inserted first.
void ScriptedInput::ScheduleSwipe(double time, const Vec2& from, const Vec2& to, double duration,
                                  int steps) {
    duration = std::max(0.0, duration);
    if (steps <= 0) {
        steps = std::max(1, static_cast<int>(std::lround(duration * 60.0)));
    }
    Schedule(time, PointerAction::Down, from);
    for (int i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        Schedule(time + duration * f, PointerAction::Move, from + (to - from) * f);
    }
    Schedule(time + duration, PointerAction::Up, to);
}

void ScriptedInput::ScheduleTouch(double time, int fingers, double duration) {
    const double up = time + std::max(0.0, duration);
    for (int i = 0; i < fingers; ++i) {
        // Ids count down, so each scripted finger gets its own and its up releases the same
        // finger.
        const std::int64_t id = nextFingerId_--;
        Insert({time, {}, true, {id, true}});
        Insert({up, {}, true, {id, false}});
    }
}

// Appends to `out` and `fingers` without clearing them. With null `fingers`, finger events that
// are due are passed over and lost.
void ScriptedInput::TakeDue(double now, std::vector<PointerInput>& out,
                            std::vector<FingerInput>* fingers) {
    // The tolerance catches rounding in the clock: ten steps of 0.1 sum to just under 1.0, yet an
    // event at 1.0 is still due.
    while (next_ < events_.size() && events_[next_].time <= now + kDueTolerance) {
        const Timed& event = events_[next_];
        if (!event.isFinger) {
            out.push_back(event.input);
        } else if (fingers) {
            fingers->push_back(event.finger);
        }
        ++next_;
    }
    // Delivered events are dropped only when none are left to come; until then they stay in front
    // of the cursor.
    if (next_ == events_.size()) {
        events_.clear();
        next_ = 0;
    }
}

// Gives the time of the last event in the list, or 0 once TakeDue has delivered everything and
// emptied it.
double ScriptedInput::endTime() const {
    return events_.empty() ? 0.0 : events_.back().time;
}

void ScriptedInput::Clear() {
    events_.clear();
    next_ = 0;
}

}  // namespace engine
