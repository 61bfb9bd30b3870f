/*
 * Bundles the audio sources that AudioManager picks from for its cues and music. The manager reads
 * each source through Get() when it needs it.
 */
#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Object.hpp"

namespace splice {

// The sources sounds and music play on; the last two hold the looping music tracks.
struct AudioOutputs {
    engine::Ref<engine::AudioSource> buttonsOut;
    engine::Ref<engine::AudioSource> ingredientsOut;
    engine::Ref<engine::AudioSource> charactersOut;
    engine::Ref<engine::AudioSource> punchWallOut;
    // AudioManager starts these two tracks on a state change and stops either one once a fade has
    // brought it to zero volume.
    engine::Ref<engine::AudioSource> menuMusicOut;
    engine::Ref<engine::AudioSource> gameplayMusicOut;

    void VisitFields(engine::FieldVisitor& v) {
        engine::Field(v, "buttonsOut", buttonsOut);
        engine::Field(v, "ingredientsOut", ingredientsOut);
        engine::Field(v, "charactersOut", charactersOut);
        engine::Field(v, "punchWallOut", punchWallOut);
        engine::Field(v, "menuMusicOut", menuMusicOut);
        engine::Field(v, "gameplayMusicOut", gameplayMusicOut);
    }
};

}  // namespace splice
