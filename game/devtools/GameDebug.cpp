/*
 * Turns a key press or a multi-finger touch into a console toggle. The key handler only sets
 * keyPressed_, and the next Update consumes it, while the finger count is polled in Update itself.
 * The subscriptions made in OnEnable capture this, so OnDisable has to remove them.
 */
#include "game/devtools/GameDebug.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/World.hpp"
#include "engine/debug/DebugConsole.hpp"
#include "engine/input/InputSystem.hpp"

namespace splice {
namespace {

constexpr int kKeyC = 'c';
// SDL's Ctrl, Alt and GUI modifier bits: Ctrl+C and the like are not the toggle.
constexpr std::uint16_t kCommandModifiers = 0x00C0 | 0x0300 | 0x0C00;

}  // namespace

void GameDebug::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "isShow", isShow);
    engine::Field(v, "lastTap", lastTap);
}

void GameDebug::Toggle() {
    engine::DebugConsole& console = engine::DebugConsole::Instance();
    if (console.visible()) {
        console.Hide();
    } else {
        console.Show();
    }
}

void GameDebug::OnEnable() {
    engine::DebugConsole& console = engine::DebugConsole::Instance();
    // The event reports later changes only, so the starting state is read directly.
    isShow = console.visible();
    visibilityId_ = console.onVisibilityChanged.Subscribe([this](bool shown) { isShow = shown; });
    keyId_ = engine::InputSystem::Of(*world()).onKey.Subscribe(
        [this](const engine::KeyInput& key) { OnKey(key); });
}

void GameDebug::OnDisable() {
    engine::DebugConsole::Instance().onVisibilityChanged.Unsubscribe(visibilityId_);
    visibilityId_ = 0;
    if (engine::InputSystem* input = world()->GetSystem<engine::InputSystem>()) {
        input->onKey.Unsubscribe(keyId_);
    }
    keyId_ = 0;
    // Drops a press that Update has not handled yet, so it cannot toggle the console when the
    // component is enabled again.
    keyPressed_ = false;
}

void GameDebug::OnKey(const engine::KeyInput& key) {
    // Ignoring repeats makes a held key count as one press.
    if (key.down && !key.repeat && key.key == kKeyC && (key.modifiers & kCommandModifiers) == 0) {
        keyPressed_ = true;
    }
}

void GameDebug::Update() {
    if (keyPressed_) {
        keyPressed_ = false;
        Toggle();
    }
    engine::World& w = *world();
    const int fingers = engine::InputSystem::Of(w).fingersDown();
    if (fingers >= kGestureFingers) {
        const float now = static_cast<float>(w.time().unscaledTime());
        // tapped_ lets the first gesture through even when unscaled time is still under one second
        // from lastTap's initial 0. Fingers held down from 5.0 toggle then, and again once the
        // time reaches 6.0.
        if (!tapped_ || now - lastTap >= kGestureInterval) {
            tapped_ = true;
            lastTap = now;
            Toggle();
        }
    }
}

}  // namespace splice
