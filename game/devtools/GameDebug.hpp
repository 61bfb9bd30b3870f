#pragma once

#include "engine/core/Component.hpp"
#include "engine/events/Event.hpp"

namespace engine {
struct KeyInput;
}

namespace splice {

// Opens and closes the debug console. While enabled it keeps `isShow` equal to the console's
// visibility (through the console's visibility event). Each frame the key C (without Ctrl, Alt
// or the system key) toggles the console, and so does a touch of three or more fingers, at
// most once per second: `lastTap` holds when the last gesture toggle happened, in the world's
// unscaled seconds (a paused or slowed game can still close its console). A two-finger touch
// does nothing; keys typed into the console's inputs never reach it.
class GameDebug : public engine::Component {
public:
    static constexpr float kGestureInterval = 1.0f;
    static constexpr int kGestureFingers = 3;

    bool isShow = false;
    float lastTap = 0.0f;

    void VisitFields(engine::FieldVisitor& v) override;

    // Hides the console when it is visible and shows it otherwise.
    static void Toggle();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnKey(const engine::KeyInput& key);

    engine::SubscriptionId visibilityId_ = 0;
    engine::SubscriptionId keyId_ = 0;
    bool keyPressed_ = false;
    bool tapped_ = false;
};

}  // namespace splice
