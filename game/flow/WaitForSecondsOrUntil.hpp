#pragma once

#include <functional>
#include <utility>

#include "engine/core/World.hpp"

namespace splice {

// Waits until the predicate holds or `time` seconds of scaled frame time have gone by, whichever
// comes first: `co_await WaitForSecondsOrUntil(0.5f, [&] { return ready; });`.
// The routine runner tests it once per frame from the frame after the co_await; each test first
// adds the current world's frame delta time.
class WaitForSecondsOrUntil {
public:
    WaitForSecondsOrUntil(float time, std::function<bool()> predicate)
        : m_Predicate(std::move(predicate)), targetTime(time) {}

    bool KeepWaiting() {
        if (const engine::World* world = engine::World::Current()) {
            currentTime += world->time().deltaTime();
        }
        const bool holds = m_Predicate && m_Predicate();
        // The same small slack as the engine's own second waits, so that a float sum of frame
        // deltas (5 x 0.1, 30 x 1/60) does not miss its frame by rounding.
        return !holds && currentTime + kTimeSlack < targetTime;
    }

private:
    static constexpr float kTimeSlack = 1e-6f;

    std::function<bool()> m_Predicate;
    float targetTime;
    float currentTime = 0.0f;
};

}  // namespace splice
