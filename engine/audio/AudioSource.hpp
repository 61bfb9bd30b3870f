#pragma once

#include <array>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class AudioSystem;

// Plays clips into a group of the world's mixer: one main clip (Play, Stop, Pause, loop, time)
// and any number of overlapping one-shots (PlayOneShot). Volume and pitch apply to both; pitch
// resamples (2 plays an octave up in half the time). Sounds are not positioned: the mix is
// the same wherever the listener is.
//
// Content fields: "clip" (an AudioClip's name), "output" (a mixer group: "Master", "Music",
// "Game"; empty is the master), "volume" (0..1), "pitch" (0..3), "loop", "playOnAwake".
class AudioSource : public Component {
public:
    static constexpr int kMaxOneShots = 16;

    AudioSource();
    ~AudioSource() override;

    void VisitFields(FieldVisitor& visitor) override;

    AudioClip* clip() const { return clip_.Get(); }
    // Changing the clip stops the main clip.
    void SetClip(AudioClip* clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    const std::string& output() const { return output_; }
    // An unknown group name logs a warning and plays into the master group.
    void SetOutput(std::string group);
    bool playOnAwake = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever is already playing; the source's volume and pitch apply
    // and `volumeScale` on top.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

    // Playing the main clip or a one-shot, and not paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the main clip.
    float time() const { return static_cast<float>(time_); }
    void SetTime(float seconds);
    int playingOneShots() const { return oneShotCount_; }

    // Called by the audio system each frame with the unscaled frame time.
    void AdvanceClock(float seconds);
    // The audio system is going away.
    void DetachFromSystem();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool EnsureAttached();
    void Detach();
    void SendState();
    void ResolveGroup();
    bool CanPlay(const char* operation) const;

    Ref<AudioClip> clip_;
    std::string output_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;

    AudioSystem* system_ = nullptr;
    int slot_ = -1;
    int group_ = 0;
    bool mainPlaying_ = false;
    bool paused_ = false;
    double time_ = 0.0;
    double mainLength_ = 0.0;
    std::array<double, kMaxOneShots> oneShotRemaining_{};
    int oneShotCount_ = 0;
};

}  // namespace engine
