#pragma once

#include <optional>
#include <vector>

#include "engine/core/Routine.hpp"
#include "game/flow/Singleton.hpp"

namespace splice {

// Haptic feedback: one light-impact pattern per quick vibration, and a pulse repeated at a
// palette's interval while a continuous vibration runs. Everything is gated by "allowed":
// the master switch, the player's vibration setting and the platform's switch.
class VibrationInitiator : public Singleton<VibrationInitiator> {
public:
    enum class VibrationPalleteType {
        Default = 0,
        Flying = 1,
        Climbing = 2,
        wallFighting = 3,
        Swim = 4
    };

    // The pattern kinds of the haptics service; the engine plays each as a light impact.
    enum class HapticTypes {
        Selection = 0,
        Success = 1,
        Warning = 2,
        Failure = 3,
        LightImpact = 4,
        MediumImpact = 5,
        HeavyImpact = 6,
        RigidImpact = 7,
        SoftImpact = 8,
    };

    struct VibrationPallete {
        VibrationPalleteType vibrationPalleteType = VibrationPalleteType::Default;
        float androidIntensity = 0.5f;
        float androidSharpness = 0.1f;
        // The interval of a continuous vibration, in frames.
        int androidFrameDelay = 4;
        float iosIntensity = 0.5f;
        float iosSharpness = 0.1f;
        int iosFrameDelay = 4;

        float Intensity() const { return androidIntensity; }
        float Sharpness() const { return androidSharpness; }
        int FrameDelay() const { return androidFrameDelay; }

        void VisitFields(engine::FieldVisitor& v);
    };

    void VisitFields(engine::FieldVisitor& v) override;
    // A disabled component's routine stops; the continuous vibration ends with it.
    void OnDisable() override;

    bool isActive = false;
    bool isOnAndroidEnabled = true;
    bool isOnIosEnabled = true;
    HapticTypes _hapticType = HapticTypes::LightImpact;
    bool _isActive = false;
    engine::RoutineHandle _vibrationRoutine;
    std::optional<VibrationPallete> currentVibrationPallete;
    std::vector<VibrationPallete> vibrationPalletes;

    const std::vector<VibrationPallete>& VibrationPalletes() const { return vibrationPalletes; }

    // One pattern, if allowed.
    void QuickVibrate();
    // Chooses the palette of `type` (or Default's) and starts a continuous vibration unless
    // one runs.
    void UpdateVibrationByType(VibrationPalleteType vibrationPalleteType);
    void StopVibration();

    // isActive, the player's vibration setting and isOnAndroidEnabled.
    bool IsAllowed() const;

protected:
    void Setup() override;

private:
    static bool PlayerWantsVibration();
    const VibrationPallete* FirstPalleteOf(VibrationPalleteType type) const;
    void Play() const;
    engine::Routine VibrationRoutine();
};

}  // namespace splice
