#pragma once

#include "engine/core/Component.hpp"

namespace engine {

class AudioSystem;

// The point the world is heard from. One may be enabled at a time; a second one is ignored
// with a warning. Sounds are not positioned yet, so the mix does not depend on where it is.
class AudioListener : public Component {
public:
    AudioListener();
    ~AudioListener() override;

    // This listener is the one the world hears through.
    bool isCurrent() const;

    // The audio system is going away.
    void DetachFromSystem() { system_ = nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioSystem* system_ = nullptr;
};

}  // namespace engine
