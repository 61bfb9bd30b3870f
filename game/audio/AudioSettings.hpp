#pragma once

#include <string>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "game/data/PlayerData.hpp"

namespace splice {

// The audio manager's authored settings. The parameter names are the mixer's exposed
// parameters; the defaults are the engine mixer's names.
struct AudioSettings {
    engine::Ref<engine::AudioListener> audioListener;
    engine::AnimationCurve volumeTransitionCurve = engine::AnimationCurve::Default();
    float filterTransitionTime = 0.6f;
    float musicVolMax = 0.6f;
    std::string gameVolume = "GameVolume";
    std::string musicVolume = "MusicVolume";
    float lowPassMin = 6300.0f;
    float lowPassMax = 9600.0f;
    std::string lowPassFilter = engine::AudioMixer::kCutoffParameter;

    void VisitFields(engine::FieldVisitor& v);

    // The mixer of all outputs: the current world's. Null with no world.
    engine::AudioMixer* mixer() const;

    // Sound effects (`gameVolume`) and music (`musicVolume`) at 0 dB when on, -80 dB when off.
    void ToggleSound(bool enable) const;
    void ToggleMusic(bool enable) const;
    // Both switches from the player's stored settings (start-up does this).
    void ApplyStoredSwitches(const PlayerData::Settings& stored) const;

    static constexpr float kOnDecibels = 0.0f;
    static constexpr float kOffDecibels = -80.0f;
};

}  // namespace splice
