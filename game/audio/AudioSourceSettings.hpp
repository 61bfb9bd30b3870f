#pragma once

#include "engine/assets/FieldVisitor.hpp"

namespace splice {

// How a sound set's clips are played. Only `volume` and `pitch` are applied; the rest describe
// positioned playback, which the mixer does not do.
struct AudioSourceSettings {
    enum class RolloffMode : int { Logarithmic = 0, Linear = 1, Custom = 2 };

    float volume = 1.0f;
    float pitch = 1.0f;
    bool isLocal = false;
    float minDistance = 1.0f;
    float maxDistance = 15.0f;
    float spread = 180.0f;
    RolloffMode mode = RolloffMode::Linear;

    void VisitFields(engine::FieldVisitor& v) {
        engine::Field(v, "volume", volume);
        engine::Field(v, "pitch", pitch);
        engine::Field(v, "isLocal", isLocal);
        engine::Field(v, "minDistance", minDistance);
        engine::Field(v, "maxDistance", maxDistance);
        engine::Field(v, "spread", spread);
        engine::Field(v, "mode", mode);
    }
};

}  // namespace splice
