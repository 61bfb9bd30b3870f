/*
 * Carries mix commands from the main loop to whichever thread mixes, and keeps the table of
 * sources whose clocks advance with the frame. Send collects commands in pending_, Flush moves
 * them to inbox_, and Render swaps them into applying_, applies them and mixes. Without an open
 * device, Flush applies them straight to the core and OnFrameBegin skips its voices forward. A
 * source's index in sources_ is also its number in the mixer, so a freed slot is set to null and
 * reused, and the others never shift.
 */
#include "engine/audio/AudioSystem.hpp"

#include <atomic>
#include <memory>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {
namespace {

constexpr size_t kCommandCapacity = 1024;

// A game without an output device says so once, not once per world (content validation and
// scene loads build worlds of their own).
std::atomic<bool> g_toldNoDevice{false};

}  // namespace

namespace {
AudioSystemOptions& MutableDefaultOptions() {
    static AudioSystemOptions options;
    return options;
}
}  // namespace

void AudioSystem::SetDefaultOptions(const AudioSystemOptions& options) {
    MutableDefaultOptions() = options;
}

const AudioSystemOptions& AudioSystem::DefaultOptions() {
    return MutableDefaultOptions();
}

AudioSystem& AudioSystem::Of(World& world, const AudioSystemOptions& options) {
    if (AudioSystem* existing = world.GetSystem<AudioSystem>()) {
        return *existing;
    }
    return world.AddSystem(std::make_unique<AudioSystem>(world, options));
}

AudioSystem::AudioSystem(World& world, const AudioSystemOptions& options)
    : world_(world),
      mixer_([this](const MixCommand& command) { Send(command); }),
      core_(AudioDevice::kSampleRate) {
    // Room reserved up front lets the queues take 1024 commands without growing. Render swaps
    // inbox_ with applying_, so both need it.
    pending_.reserve(kCommandCapacity);
    inbox_.reserve(kCommandCapacity);
    applying_.reserve(kCommandCapacity);
    sources_.reserve(64);
    // What the mixer sends here waits in pending_ and reaches the core at the first Flush.
    mixer_.Resend();
    if (!options.openDevice) {
        return;
    }
    std::string error;
    if (device_.Open(options.deviceName, &AudioSystem::RenderFromDevice, this, error)) {
        Log::Info("Audio: playing through the '{0}' driver at {1} Hz", device_.driverName(),
                  AudioDevice::kSampleRate);
    } else if (!g_toldNoDevice.exchange(true)) {
        // exchange returns the earlier value, so the first failure in the process warns and later
        // ones are logged as information.
        Log::Warning("Audio: {0}; the game runs without sound", error);
    } else {
        Log::Info("Audio: {0}", error);
    }
}

AudioSystem::~AudioSystem() {
    device_.Close();  // no render call after this
    for (AudioSource* source : sources_) {
        if (source) {
            source->DetachFromSystem();
        }
    }
    if (listener_) {
        listener_->DetachFromSystem();
    }
}

void AudioSystem::ResetNoDeviceNotice() {
    g_toldNoDevice = false;
}

void AudioSystem::RenderFromDevice(void* self, float* out, int frames) {
    static_cast<AudioSystem*>(self)->Render(out, frames);
}

void AudioSystem::Render(float* out, int frames) {
    // Held for the whole block, so the device callback and RenderFrames cannot mix at once. The
    // inbox lock covers just the swap, which keeps Flush from waiting on mixing.
    std::lock_guard renderLock(renderMutex_);
    {
        std::lock_guard inboxLock(inboxMutex_);
        // applying_ was cleared by the previous render, so the swap leaves the inbox empty with
        // its capacity kept.
        applying_.swap(inbox_);
    }
    core_.Apply(applying_);
    applying_.clear();
    core_.Render(out, frames);
}

void AudioSystem::Flush() {
    if (pending_.empty()) {
        return;
    }
    if (!device_.isOpen()) {
        // No audio thread: apply at once so nothing piles up.
        std::lock_guard renderLock(renderMutex_);
        core_.Apply(pending_);
        pending_.clear();
        return;
    }
    {
        std::lock_guard inboxLock(inboxMutex_);
        inbox_.insert(inbox_.end(), pending_.begin(), pending_.end());
    }
    pending_.clear();
}

void AudioSystem::RenderFrames(float* out, int frames) {
    Flush();
    Render(out, frames);
}

int AudioSystem::ActiveVoiceCount() {
    std::lock_guard renderLock(renderMutex_);
    return core_.ActiveVoiceCount();
}

void AudioSystem::OnFrameBegin() {
    const float seconds = world_.time().unscaledDeltaTime();
    if (!device_.isOpen()) {
        // The fraction is carried over so rounding does not build up: at 48000 Hz a frame of 1/144
        // s is 333.33 mixer frames, of which 333 are skipped and 0.33 is kept.
        skippedFrames_ += static_cast<double>(seconds) * core_.sampleRate();
        const int frames = static_cast<int>(skippedFrames_);
        skippedFrames_ -= frames;
        std::lock_guard renderLock(renderMutex_);
        core_.Skip(frames);
    }
    for (AudioSource* source : sources_) {
        if (source) {
            source->AdvanceClock(seconds);
        }
    }
}

void AudioSystem::OnRender() {
    Flush();
}

int AudioSystem::AttachSource(AudioSource& source) {
    int slot = -1;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        sources_[slot] = &source;
    } else if (sources_.size() < static_cast<size_t>(SoftwareMixer::kMaxSources)) {
        slot = static_cast<int>(sources_.size());
        sources_.push_back(&source);
    } else if (!warnedSlots_) {
        warnedSlots_ = true;
        Log::Warning("Audio: more than {0} audio sources; '{1}' stays silent",
                     SoftwareMixer::kMaxSources,
                     source.gameObject() ? source.gameObject()->name() : std::string());
    }
    return slot;
}

void AudioSystem::DetachSource(int slot) {
    // The null check makes a second detach harmless; otherwise the slot would enter freeSlots_
    // twice and go to two sources.
    if (slot < 0 || slot >= static_cast<int>(sources_.size()) || !sources_[slot]) {
        return;
    }
    sources_[slot] = nullptr;
    freeSlots_.push_back(slot);
    // Queued before any command of the slot's next owner, so that owner does not inherit voices
    // still sounding.
    MixCommand stop;
    stop.kind = MixCommand::Kind::StopSource;
    stop.source = slot;
    Send(stop);
}

void AudioSystem::AttachListener(AudioListener& listener) {
    if (listener_ == &listener) {
        return;
    }
    // The first listener keeps its place. The refused one is not remembered, so it has to attach
    // again once the first has left.
    if (listener_) {
        if (!warnedListeners_) {
            warnedListeners_ = true;
            Log::Warning(
                "Audio: more than one audio listener is enabled; '{0}' is used and '{1}' is not",
                listener_->gameObject() ? listener_->gameObject()->name() : std::string(),
                listener.gameObject() ? listener.gameObject()->name() : std::string());
        }
        return;
    }
    listener_ = &listener;
}

void AudioSystem::DetachListener(AudioListener& listener) {
    // A refused listener may detach too, and that must not remove the one in use.
    if (listener_ == &listener) {
        listener_ = nullptr;
    }
}

}  // namespace engine
