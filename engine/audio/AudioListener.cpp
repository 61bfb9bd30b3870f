/*
 * Registers a listener with its world's audio system on enable and removes it on disable or
 * destruction; the system decides which listener is current.
 */
#include "engine/audio/AudioListener.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/World.hpp"

namespace engine {

AudioListener::AudioListener() {
    receivesTicks_ = false;
}

AudioListener::~AudioListener() {
    // Null when the listener was never attached or the system went away first.
    if (system_) {
        system_->DetachListener(*this);
    }
}

bool AudioListener::isCurrent() const {
    return system_ && system_->listener() == this;
}

void AudioListener::OnEnable() {
    if (World* owner = world()) {
        system_ = &AudioSystem::Of(*owner);
        system_->AttachListener(*this);
    }
}

void AudioListener::OnDisable() {
    if (system_) {
        system_->DetachListener(*this);
    }
}

}  // namespace engine
