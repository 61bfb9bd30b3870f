#pragma once

namespace engine {

// An engine service that takes part in the frame: input, physics, tweens, audio, rendering.
// The world calls the hooks in frame order:
//   OnFrameBegin (input) -> starts -> OnFixedStep (per physics step, after FixedUpdate ticks) ->
//   frame ticks -> routines -> OnAfterRoutines (tweens; then routines awaiting tweens) -> late
//   ticks -> OnRender -> destroys.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void OnFrameBegin() {}
    virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
    virtual void OnAfterRoutines() {}
    virtual void OnRender() {}
};

}  // namespace engine
