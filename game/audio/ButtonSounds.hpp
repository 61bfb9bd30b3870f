/*
 * Groups the sound sets that buttons use and shows each one to a field visitor under its name.
 */
#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"
#include "game/audio/SoundSet.hpp"

namespace splice {

// The sound cues of buttons.
struct ButtonSounds {
    engine::Ref<SoundSet> playButtonShow;
    engine::Ref<SoundSet> playButtonPress;
    engine::Ref<SoundSet> menuButtons;
    engine::Ref<SoundSet> menuToggle;

    // Each key is spelled like its member. A cue added above needs its own line here, or the
    // visitor will not reach it.
    void VisitFields(engine::FieldVisitor& v) {
        engine::Field(v, "playButtonShow", playButtonShow);
        engine::Field(v, "playButtonPress", playButtonPress);
        engine::Field(v, "menuButtons", menuButtons);
        engine::Field(v, "menuToggle", menuToggle);
    }
};

}  // namespace splice
