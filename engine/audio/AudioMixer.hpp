#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/MixCommand.hpp"

namespace engine {

// A bus of the mixer. Every group but the master sends into a parent; its volume (decibels)
// is an exposed parameter.
struct AudioMixerGroup {
    std::string name;
    int parent = -1;
    std::string volumeParameter;
    float volumeDecibels = 0.0f;
};

// The main loop's view of the mixer: its groups and exposed parameters, set and read by name.
// Values are kept here (so reads are immediate and deterministic) and forwarded to the audio
// thread as commands.
//
// Groups: "Master", and below it "Music" and "Game" (sound effects).
// Exposed parameters: "MasterVolume", "MusicVolume", "GameVolume" (decibels, -80 is silent,
// up to +20) and "LowPassCutoff" (hertz, the low-pass filter on the whole mix; 22000 and above
// leaves the mix unfiltered).
class AudioMixer {
public:
    using CommandSink = std::function<void(const MixCommand&)>;

    static constexpr int kMaster = 0;
    static constexpr const char* kCutoffParameter = "LowPassCutoff";

    explicit AudioMixer(CommandSink sink);

    // False (and a warning) for an unknown name or a value that is not a number.
    bool SetFloat(std::string_view name, float value);
    // False for an unknown name; `value` is left alone then.
    bool GetFloat(std::string_view name, float& value) const;
    bool HasParameter(std::string_view name) const;

    const std::vector<AudioMixerGroup>& groups() const { return groups_; }
    // The index of the group with this name, or -1. An empty name is the master group.
    int FindGroup(std::string_view name) const;

    // Sends the whole state again (after the audio side was reset).
    void Resend() const;

private:
    void SendGroupGains() const;

    CommandSink sink_;
    std::vector<AudioMixerGroup> groups_;
    float cutoff_;
};

}  // namespace engine
