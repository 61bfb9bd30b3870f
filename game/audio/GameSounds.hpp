/*
 * Gathers the sound sets for level, selection, morph and movement cues in one plain struct. It
 * holds references only: a SoundSet carries the clips and their volume and pitch, and
 * Sound::PlaySound turns one into a sound.
 */
#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"
#include "game/audio/SoundSet.hpp"

namespace splice {

// The game's sound cues.
struct GameSounds {
    // A cue left empty reaches Sound::PlaySound as a null set, which logs an error and plays
    // nothing.
    engine::Ref<SoundSet> levelComplete;
    engine::Ref<SoundSet> swipeTick;
    engine::Ref<SoundSet> swipeClamp;
    engine::Ref<SoundSet> selectAvailable;
    engine::Ref<SoundSet> selectUsed;
    engine::Ref<SoundSet> selectUnavailable;
    engine::Ref<SoundSet> selectRewarded;
    engine::Ref<SoundSet> ingredientTake;
    engine::Ref<SoundSet> morphDown;
    engine::Ref<SoundSet> morphUp;
    engine::Ref<SoundSet> punchWall;
    engine::Ref<SoundSet> footsteps;
    engine::Ref<SoundSet> swim;
    engine::Ref<SoundSet> fly;

    // Pairs every reference with a key spelled like the member, so a new cue needs both a field
    // and a line here.
    void VisitFields(engine::FieldVisitor& v) {
        engine::Field(v, "levelComplete", levelComplete);
        engine::Field(v, "swipeTick", swipeTick);
        engine::Field(v, "swipeClamp", swipeClamp);
        engine::Field(v, "selectAvailable", selectAvailable);
        engine::Field(v, "selectUsed", selectUsed);
        engine::Field(v, "selectUnavailable", selectUnavailable);
        engine::Field(v, "selectRewarded", selectRewarded);
        engine::Field(v, "ingredientTake", ingredientTake);
        engine::Field(v, "morphDown", morphDown);
        engine::Field(v, "morphUp", morphUp);
        engine::Field(v, "punchWall", punchWall);
        engine::Field(v, "footsteps", footsteps);
        engine::Field(v, "swim", swim);
        engine::Field(v, "fly", fly);
    }
};

}  // namespace splice
