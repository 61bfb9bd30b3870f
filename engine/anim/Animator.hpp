#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/AnimatorGraph.hpp"
#include "engine/anim/AnimatorHash.hpp"
#include "engine/anim/AnimatorStateInfo.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class IAnimationEventReceiver;
class IBlendShapeTarget;

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

// Plays an AnimatorController on the bones below its game object, the way Unity's Animator
// does.
//
// When it runs: if the world has an AnimatorSystem, every enabled animator is evaluated in
// that system's step after routines (Unity's order: Update, routines, animation, LateUpdate);
// without one, the animator evaluates itself in its own Update. Each evaluation advances by
// the frame's scaled delta (unscaled with UpdateMode UnscaledTime) times `speed`.
//
// One evaluation, per layer: advance the playing state (and the transition's target), queue
// the events passed, finish a transition that has run its length, then take at most one new
// transition (Any State transitions first, then the current state's, in authored order). The
// pose is then sampled, blended and written as local positions, rotations and scales; last,
// the queued events go to the IAnimationEventReceivers on this game object, in time order.
//
// Bindings: every bone a clip of the controller names is looked up once, at the first
// evaluation after the controller is set (or Rebind()): a track path without '/' is a name
// searched depth first below this object, a path with '/' is followed child by child, and ""
// is this object. A bone not found is reported once and skipped. Bones animated anywhere in
// the controller are written every frame; a state that does not animate one writes the pose
// it had when bound (Unity's "write defaults"). Layers above the base override only the
// bones their playing clips animate, blended by the layer weight (no masks, no additive).
//
// Differences from Unity worth knowing: Play and CrossFade take effect at once (the state
// info reports the new state immediately); a transition interrupted by an Any State
// transition continues from the interrupted transition's target rather than a frozen pose;
// exit-time transitions are tried only in the frame that passes the exit time.
//
// With applyRootMotion, the tracks on this object itself ("" path) move it by the change in
// their pose each frame, taken in its own frame (as its local rotation sees it), instead of
// setting the pose; loops carry the motion on.
class Animator : public Component {
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    static constexpr int StringToHash(std::string_view name) { return AnimatorNameHash(name); }

    Animator() = default;
    ~Animator() override;

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The controller; setting another one resets parameters and states and rebinds bones.
    AnimatorController* runtimeAnimatorController() const { return controller_.Get(); }
    void SetController(AnimatorController* controller);

    // Playback speed of the whole animator; 0 pauses it.
    float speed() const { return speed_; }
    void SetSpeed(float speed);
    bool applyRootMotion() const { return applyRootMotion_; }
    void SetApplyRootMotion(bool apply) { applyRootMotion_ = apply; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    // Unless set, disabling the animator (or its object) resets parameters and states.
    bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepAnimatorStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // Parameters, by name or by StringToHash(name). Unknown names and wrong types are
    // reported once per name and otherwise ignored (getters then return 0 / false).
    void SetBool(int id, bool value);
    void SetFloat(int id, float value);
    void SetInteger(int id, int value);
    // Moves the float toward `value` by a critically damped spring (Mathf::SmoothDamp) with
    // smoothing time `dampTime`; call it every frame with the frame's delta.
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    void SetTrigger(int id);
    void ResetTrigger(int id);
    // Whether the controller has a parameter of that name hash (no warning when not).
    bool HasParameter(int id) const;
    bool GetBool(int id) const;
    float GetFloat(int id) const;
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
        SetFloat(StringToHash(name), value, dampTime, deltaTime);
    }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int parameterCount() const;

