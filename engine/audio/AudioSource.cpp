/*
 * Plays clips by sending commands to the world's audio system, while keeping its own main-loop
 * account of what is sounding. Playing attaches the source to a slot if needed, fetches the clip's
 * samples and sends them; volume, pitch, loop, pause and group travel together in one state
 * command. AdvanceClock moves the main clip's position and the one-shots' remaining times, and
 * isPlaying answers from those. Without a slot nothing is sent: settings wait in the fields until
 * attaching sends them.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {
namespace {

constexpr float kMaxPitch = 3.0f;
constexpr float kMaxVolumeScale = 4.0f;

// The fallback replaces only NaN and infinity; finite values are clamped. Setters pass the current
// value, so a bad number changes nothing, while VisitFields passes a default because the field has
// already been overwritten.
float Sanitize(float value, float low, float high, float fallback) {
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

}  // namespace

AudioSource::AudioSource() {
    receivesTicks_ = false;
}

AudioSource::~AudioSource() {
    Detach();
}

void AudioSource::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "clip", clip_);
    Field(visitor, "output", output_);
    Field(visitor, "volume", volume_);
    Field(visitor, "pitch", pitch_);
    Field(visitor, "loop", loop_);
    Field(visitor, "playOnAwake", playOnAwake);
    volume_ = Sanitize(volume_, 0.0f, 1.0f, 1.0f);
    pitch_ = Sanitize(pitch_, 0.0f, kMaxPitch, 1.0f);
    if (system_) {
        ResolveGroup();
        SendState();
    }
}

void AudioSource::Awake() {
    EnsureAttached();
}

void AudioSource::OnEnable() {
    // Runs on each enable, not just the first, so a source that is switched off and on again
    // starts its clip from the beginning.
    if (playOnAwake && clip_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Detach();
}

bool AudioSource::EnsureAttached() {
    // A set system_ with slot_ still -1 marks a refused attach, which is not tried again until
    // system_ is cleared.
    if (system_) {
        return slot_ >= 0;
    }
    World* owner = world();
    if (!owner) {
        return false;
    }
    system_ = &AudioSystem::Of(*owner);
    slot_ = system_->AttachSource(*this);
    if (slot_ < 0) {
        return false;
    }
    // The group comes first because SendState sends the resolved group_.
    ResolveGroup();
    SendState();
    return true;
}

void AudioSource::Detach() {
    if (system_ && slot_ >= 0) {
        system_->DetachSource(slot_);
    }
    system_ = nullptr;
    slot_ = -1;
    mainPlaying_ = false;
    oneShotCount_ = 0;
}

// Unlike Detach, this does not call DetachSource, as it is the system that is letting go.
void AudioSource::DetachFromSystem() {
    system_ = nullptr;
    slot_ = -1;
}

void AudioSource::ResolveGroup() {
    if (!system_) {
        return;
    }
    group_ = system_->mixer().FindGroup(output_);
    if (group_ < 0) {
        Log::Warning("AudioSource on '{0}': there is no mixer group '{1}'; using the master",
                     gameObject() ? gameObject()->name() : std::string(), output_);
        group_ = 0;
    }
}

void AudioSource::SendState() {
    if (!system_ || slot_ < 0) {
        return;
    }
    MixCommand command;
    command.kind = MixCommand::Kind::SetSource;
    command.source = slot_;
    command.value = volume_;
    command.value2 = pitch_;
    command.loop = loop_;
    command.paused = paused_;
    command.group = group_;
    system_->Send(command);
}

void AudioSource::SetClip(AudioClip* clip) {
    if (clip_.Get() == clip) {
        return;
    }
    if (mainPlaying_ && system_ && slot_ >= 0) {
        // Only the main clip stops; one-shots go on.
        MixCommand stop;
        stop.kind = MixCommand::Kind::PlayMain;  // a main voice with no clip just ends the old one
        stop.source = slot_;
        system_->Send(stop);
    }
    mainPlaying_ = false;
    time_ = 0.0;
    clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
    volume_ = Sanitize(volume, 0.0f, 1.0f, volume_);
    SendState();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = Sanitize(pitch, 0.0f, kMaxPitch, pitch_);
    SendState();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    SendState();
}

void AudioSource::SetOutput(std::string group) {
    output_ = std::move(group);
    ResolveGroup();
    SendState();
}

bool AudioSource::CanPlay(const char* operation) const {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '{0}': {1} on a disabled or inactive source is ignored",
                     gameObject() ? gameObject()->name() : std::string(), operation);
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay("Play") || !EnsureAttached()) {
        return;
    }
    AudioClip* clip = clip_.Get();
    if (!clip) {
        Log::Warning("AudioSource on '{0}': Play with no clip",
                     gameObject() ? gameObject()->name() : std::string());
        return;
    }
    std::shared_ptr<const PcmData> data = clip->Data();
    if (!data) {
        return;  // the clip has logged why
    }
    // Pause covers the whole source, so starting the main clip also lets paused one-shots run on.
    paused_ = false;
    mainPlaying_ = true;
    time_ = 0.0;
    mainLength_ = clip->length();
    // Sent ahead of the play command so that the cleared pause arrives before the new voice.
    SendState();
    MixCommand play;
    play.kind = MixCommand::Kind::PlayMain;
    play.source = slot_;
    play.clip = std::move(data);
    system_->Send(play);
}

void AudioSource::Stop() {
    // Worked out before the fields are cleared. An idle source sends nothing, for example when it
    // is disabled without having played.
    const bool wasSounding = mainPlaying_ || oneShotCount_ > 0 || paused_;
    mainPlaying_ = false;
    oneShotCount_ = 0;
    time_ = 0.0;
    paused_ = false;
    if (wasSounding && system_ && slot_ >= 0) {
        MixCommand stop;
        stop.kind = MixCommand::Kind::StopSource;
        stop.source = slot_;
        system_->Send(stop);
        SendState();
    }
}

void AudioSource::Pause() {
    if (paused_ || (!mainPlaying_ && oneShotCount_ == 0)) {
        return;
    }
    paused_ = true;
    SendState();
}

void AudioSource::UnPause() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    SendState();
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource on '{0}': PlayOneShot with no clip",
                     gameObject() ? gameObject()->name() : std::string());
        return;
    }
    if (!CanPlay("PlayOneShot") || !EnsureAttached()) {
        return;
    }
    std::shared_ptr<const PcmData> data = clip->Data();
    if (!data) {
        return;
    }
    if (oneShotCount_ == kMaxOneShots) {
        // Forget the one closest to its end; the mixer may still be finishing it.
        auto nearest = std::min_element(oneShotRemaining_.begin(), oneShotRemaining_.end());
        *nearest = oneShotRemaining_[--oneShotCount_];
    }
    oneShotRemaining_[oneShotCount_++] = clip->length();
    MixCommand play;
    play.kind = MixCommand::Kind::PlayOneShot;
    play.source = slot_;
    play.value = Sanitize(volumeScale, 0.0f, kMaxVolumeScale, 1.0f);
    play.clip = std::move(data);
    system_->Send(play);
}

bool AudioSource::isPlaying() const {
    return !paused_ && (mainPlaying_ || oneShotCount_ > 0);
}

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds)) {
        return;
    }
    const AudioClip* clip = clip_.Get();
    const double length = clip ? clip->length() : 0.0;
    // A clip that is not loaded has length 0, so seeking before its samples are read gives 0.
    time_ = std::clamp(static_cast<double>(seconds), 0.0, std::max(0.0, length));
    if (mainPlaying_ && system_ && slot_ >= 0) {
        MixCommand seek;
        seek.kind = MixCommand::Kind::SeekMain;
        seek.source = slot_;
        seek.position = time_;
        system_->Send(seek);
    }
}

void AudioSource::AdvanceClock(float seconds) {
    if (paused_) {
        return;
    }
    // The clocks count clip seconds, not real ones: at pitch 2 a frame of 0.5 s advances them by 1
    // s, and at pitch 0 they stand still, so the source goes on counting as playing.
    const double step = static_cast<double>(seconds) * pitch_;
    if (mainPlaying_) {
        time_ += step;
        if (time_ >= mainLength_) {
            if (loop_ && mainLength_ > 0.0) {
                // Keeps the overshoot, so a 2 s loop that reaches 2.25 s continues at 0.25 s, even
                // if one step spans several rounds. The length test above matters because fmod by
                // zero gives NaN.
                time_ = std::fmod(time_, mainLength_);
            } else {
                mainPlaying_ = false;
                time_ = 0.0;
            }
        }
    }
    for (int i = 0; i < oneShotCount_;) {
        oneShotRemaining_[i] -= step;
        if (oneShotRemaining_[i] <= 0.0) {
            // The last entry fills the gap, as order does not matter. The index stays put so that
            // the moved entry gets its step too: from {0.1, 0.5} with a step of 0.2, the 0.5 moves
            // to index 0 and becomes 0.3.
            oneShotRemaining_[i] = oneShotRemaining_[--oneShotCount_];
        } else {
            ++i;
        }
    }
}

}  // namespace engine
