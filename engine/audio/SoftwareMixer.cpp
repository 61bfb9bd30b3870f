/*
 * Sums the active voices into a stereo block, filters the sum and clamps it. Commands change
 * voices, source settings and group gains between blocks, and each voice looks up its source's
 * settings by index while it is mixed. Voices live in a fixed pool and hold a share of their clip
 * until they end or are stopped. Skip advances the same positions without producing sound. All of
 * this state is shared without a lock, so calls must not overlap.
 */
#include "engine/audio/SoftwareMixer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// filter_ is built from the member rather than the argument, so it gets the corrected rate; this
// relies on sampleRate_ being declared first.
SoftwareMixer::SoftwareMixer(int sampleRate)
    : sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate), filter_(sampleRate_) {
    groupGains_.fill(1.0f);
}

void SoftwareMixer::Apply(std::span<const MixCommand> commands) {
    for (const MixCommand& command : commands) {
        Apply(command);
    }
}

void SoftwareMixer::Apply(const MixCommand& command) {
    // The source number is stored in voices and later indexes sources_ unchecked, so a bad one has
    // to be refused here.
    const bool validSource = command.source >= 0 && command.source < kMaxSources;
    switch (command.kind) {
        case MixCommand::Kind::PlayMain:
            if (validSource) {
                // Stopping first keeps one main voice per source and frees a place for the restart
                // even when the pool is full. One-shots play on.
                StopVoices(command.source, true);
                StartVoice(command, true);
            }
            break;
        case MixCommand::Kind::PlayOneShot:
            if (validSource) {
                StartVoice(command, false);
            }
            break;
        case MixCommand::Kind::StopSource:
            if (validSource) {
                StopVoices(command.source, false);
            }
            break;
        case MixCommand::Kind::SetSource:
            if (validSource) {
                Source& source = sources_[command.source];
                source.volume = command.value;
                // A negative pitch would run the position off the front of the clip; zero holds
                // the voice in place.
                source.pitch = std::clamp(command.value2, 0.0f, 8.0f);
                source.loop = command.loop;
                source.paused = command.paused;
                source.group = std::clamp(command.group, 0, kMaxGroups - 1);
            }
            break;
        case MixCommand::Kind::SeekMain:
            for (Voice& voice : voices_) {
                if (voice.active && voice.main && voice.source == command.source) {
                    const double frames = static_cast<double>(voice.clip->frames());
                    // Seconds become clip frames, held within the clip: 2 s at 44100 Hz is frame
                    // 88200, which in a clip of 44100 frames becomes 44099.
                    voice.position =
                        std::clamp(command.position * voice.clip->sampleRate, 0.0, frames - 1.0);
                }
            }
            break;
        case MixCommand::Kind::SetGroupGain:
            if (command.group >= 0 && command.group < kMaxGroups) {
                groupGains_[command.group] = std::max(0.0f, command.value);
            }
            break;
        case MixCommand::Kind::SetCutoff:
            filter_.SetCutoff(command.value);
            break;
    }
}

SoftwareMixer::Voice* SoftwareMixer::FreeVoice() {
    for (Voice& voice : voices_) {
        if (!voice.active) {
            return &voice;
        }
    }
    return nullptr;
}

void SoftwareMixer::StopVoices(int source, bool mainOnly) {
    for (Voice& voice : voices_) {
        if (voice.active && voice.source == source && (voice.main || !mainOnly)) {
            voice.active = false;
            voice.clip.reset();
        }
    }
}

void SoftwareMixer::StartVoice(const MixCommand& command, bool main) {
    // With no frames the upper bound of the clamp below would be -1, less than its lower bound.
    if (!command.clip || command.clip->frames() == 0) {
        return;
    }
    Voice* voice = FreeVoice();
    if (!voice) {
        // A full pool drops the new sound and leaves the playing ones uncut.
        ++droppedVoices_;
        return;
    }
    voice->clip = command.clip;
    const double frames = static_cast<double>(command.clip->frames());
    voice->position = std::clamp(command.position * command.clip->sampleRate, 0.0, frames - 1.0);
    voice->scale = main ? 1.0f : command.value;
    voice->source = command.source;
    voice->main = main;
    voice->active = true;
    voice->fresh = true;
}

namespace {

float ToFloat(float sample) {
    return sample;
}
// As PcmData::Sample reads it.
float ToFloat(std::int16_t sample) {
    return static_cast<float>(sample) / 32768.0f;
}

}  // namespace

