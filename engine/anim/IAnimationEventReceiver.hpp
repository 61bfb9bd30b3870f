#pragma once

#include "engine/anim/AnimationEvent.hpp"

namespace engine {

class AnimationClip;

// Implemented by components that take animation events. Every component on the animator's
// game object that implements it receives every event, in time order, each call wrapped in
// SafeCall; like Unity's message-based events, disabled components receive them too.
// Dispatch on the function name:
//
//   void OnAnimationEvent(const AnimationEvent& e) override {
//       if (e.functionName == "Footstep") Footstep();
//   }
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine
