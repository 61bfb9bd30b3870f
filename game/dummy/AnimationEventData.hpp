#pragma once

#include "engine/assets/DataAsset.hpp"

namespace splice {

class Dummy;

// The payload of an animation event authored on a dummy's or a morph's animation: played on
// the dummy that runs the animation. Kinds: hit impacts and hit feedbacks of the fight.
class AnimationEventData : public engine::DataAsset {
public:
    virtual void OnPlay(Dummy* dummy) = 0;
};

}  // namespace splice
