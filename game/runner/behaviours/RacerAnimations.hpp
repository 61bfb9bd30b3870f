/*
 * Holds the hashed animator names shared by the race behaviours, so that one behaviour can
 * recognise a state another one led to.
 */
#pragma once

#include "engine/anim/Animator.hpp"

namespace splice::RacerAnimations {

// Triggers and states of the dummy's animator controller the race behaviours use.
inline constexpr int Running = engine::Animator::StringToHash("Running");
inline constexpr int InClimbing = engine::Animator::StringToHash("InClimbing");
inline constexpr int OutClimbing = engine::Animator::StringToHash("OutClimbing");
inline constexpr int InFly = engine::Animator::StringToHash("InFly");
inline constexpr int OutFly = engine::Animator::StringToHash("OutFly");
// The spelling is part of the hashed text; correcting it would give a different hash that no
// longer matches a trigger named this way.
inline constexpr int InSwiming = engine::Animator::StringToHash("InSwiming");
inline constexpr int OutSwiming = engine::Animator::StringToHash("OutSwiming");
inline constexpr int InTightRope = engine::Animator::StringToHash("InTightRope");
inline constexpr int OutTightRope = engine::Animator::StringToHash("OutTightRope");

inline constexpr int IdleState = engine::Animator::StringToHash("Idle");
// Equal to the Running trigger's value, since both hash the same text. Keep the two apart by use:
// triggers go to SetTrigger, states to calls such as CrossFadeState and IsPlayState.
inline constexpr int RunningState = engine::Animator::StringToHash("Running");
inline constexpr int FlyToRunState = engine::Animator::StringToHash("Fly To Run");
inline constexpr int ClimbingOutWallState = engine::Animator::StringToHash("Climbing Out Wall");

}  // namespace splice::RacerAnimations
