#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"

namespace engine {

class AnimatorGraph;

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// In content "type" is "Float", "Int", "Bool" or "Trigger" (any case).
struct AnimatorControllerParameter {
    std::string name;
    std::string type = "Float";
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
    void VisitFields(FieldVisitor& v) {
        Field(v, "name", name);
        Field(v, "type", type);
        Field(v, "defaultFloat", defaultFloat);
        Field(v, "defaultInt", defaultInt);
        Field(v, "defaultBool", defaultBool);
    }
};

// "mode": "If" / "IfNot" (bools, triggers), "Greater" / "Less" (floats, ints),
// "Equals" / "NotEqual" (ints). Ints compare against the threshold as a whole number.
struct AnimatorCondition {
    std::string mode = "If";
    std::string parameter;
    float threshold = 0.0f;
    void VisitFields(FieldVisitor& v) {
        Field(v, "mode", mode);
        Field(v, "parameter", parameter);
        Field(v, "threshold", threshold);
    }
};

// A transition to the state named `destination`. It fires when all conditions hold and, with
// `hasExitTime`, at the moment the source passes `exitTime` (normalised; below 1 it is tried
// on every loop). `duration` is in seconds with `fixedDuration`, else a fraction of the source
// state's length. `offset` is the normalised time the destination starts at.
// `canTransitionToSelf` only matters for Any State transitions.
struct AnimatorStateTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.75f;
    float duration = 0.25f;
    bool fixedDuration = false;
    float offset = 0.0f;
    bool canTransitionToSelf = true;

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold,
                                          std::string_view parameter);

    void VisitFields(FieldVisitor& v) {
        Field(v, "destination", destination);
        Field(v, "conditions", conditions);
        Field(v, "hasExitTime", hasExitTime);
        Field(v, "exitTime", exitTime);
        Field(v, "duration", duration);
        Field(v, "fixedDuration", fixedDuration);
        Field(v, "offset", offset);
        Field(v, "canTransitionToSelf", canTransitionToSelf);
    }
};

// A state plays one clip (or nothing) at `speed`, times the float parameter
// `speedParameter` when one is named.
struct AnimatorState {
    std::string name;
    Ref<AnimationClip> motion;
    float speed = 1.0f;
    std::string speedParameter;
    std::string tag;
    std::vector<AnimatorStateTransition> transitions;

    // The reference is valid until the next transition is added to this state.
    AnimatorStateTransition& AddTransition(std::string_view destination);

    void VisitFields(FieldVisitor& v) {
        Field(v, "name", name);
        Field(v, "motion", motion);
        Field(v, "speed", speed);
        Field(v, "speedParameter", speedParameter);
        Field(v, "tag", tag);
        Field(v, "transitions", transitions);
    }
};

// A state machine. The first layer is the base layer (always weight 1); a later layer
// overrides the bones its playing clips animate, blended by its weight.
// `defaultState` empty means the first state.
struct AnimatorControllerLayer {
    std::string name;
    std::string defaultState;
    float defaultWeight = 1.0f;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;

    // References are valid until the next state or transition is added to this layer.
    AnimatorState& AddState(std::string_view name, AnimationClip* motion = nullptr);
    AnimatorStateTransition& AddAnyStateTransition(std::string_view destination);
    // The transition from the named state, which must exist already.
    AnimatorStateTransition& AddTransition(std::string_view from, std::string_view destination);

    void VisitFields(FieldVisitor& v) {
        Field(v, "name", name);
        Field(v, "defaultState", defaultState);
        Field(v, "defaultWeight", defaultWeight);
        Field(v, "states", states);
        Field(v, "anyStateTransitions", anyStateTransitions);
    }
};

// Parameters and layers of state machines that an Animator plays.
//
// Content: {"type": "AnimatorController", "name": "Dummy", "fields": {
//   "parameters": [{"name": "Running", "type": "Trigger"}, {"name": "Speed", "type": "Float"}],
//   "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
//     {"name": "Idle", "motion": "IdleClip", "transitions": [{"destination": "Run",
//       "conditions": [{"mode": "If", "parameter": "Running"}], "duration": 0.1}]},
//     {"name": "Run", "motion": "RunClip", "speedParameter": "Speed"}],
//     "anyStateTransitions": []}]}}
//
// Code (the same model): AddParameter, AddLayer, then the layer's AddState / AddTransition /
// AddAnyStateTransition and the transition's AddCondition, as in Unity's editor API.
//
// Mistakes (an unknown state or parameter, a condition that does not suit its parameter) are
// reported once, when the controller is first played, and the faulty item is left out.
// Edits after the first play take effect after Invalidate().
class AnimatorController : public DataAsset {
public:
    AnimatorController() = default;
    static std::unique_ptr<AnimatorController> Create(std::string name);

    void VisitFields(FieldVisitor& v) override;

    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    void AddParameter(std::string_view name, AnimatorControllerParameterType type);
    AnimatorControllerParameter* FindParameter(std::string_view name);
    // The reference is valid until the next layer is added.
    AnimatorControllerLayer& AddLayer(std::string_view name);

    // The checked, hashed form the animators play (built on first use).
    std::shared_ptr<const AnimatorGraph> Graph() const;
    // What the last build found wrong (empty when all is well).
    const std::vector<std::string>& problems() const;
    void Invalidate() { graph_.reset(); }

private:
    mutable std::shared_ptr<const AnimatorGraph> graph_;
};

std::string_view ToString(AnimatorControllerParameterType type);
std::string_view ToString(AnimatorConditionMode mode);

}  // namespace engine
