#pragma once

#include <vector>

#include "engine/assets/DataAsset.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"
#include "game/audio/AudioSourceSettings.hpp"

namespace splice {

// Clips of one sound cue and how to play them. Each play draws a clip other than the last one.
class SoundSet : public engine::DataAsset {
public:
    SoundSet();

    void VisitFields(engine::FieldVisitor& v) override;

    // The clip to play next. With one clip, that clip. Otherwise a uniform draw among the
    // clips other than `lastClip` (on first use the list's last clip is not drawn), recorded
    // as `lastClip`. Draws from the current world's random; null with no clips.
    engine::AudioClip* GetClip();
    engine::AudioClip* GetClip(engine::Random& random);

    std::vector<engine::Ref<engine::AudioClip>> clipList;
    engine::Ref<engine::AudioClip> lastClip;
    AudioSourceSettings sourceData;
};

}  // namespace splice
