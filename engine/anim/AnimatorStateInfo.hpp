#pragma once

#include <string_view>

#include "engine/anim/AnimatorHash.hpp"

namespace engine {

// A layer's current (or next) state as Animator reports it. All zero when there is none.
struct AnimatorStateInfo {
    int shortNameHash = 0;  // hash of "Idle"
    int fullPathHash = 0;   // hash of "Base Layer.Idle"
    int tagHash = 0;
    // Loops completed plus progress through the current one: 2.25 is a quarter into the third
    // pass. Non-looping states keep counting past 1 while they hold their last pose.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one pass at the state's speed
    float speed = 0.0f;   // the state's speed
    float speedMultiplier = 1.0f;
    bool loop = false;

    bool IsName(std::string_view name) const {
        const int hash = AnimatorNameHash(name);
        return hash == shortNameHash || hash == fullPathHash;
    }
    bool IsTag(std::string_view tag) const { return AnimatorNameHash(tag) == tagHash; }
};

// The transition under way on a layer. All zero when there is none.
struct AnimatorTransitionInfo {
    float normalizedTime = 0.0f;  // 0 at the start, 1 at the end
    float duration = 0.0f;        // seconds
    bool anyState = false;
};

}  // namespace engine
