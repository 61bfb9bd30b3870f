#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/MixCommand.hpp"
#include "engine/audio/SoftwareMixer.hpp"
#include "engine/core/FrameSystem.hpp"

namespace engine {

class World;
class AudioSource;
class AudioListener;

struct AudioSystemOptions {
    // False: no device at all; the mix is heard only through RenderFrames (tests, tools).
    bool openDevice = true;
    // The output device by name; empty for the default one.
    std::string deviceName;

    static AudioSystemOptions WithoutDevice() {
        AudioSystemOptions options;
        options.openDevice = false;
        return options;
    }
};

// The world's audio: the output device, the software mixer and the sources.
//
// Threads: everything here is called from the main loop except the device's render callback.
// The main loop queues MixCommands during the frame and hands them to the audio thread once,
// at the end of the frame, under a short lock; the audio thread applies them before mixing a
// block. Sources keep their own play state (isPlaying, time), advanced by the world's unscaled
// clock, so game logic never waits on the audio thread and runs the same with or without a
// device. Without a device the game runs silently; that is logged once.
class AudioSystem final : public FrameSystem {
public:
    // The world's audio system, created (and the device opened) on first use. `options` only
    // matter for that first call.
    static AudioSystem& Of(World& world, const AudioSystemOptions& options = DefaultOptions());
    // What worlds get when nobody asks for anything else (a headless app opens no device, and
    // nor do the scratch worlds that check content).
    static void SetDefaultOptions(const AudioSystemOptions& options);
    static const AudioSystemOptions& DefaultOptions();

    AudioSystem(World& world, const AudioSystemOptions& options);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The next world without a device warns again (the warning is given once per process).
    static void ResetNoDeviceNotice();

    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }
    bool hasDevice() const { return device_.isOpen(); }
    // Mutes the device while the app is in the background; sources keep their state.
    void SetDevicePaused(bool paused) { device_.SetPaused(paused); }
    bool devicePaused() const { return device_.paused(); }
    int sampleRate() const { return core_.sampleRate(); }

    // Hands the queued commands over and mixes `frames` frames of interleaved stereo into `out`
    // on the calling thread. For tests and tools; an open device keeps pulling its own blocks.
    // Without a device the mixer's voices follow the world's clock between renders.
    void RenderFrames(float* out, int frames);
    // Voices currently sounding in the mixer (after the last render).
    int ActiveVoiceCount();

    void OnFrameBegin() override;
    void OnRender() override;

    // For AudioSource and AudioListener.
    void Send(const MixCommand& command) { pending_.push_back(command); }
    // A mixer slot for the source, or -1 when every slot is taken.
    int AttachSource(AudioSource& source);
    void DetachSource(int slot);
    // The enabled listener, or null.
    AudioListener* listener() const { return listener_; }
    void AttachListener(AudioListener& listener);
    void DetachListener(AudioListener& listener);

private:
    static void RenderFromDevice(void* self, float* out, int frames);
    void Flush();
    void Render(float* out, int frames);

    World& world_;
    // Main loop only.
    std::vector<MixCommand> pending_;
    std::vector<AudioSource*> sources_;
    std::vector<int> freeSlots_;
    AudioListener* listener_ = nullptr;
    bool warnedListeners_ = false;
    bool warnedSlots_ = false;
    double skippedFrames_ = 0.0;  // without a device the mixer follows the clock
    AudioMixer mixer_;
    // Shared with the audio thread.
    std::mutex inboxMutex_;
    std::vector<MixCommand> inbox_;
    // Audio thread (or RenderFrames), under renderMutex_.
    std::mutex renderMutex_;
    std::vector<MixCommand> applying_;
    SoftwareMixer core_;
    AudioDevice device_;
};

}  // namespace engine
