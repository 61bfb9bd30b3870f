#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/InputEvent.hpp"

namespace engine {

// A timeline of finger events. Loaded from a script file, a JSON array of entries
//   {"t": 1.5, "type": "tap", "x": 270, "y": 480}
// with `t` in seconds since the world started (unscaled, so time-scale changes do not move
// them), positions in screen pixels from the bottom left, and types
//   down, move, up              one event at (x, y)
//   tap                         down, then up "duration" seconds later (default 0: same frame)
//   swipe                       down at (x, y), "steps" moves (default one per 1/60 s) toward
//                               (x2, y2), up there after "duration" seconds (default 0.25)
//   touch                       "fingers" fingers (1 to 10) touching the screen together and
//                               leaving it "duration" seconds later (default 0.1); no x or y:
//                               it moves no pointer, only the count of fingers down
// Entries must come in time order. Code adds events with Schedule(). Events come out in
// time order; events of equal time in the order they were added.
class ScriptedInput {
public:
    // Replaces the timeline; false with `error` naming the entry at fault (nothing changes).
    bool ParseText(std::string_view jsonText, std::string_view source, std::string& error);
    bool Parse(const nlohmann::json& document, std::string_view source, std::string& error);
    bool LoadFile(const std::filesystem::path& path, std::string& error);

    void Schedule(double time, PointerAction action, const Vec2& position);
    void ScheduleTap(double time, const Vec2& position, double duration = 0.0);
    void ScheduleSwipe(double time, const Vec2& from, const Vec2& to, double duration,
                       int steps = 0);
    // `fingers` fingers down at `time` and up `duration` later, with ids of their own.
    void ScheduleTouch(double time, int fingers, double duration);

    // Appends the pointer events due by `now` to `out` and the finger events to `fingers`
    // (dropped when it is null), in order, and drops them from the timeline.
    void TakeDue(double now, std::vector<PointerInput>& out,
                 std::vector<FingerInput>* fingers = nullptr);

    size_t pending() const { return events_.size() - next_; }
    bool finished() const { return pending() == 0; }
    // The time of the last event, or 0 when there is none.
    double endTime() const;
    void Clear();

private:
    struct Timed {
        double time;
        PointerInput input;
        bool isFinger = false;
        FingerInput finger;
    };
    void Insert(const Timed& event);

    std::vector<Timed> events_;
    size_t next_ = 0;
    // Scripted fingers count down from here, away from any platform's ids.
    std::int64_t nextFingerId_ = -1000;
};

}  // namespace engine
