/*
 * Turns sound and music on or off by writing decibel levels to parameters of the current world's
 * mixer.
 */
#include "game/audio/AudioSettings.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/World.hpp"

namespace splice {

void AudioSettings::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "audioListener", audioListener);
    engine::Field(v, "volumeTransitionCurve", volumeTransitionCurve);
    engine::Field(v, "filterTransitionTime", filterTransitionTime);
    engine::Field(v, "musicVolMax", musicVolMax);
    engine::Field(v, "gameVolume", gameVolume);
    engine::Field(v, "musicVolume", musicVolume);
    engine::Field(v, "lowPassMin", lowPassMin);
    engine::Field(v, "lowPassMax", lowPassMax);
    engine::Field(v, "lowPassFilter", lowPassFilter);
}

// Looked up on every call and not stored, so the result follows a change of the current world.
engine::AudioMixer* AudioSettings::mixer() const {
    engine::World* world = engine::World::Current();
    return world ? &engine::AudioSystem::Of(*world).mixer() : nullptr;
}

// Writes to the mixer only; nothing in the settings records the choice, which is why these methods
// can be const. With no world the call has no effect.
void AudioSettings::ToggleSound(bool enable) const {
    if (engine::AudioMixer* target = mixer()) {
        target->SetFloat(gameVolume, enable ? kOnDecibels : kOffDecibels);
    }
}

void AudioSettings::ToggleMusic(bool enable) const {
    if (engine::AudioMixer* target = mixer()) {
        target->SetFloat(musicVolume, enable ? kOnDecibels : kOffDecibels);
    }
}

// Needs a current world at the time of the call, as the values are not kept for later.
void AudioSettings::ApplyStoredSwitches(const PlayerData::Settings& stored) const {
    ToggleSound(stored.isSoundEnable);
    ToggleMusic(stored.isMusicEnable);
}

}  // namespace splice