    // Jumps to a state (short name or full path hash). `layer` -1 means the first layer that
    // has it. With kKeepTime, a state that is already playing goes on undisturbed; otherwise
    // it starts at the normalised time given.
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime) {
        Play(StringToHash(state), layer, normalizedTime);
    }
    void PlayInFixedTime(int stateHash, int layer = -1, float fixedTime = kKeepTime);
    // Blends from the current state to `stateHash` over a fraction of the current state's
    // length (CrossFade) or over seconds (CrossFadeInFixedTime). Always starts a new
    // transition, even to the playing state. The offset is where the target starts (kKeepTime
    // means 0).
    void CrossFade(int stateHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    void CrossFade(std::string_view state, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime) {
        CrossFade(StringToHash(state), normalizedTransitionDuration, layer, normalizedTimeOffset);
    }
    void CrossFadeInFixedTime(int stateHash, float transitionSeconds, int layer = -1,
                              float fixedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(std::string_view state, float transitionSeconds, int layer = -1,
                              float fixedTimeOffset = 0.0f) {
        CrossFadeInFixedTime(StringToHash(state), transitionSeconds, layer, fixedTimeOffset);
    }

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The transition's target while one is under way, else all zero.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateHash) const;

    int layerCount() const;
    // "" / -1 for a layer that does not exist.
    std::string_view GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int layer) const;
    // Ignored for the base layer, which always has weight 1.
    void SetLayerWeight(int layer, float weight);

    // Looks the bones up again at the next evaluation (after the hierarchy changed).
    void Rebind() { bound_ = false; }
    // Advances by `deltaSeconds` of animator time (before `speed`) and applies the pose and
    // events now, like Unity's Animator.Update(dt). 0 only re-applies the pose.
    void Evaluate(float deltaSeconds);

private:
    struct Playback {
        int state = -1;
        double time = 0.0;          // clip seconds since the state began, loops unwrapped
        double previousTime = 0.0;  // before the last advance
        bool fresh = true;          // the next advance also fires events at its start time
    };
    struct LayerRuntime {
        Playback current;
        Playback next;
        bool inTransition = false;
        bool transitionFromAnyState = false;
        double transitionElapsed = 0.0;
        double transitionDuration = 0.0;
        float weight = 1.0f;
    };
    struct ParameterValue {
        float f = 0.0f;
        float velocity = 0.0f;  // of the damped SetFloat
        int i = 0;
        bool b = false;
    };
    struct BoundBone {
        Ref<Transform> transform;
        BonePose defaults;
    };
    struct BoundShape {
        Ref<IBlendShapeTarget> target;
        int index = -1;
        float defaultWeight = 0.0f;
    };
    // Per state of every layer: which bound bone (or shape) each track (or curve) drives.
    struct StateBinding {
        std::vector<int> trackBones;
        std::vector<int> curveShapes;
        int rootTrack = -1;  // the track on this object, for root motion
    };
    struct Pose {
        std::vector<BonePose> bones;
        std::vector<std::uint8_t> boneMask;
        std::vector<float> shapes;
        std::vector<std::uint8_t> shapeMask;
        void Resize(size_t boneCount, size_t shapeCount);
    };
    struct PendingEvent {
        Ref<AnimationClip> clip;
        size_t index = 0;
    };

    // The graph of the current controller, rebuilt (with a state reset) when it changed.
    const AnimatorGraph* EnsureGraph() const;
    void ResetState() const;
    void BindBones();
    Transform* FindBone(const std::string& path) const;

    int FindParameter(int id, const char* operation) const;
    ParameterValue* ParameterForWrite(int id, AnimatorControllerParameterType type,
                                      const char* operation);
    const ParameterValue* ParameterForRead(int id, AnimatorControllerParameterType type,
                                           const char* operation) const;
    // True the first time for `key` (a name hash, mixed with a kind of complaint).
    bool FirstWarning(int key) const;
    void Warn(const std::string& message) const;
    bool FindLayerAndState(int stateHash, int& layer, int& state, const char* operation);

    const AnimationClip* ClipOf(int layer, int state) const;
    double ClipLength(int layer, int state) const;
    float SpeedMultiplier(int layer, int state) const;
    double StateSpeed(int layer, int state) const;
    double SecondsPerPass(int layer, int state) const;
    AnimatorStateInfo MakeInfo(int layer, const Playback& playback) const;

    void AdvanceLayer(int layer, double deltaSeconds);
    void CollectEvents(int layer, Playback& playback);
    void CheckTransitions(int layer);
    bool TransitionReady(int layer, const AnimatorGraph::Transition& transition) const;
    void StartTransition(int layer, int destination, double durationSeconds, double startTime,
                         bool fromAnyState);

    void SampleLayer(int layer, Pose& out);
    void SamplePlayback(int layer, const Playback& playback, Pose& out);
    void ApplyPose();
    void ApplyRootMotion();
    bool RootDelta(int layer, const Playback& playback, glm::vec3& position,
                   glm::quat& rotation) const;
    void DispatchEvents();

    // Authored fields.
    Ref<AnimatorController> controller_;
    float speed_ = 1.0f;
    bool applyRootMotion_ = false;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;

    // Runtime; mutable so that queries before the first frame can set the graph up.
    mutable std::shared_ptr<const AnimatorGraph> graph_;
    mutable const AnimatorController* graphOwner_ = nullptr;
    mutable std::vector<ParameterValue> parameters_;
    mutable std::vector<LayerRuntime> layers_;
    mutable std::vector<int> warned_;
    mutable bool warnedNoController_ = false;
    bool resetOnEnable_ = false;

    mutable bool bound_ = false;
    std::vector<BoundBone> bones_;
    std::vector<BoundShape> shapes_;
    std::vector<StateBinding> stateBindings_;
    std::vector<size_t> layerBindingOffset_;
    int rootBone_ = -1;
    Pose pose_;
    Pose layerPose_;
    Pose scratchPose_;

    std::vector<PendingEvent> pendingEvents_;
    std::vector<Ref<IAnimationEventReceiver>> receivers_;
    std::vector<IAnimationEventReceiver*> receiverScratch_;
    bool dispatching_ = false;
    bool warnedNoReceiver_ = false;
};

}  // namespace engine
