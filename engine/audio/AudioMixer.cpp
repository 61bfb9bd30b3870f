/*
 * Keeps group volumes and the filter cutoff by name and turns accepted changes into commands for
 * the sink. A volume is stored in decibels, and then the gains of all groups are sent again,
 * because a group's gain also depends on the groups above it. Reads are answered from the stored
 * values without involving the sink.
 */
#include "engine/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/Decibels.hpp"
#include "engine/audio/LowPassFilter.hpp"
#include "engine/audio/SoftwareMixer.hpp"
#include "engine/core/Log.hpp"

namespace engine {

AudioMixer::AudioMixer(CommandSink sink)
    : sink_(std::move(sink)), cutoff_(LowPassFilter::kOpenCutoff) {
    // Parents are indices into this list, so the master must stay first to match kMaster. The same
    // index identifies the group in the commands sent, so reordering the entries changes which
    // group a command addresses.
    groups_.push_back({"Master", -1, "MasterVolume", 0.0f});
    groups_.push_back({"Music", kMaster, "MusicVolume", 0.0f});
    groups_.push_back({"Game", kMaster, "GameVolume", 0.0f});
    static_assert(SoftwareMixer::kMaxGroups >= 3);
}

bool AudioMixer::HasParameter(std::string_view name) const {
    if (name == kCutoffParameter) {
        return true;
    }
    return std::any_of(groups_.begin(), groups_.end(),
                       [&](const AudioMixerGroup& group) { return group.volumeParameter == name; });
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    if (!HasParameter(name)) {
        Log::Warning("AudioMixer: there is no exposed parameter '{0}'", name);
        return false;
    }
    // Checked before clamping, because std::clamp would let NaN through and it would then be
    // stored and sent.
    if (!std::isfinite(value)) {
        Log::Warning("AudioMixer: '{0}' cannot be set to {1}", name, value);
        return false;
    }
    if (name == kCutoffParameter) {
        cutoff_ = std::clamp(value, LowPassFilter::kMinCutoff, LowPassFilter::kOpenCutoff);
        MixCommand command;
        command.kind = MixCommand::Kind::SetCutoff;
        command.value = cutoff_;
        sink_(command);
        return true;
    }
    for (AudioMixerGroup& group : groups_) {
        if (group.volumeParameter == name) {
            group.volumeDecibels = std::clamp(value, kSilentDecibels, kMaxDecibels);
        }
    }
    SendGroupGains();
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    if (name == kCutoffParameter) {
        value = cutoff_;
        return true;
    }
    for (const AudioMixerGroup& group : groups_) {
        if (group.volumeParameter == name) {
            value = group.volumeDecibels;
            return true;
        }
    }
    return false;
}

int AudioMixer::FindGroup(std::string_view name) const {
    if (name.empty()) {
        return kMaster;
    }
    for (size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void AudioMixer::SendGroupGains() const {
    for (size_t i = 0; i < groups_.size(); ++i) {
        float gain = 1.0f;
        // Walks from the group up to the master, whose parent of -1 ends the loop. With gains of
        // 0.5 for both Master and Music, Master is sent 0.5 and Music 0.25, so the receiver gets
        // the finished product and need not know the hierarchy.
        for (int g = static_cast<int>(i); g >= 0; g = groups_[g].parent) {
            gain *= DecibelsToGain(groups_[g].volumeDecibels);
        }
        MixCommand command;
        command.kind = MixCommand::Kind::SetGroupGain;
        command.group = static_cast<int>(i);
        command.value = gain;
        sink_(command);
    }
}

void AudioMixer::Resend() const {
    SendGroupGains();
    MixCommand command;
    command.kind = MixCommand::Kind::SetCutoff;
    command.value = cutoff_;
    sink_(command);
}

}  // namespace engine
