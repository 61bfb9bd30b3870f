/*
 * Plays haptic pulses, singly through QuickVibrate or repeatedly through a routine that
 * UpdateVibrationByType starts. The routine works out its interval once, from the current palette,
 * then loops until StopVibration or a disable ends it. Both paths ask IsAllowed before Play. The
 * routine handle and _isActive together keep a second loop from starting beside the first.
 */
#include "game/audio/VibrationInitiator.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/DeviceServices.hpp"
#include "game/data/PlayerData.hpp"

namespace splice {

void VibrationInitiator::VibrationPallete::VisitFields(engine::FieldVisitor& v) {
    using engine::Field;
    Field(v, "vibrationPalleteType", vibrationPalleteType);
    Field(v, "androidIntensity", androidIntensity);
    Field(v, "androidSharpness", androidSharpness);
    Field(v, "androidFrameDelay", androidFrameDelay);
    Field(v, "iosIntensity", iosIntensity);
    Field(v, "iosSharpness", iosSharpness);
    Field(v, "iosFrameDelay", iosFrameDelay);
}

void VibrationInitiator::VisitFields(engine::FieldVisitor& v) {
    using engine::Field;
    Field(v, "isActive", isActive);
    Field(v, "isOnAndroidEnabled", isOnAndroidEnabled);
    Field(v, "isOnIosEnabled", isOnIosEnabled);
    Field(v, "_hapticType", _hapticType);
    Field(v, "vibrationPalletes", vibrationPalletes);
}

void VibrationInitiator::OnDisable() {
    StopVibration();
}

void VibrationInitiator::Setup() {
    // Without a Default palette in the list, the current palette stays as it was.
    if (const VibrationPallete* pallete = FirstPalleteOf(VibrationPalleteType::Default)) {
        currentVibrationPallete = *pallete;
    }
}

bool VibrationInitiator::PlayerWantsVibration() {
    return PlayerData::Instance().settings.Value().isVibrationEnable;
}

bool VibrationInitiator::IsAllowed() const {
    return isActive && PlayerWantsVibration() && isOnAndroidEnabled;
}

const VibrationInitiator::VibrationPallete* VibrationInitiator::FirstPalleteOf(
    VibrationPalleteType type) const {
    // The first match in list order wins, so a later palette of the same type is not used.
    for (const VibrationPallete& pallete : vibrationPalletes) {
        if (pallete.vibrationPalleteType == type) {
            return &pallete;
        }
    }
    return nullptr;
}

void VibrationInitiator::Play() const {
    // Every pattern kind plays as the engine's one light impact.
    engine::DeviceServices::Get().PlayLightImpact();
}

void VibrationInitiator::QuickVibrate() {
    if (IsAllowed()) {
        Play();
    }
}

void VibrationInitiator::UpdateVibrationByType(VibrationPalleteType vibrationPalleteType) {
    if (isActive && PlayerWantsVibration()) {
        const VibrationPallete* pallete = FirstPalleteOf(vibrationPalleteType);
        // A type with no palette of its own borrows Default's; with neither, the current palette
        // becomes empty and the routine falls back to the record's defaults.
        if (!pallete) {
            pallete = FirstPalleteOf(VibrationPalleteType::Default);
        }
        // Stores a copy, because the pointer leads into vibrationPalletes and would dangle if that
        // vector grew.
        currentVibrationPallete =
            pallete ? std::optional<VibrationPallete>(*pallete) : std::nullopt;
    }
    if (isOnAndroidEnabled && IsAllowed() && !_vibrationRoutine.IsRunning() && !_isActive) {
        engine::Log::Info("upd");
        _vibrationRoutine = StartRoutine(VibrationRoutine());
    }
}

void VibrationInitiator::StopVibration() {
    if (_vibrationRoutine.IsRunning()) {
        StopRoutine(_vibrationRoutine);
    }
    _vibrationRoutine = {};
    // The routine sets this flag and has no exit that clears it; left true, it would stop
    // UpdateVibrationByType from starting another loop.
    _isActive = false;
}

engine::Routine VibrationInitiator::VibrationRoutine() {
    _isActive = true;
    // Without a palette the record's defaults give the interval.
    const int frameDelay = currentVibrationPallete ? currentVibrationPallete->FrameDelay()
                                                   : VibrationPallete{}.FrameDelay();
    // Turns frames into seconds with the current frame's length: a delay of 4 at 0.02 s per frame
    // gives 0.08 s.
    const float interval = world()->time().deltaTime() * static_cast<float>(frameDelay);
    engine::Log::Info("Vibration interval {0} s", interval);
    while (true) {
        // Asked again on each pass, so turning vibration off in the settings mutes the pulses
        // while the loop runs on, and turning it on lets them resume.
        if (IsAllowed()) {
            Play();
        }
        co_await engine::Wait::Seconds{interval};
    }
}

}  // namespace splice
