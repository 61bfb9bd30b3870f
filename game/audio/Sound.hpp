#pragma once

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "game/audio/SoundSet.hpp"

namespace splice {

// Plays sound sets.
struct Sound {
    static inline const std::string noSoundMesssage = "No Sound Assigned";
    static inline const std::string noAudioClipMesssage = "No AudioClips Assigned";

    // Sets the source's volume and pitch from the set and plays one of its clips over whatever
    // the source is playing. A missing set or an empty clip list logs an error and plays nothing.
    static void PlaySound(engine::AudioSource* source, SoundSet* sound);
};

}  // namespace splice
