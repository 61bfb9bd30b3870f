/*
 * Opens an SDL output device and passes its buffer requests to a function pointer given by the
 * caller. That pointer and its user data are stored before the device is opened, because the audio
 * thread reads them through the static callback. Closing undoes only the steps that were taken, so
 * it also cleans up after a failed open.
 */
#include "engine/audio/AudioDevice.hpp"

#include <SDL.h>

#include <fmt/format.h>

namespace engine {

AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::Open(const std::string& deviceName, RenderFunction render, void* user,
                       std::string& error) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = fmt::format("the audio subsystem did not start: {0}", SDL_GetError());
        return false;
    }
    subsystemStarted_ = true;
    render_ = render;
    user_ = user;

    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &AudioDevice::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No allowed changes: SDL converts to whatever the hardware wants.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        deviceName.empty() ? nullptr : deviceName.c_str(), 0, &wanted, &obtained, 0);
    if (device == 0) {
        error = fmt::format("no audio output device could be opened: {0}", SDL_GetError());
        Close();
        return false;
    }
    device_ = device;
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    // SDL opens a device paused; this call starts the callbacks.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    // Tracked apart from the device, since the subsystem may have started when opening the device
    // failed. SDL counts subsystem starts, so each needs one matching quit.
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
}

void AudioDevice::Callback(void* self, std::uint8_t* stream, int length) {
    auto* device = static_cast<AudioDevice*>(self);
    // A stereo frame is two 4-byte floats, so 8192 bytes are 1024 frames.
    const int frames = length / static_cast<int>(2 * sizeof(float));
    device->render_(device->user_, reinterpret_cast<float*>(stream), frames);
}

void AudioDevice::SetPaused(bool paused) {
    if (device_ == 0 || paused == paused_) {
        return;
    }
    paused_ = paused;
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace engine
