#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/WavFile.hpp"

namespace engine {

// One change sent from the main loop to the mixer. The main loop never touches the mixer's
// voices; it queues these and the audio thread applies them before it renders a block.
struct MixCommand {
    enum class Kind : std::uint8_t {
        PlayMain,      // (re)start the source's main clip at `position` seconds
        PlayOneShot,   // add an overlapping voice of `clip` scaled by `value`
        StopSource,    // stop the main clip and every one-shot of the source
        SetSource,     // volume `value`, pitch `value2`, loop, group, paused
        SeekMain,      // move the main clip to `position` seconds
        SetGroupGain,  // linear gain `value` of mixer group `group` (parents folded in)
        SetCutoff,     // low-pass cutoff `value` in hertz
    };

    Kind kind = Kind::StopSource;
    int source = -1;
    int group = 0;
    bool loop = false;
    bool paused = false;
    float value = 0.0f;
    float value2 = 0.0f;
    double position = 0.0;
    std::shared_ptr<const PcmData> clip;
};

}  // namespace engine
