/*
 * Holds animation state machines as plain, editable data, with names, condition modes and
 * parameter types kept as text, the same form that content uses. Adding a layer, state or
 * transition returns a reference into the owning vector, so calls can be chained, but the
 * reference may dangle once that vector grows. Destinations, parameter names and duplicates are
 * not checked here; that happens when Graph() turns the data into an AnimatorGraph, logs its
 * problems and caches it. Later edits are seen only after Invalidate() or VisitFields has dropped
 * that cache.
 */
#include "engine/anim/AnimatorController.hpp"

#include "engine/anim/AnimatorGraph.hpp"
#include "engine/core/Log.hpp"

namespace engine {

// The mode is stored as its text and parsed back by the graph build, so code and content go
// through the same checks. Returns the transition, not the new condition, so that more conditions
// can be chained.
AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode,
                                                               float threshold,
                                                               std::string_view parameter) {
    conditions.push_back({std::string(ToString(mode)), std::string(parameter), threshold});
    return *this;
}

// The destination may name a state that is added later, since it is looked up only when the graph
// is built.
AnimatorStateTransition& AnimatorState::AddTransition(std::string_view destination) {
    transitions.push_back({});
    transitions.back().destination = std::string(destination);
    return transitions.back();
}

AnimatorState& AnimatorControllerLayer::AddState(std::string_view stateName,
                                                 AnimationClip* motion) {
    states.push_back({});
    states.back().name = std::string(stateName);
    states.back().motion = motion;
    return states.back();
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(
    std::string_view destination) {
    anyStateTransitions.push_back({});
    anyStateTransitions.back().destination = std::string(destination);
    return anyStateTransitions.back();
}

AnimatorStateTransition& AnimatorControllerLayer::AddTransition(std::string_view from,
                                                                std::string_view destination) {
    for (AnimatorState& state : states) {
        if (state.name == from) {
            return state.AddTransition(destination);
        }
    }
    // A programming error in a tool; keep going with a state that reports the mistake.
    Log::Error("AnimatorControllerLayer '{0}': AddTransition from unknown state '{1}'", name, from);
    // AddState may move the layer's states in memory, so references to them taken earlier must not
    // be used after this fallback. The state it adds has no motion.
    return AddState(from).AddTransition(destination);
}

std::unique_ptr<AnimatorController> AnimatorController::Create(std::string name) {
    auto controller = std::make_unique<AnimatorController>();
    controller->SetName(std::move(name));
    return controller;
}

void AnimatorController::VisitFields(FieldVisitor& v) {
    Field(v, "parameters", parameters);
    Field(v, "layers", layers);
    // The visitor gets the fields by mutable reference and may have changed them, so the next
    // Graph() call must rebuild. A holder of the old shared graph keeps that one alive.
    graph_.reset();
}

void AnimatorController::AddParameter(std::string_view parameterName,
                                      AnimatorControllerParameterType type) {
    parameters.push_back({});
    parameters.back().name = std::string(parameterName);
    parameters.back().type = std::string(ToString(type));
}

// The match is case-sensitive. The pointer goes into `parameters`, so adding another parameter may
// invalidate it.
AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view parameterName) {
    for (AnimatorControllerParameter& parameter : parameters) {
        if (parameter.name == parameterName) {
            return &parameter;
        }
    }
    return nullptr;
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string_view layerName) {
    layers.push_back({});
    layers.back().name = std::string(layerName);
    return layers.back();
}

std::shared_ptr<const AnimatorGraph> AnimatorController::Graph() const {
    if (!graph_) {
        graph_ = AnimatorGraph::Build(*this);
        // Logging sits inside the build branch, so each problem is logged once per build and not
        // on every call.
        for (const std::string& problem : graph_->problems) {
            Log::Error("{0}", problem);
        }
    }
    return graph_;
}

// Builds the graph if needed. The reference points into the cached graph, so do not keep it across
// Invalidate() or VisitFields.
const std::vector<std::string>& AnimatorController::problems() const {
    return Graph()->problems;
}

// These spellings are also what the graph build compares content against, so changing one changes
// which content is accepted.
std::string_view ToString(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float:
            return "Float";
        case AnimatorControllerParameterType::Int:
            return "Int";
        case AnimatorControllerParameterType::Bool:
            return "Bool";
        case AnimatorControllerParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

std::string_view ToString(AnimatorConditionMode mode) {
    switch (mode) {
        case AnimatorConditionMode::If:
            return "If";
        case AnimatorConditionMode::IfNot:
            return "IfNot";
        case AnimatorConditionMode::Greater:
            return "Greater";
        case AnimatorConditionMode::Less:
            return "Less";
        case AnimatorConditionMode::Equals:
            return "Equals";
        case AnimatorConditionMode::NotEqual:
            return "NotEqual";
    }
    return "?";
}

}  // namespace engine
