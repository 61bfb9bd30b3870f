#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The platform's audio output: an SDL device at 48 kHz, stereo, 32-bit float. SDL calls the
// render function from its own audio thread whenever the device needs samples.
class AudioDevice {
public:
    using RenderFunction = void (*)(void* user, float* interleavedStereo, int frames);

    static constexpr int kSampleRate = 48000;
    static constexpr int kBufferFrames = 1024;

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default output (or the one named) and starts it. On failure returns false with
    // `error` saying why; the caller goes on without sound.
    bool Open(const std::string& deviceName, RenderFunction render, void* user, std::string& error);
    // Stops the audio thread; no render call runs after this returns.
    void Close();

    bool isOpen() const { return device_ != 0; }
    // Silences the output and stops render calls (the app is in the background), or starts
    // them again. Nothing happens without an open device.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    const std::string& driverName() const { return driver_; }

private:
    static void Callback(void* self, std::uint8_t* stream, int length);

    std::uint32_t device_ = 0;
    bool subsystemStarted_ = false;
    bool paused_ = false;
    RenderFunction render_ = nullptr;
    void* user_ = nullptr;
    std::string driver_;
};

}  // namespace engine
