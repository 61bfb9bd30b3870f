/*
 * Checks a set and a source, then plays one clip of the set on that source.
 */
#include "game/audio/Sound.hpp"

#include "engine/core/Log.hpp"

namespace splice {

void Sound::PlaySound(engine::AudioSource* source, SoundSet* sound) {
    if (!sound) {
        engine::Log::Error("{0}", noSoundMesssage);
        return;
    }
    if (sound->clipList.empty()) {
        engine::Log::Error("{0}", noAudioClipMesssage);
        return;
    }
    // Tested before GetClip, so a missing source does not use up a draw or change the set's
    // lastClip.
    if (!source) {
        engine::Log::Error("Sound '{0}': there is no audio source to play it on", sound->name());
        return;
    }
    source->SetVolume(sound->sourceData.volume);
    source->SetPitch(sound->sourceData.pitch);
    source->PlayOneShot(sound->GetClip());
}

}  // namespace splice
