#include "game/flow/LaunchTimer.hpp"

#include <chrono>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Log.hpp"
#include "game/devtools/Localization/LocalizationText.hpp"

namespace splice {
namespace {

// Real start-up time is a measurement for the developer, not game logic, so it reads the
// steady clock rather than the engine's game clock.
class Stopwatch {
public:
    using Clock = std::chrono::steady_clock;

    void Start() {
        if (!running_) {
            startedAt_ = Clock::now();
            running_ = true;
        }
    }
    void Stop() {
        if (running_) {
            elapsed_ += Clock::now() - startedAt_;
            running_ = false;
        }
    }
    void Reset() {
        elapsed_ = Clock::duration::zero();
        running_ = false;
    }
    double ElapsedSeconds() const {
        Clock::duration total = elapsed_;
        if (running_) {
            total += Clock::now() - startedAt_;
        }
        return std::chrono::duration<double>(total).count();
    }

private:
    Clock::time_point startedAt_{};
    Clock::duration elapsed_ = Clock::duration::zero();
    bool running_ = false;
};

std::optional<Stopwatch> stopwatch;

constexpr std::string_view kLabelKey = "loaded_time";

}  // namespace

void LaunchTimer::StartTimer() {
    stopwatch.emplace();
    stopwatch->Start();
}

void LaunchTimer::StopTimer() {
    if (!stopwatch) {
        engine::Log::Error("LaunchTimer.StopTimer: the timer was never started");
        return;
    }
    stopwatch->Stop();
    const double seconds = stopwatch->ElapsedSeconds();
    if (LaunchTimer* timer = Instance()) {
        // Hundredths are as much as a person reads off a start-up time.
        const std::string shown = fmt::format("{0:.2f}", seconds);
        timer->labelText = fmt::format("Loaded Time: {0} s", shown);
        if (engine::Text* label = timer->label.Get()) {
            label->text = timer->labelText;
            // A localised label shows the same measurement in the player's language and keeps
            // it through language changes.
            if (auto* localized = label->GetComponent<LocalizationText>()) {
                localized->SetContext({shown});
                localized->SetKey(std::string(kLabelKey));
            }
        }
        engine::Log::Info("{0}", timer->labelText);
    }
    stopwatch->Reset();
}

void LaunchTimer::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "label", label);
}

void LaunchTimer::Start() {
    StopTimer();
}

}  // namespace splice