void SoftwareMixer::MixVoice(Voice& voice, float* out, int frames) {
    // A paused voice keeps its position and stays active, so it still occupies a place in the pool
    // and is counted.
    if (sources_[voice.source].paused) {
        return;
    }
    if (!voice.clip->samples16.empty()) {
        MixSamples(voice, voice.clip->samples16.data(), out, frames);
    } else {
        MixSamples(voice, voice.clip->samples.data(), out, frames);
    }
}

template <typename Sample>
void SoftwareMixer::MixSamples(Voice& voice, const Sample* samples, float* out, int frames) {
    const Source& source = sources_[voice.source];
    const PcmData& clip = *voice.clip;
    // Source volume and group gain are read anew for each block, so a change also reaches voices
    // that are already playing.
    const float target = voice.scale * source.volume * groupGains_[source.group];
    float gain = voice.fresh ? target : voice.gain;
    voice.fresh = false;
    // A short linear ramp per block keeps volume changes free of clicks.
    const float gainStep = (target - gain) / static_cast<float>(frames);
    // Clip frames per output frame: a 44100 Hz clip at pitch 2 in a 48000 Hz mix moves 1.8375
    // frames each time.
    const double step = static_cast<double>(clip.sampleRate) / sampleRate_ * source.pitch;
    // One-shots end after one pass even when their source loops.
    const bool loop = voice.main && source.loop;
    const size_t length = clip.frames();
    const double end = static_cast<double>(length);
    const bool stereo = clip.channels == 2;

    for (int i = 0; i < frames; ++i) {
        // The fraction blends two neighbouring frames: position 10.25 takes three quarters of
        // frame 10 and one quarter of frame 11.
        const size_t index = static_cast<size_t>(voice.position);
        const float frac = static_cast<float>(voice.position - static_cast<double>(index));
        size_t next = index + 1;
        if (next >= length) {
            // After the last frame a loop blends into frame 0, which hides the joint; otherwise
            // the last frame is held.
            next = loop ? 0 : index;
        }
        float left;
        float right;
        if (stereo) {
            const Sample* a = samples + index * 2;
            const Sample* b = samples + next * 2;
            const float a0 = ToFloat(a[0]), a1 = ToFloat(a[1]);
            left = a0 + (ToFloat(b[0]) - a0) * frac;
            right = a1 + (ToFloat(b[1]) - a1) * frac;
        } else {
            const float a = ToFloat(samples[index]);
            left = a + (ToFloat(samples[next]) - a) * frac;
            right = left;
        }
        gain += gainStep;
        out[2 * i] += left * gain;
        out[2 * i + 1] += right * gain;

        voice.position += step;
        if (voice.position >= end) {
            if (!loop) {
                voice.active = false;
                voice.clip.reset();
                // Must leave at once, because the reset may have freed the samples this loop
                // reads.
                return;
            }
            // Keeps the overshoot, so the loop stays in time: 100.5 in a clip of 100 frames
            // becomes 0.5. It also copes with a step longer than the clip.
            voice.position = std::fmod(voice.position, end);
        }
    }
    // Storing the target itself drops the rounding error the ramp has gathered.
    voice.gain = target;
}

void SoftwareMixer::Render(float* out, int frames) {
    if (frames <= 0) {
        return;
    }
    // Voices add to the buffer, so it has to start silent.
    std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
    for (Voice& voice : voices_) {
        if (voice.active) {
            MixVoice(voice, out, frames);
        }
    }
    filter_.Process(out, frames);
    // Clamped after the filter, whose output can overshoot its input.
    for (int i = 0; i < frames * kChannels; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

void SoftwareMixer::Skip(int frames) {
    for (Voice& voice : voices_) {
        if (!voice.active || sources_[voice.source].paused) {
            continue;
        }
        const Source& source = sources_[voice.source];
        const double end = static_cast<double>(voice.clip->frames());
        voice.position +=
            static_cast<double>(voice.clip->sampleRate) / sampleRate_ * source.pitch * frames;
        // The stored gain belongs to a block before the skip, so the next render starts at the
        // current target without a ramp.
        voice.fresh = true;
        if (voice.position >= end) {
            if (voice.main && source.loop) {
                voice.position = std::fmod(voice.position, end);
            } else {
                voice.active = false;
                voice.clip.reset();
            }
        }
    }
}

int SoftwareMixer::ActiveVoiceCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

}  // namespace engine
