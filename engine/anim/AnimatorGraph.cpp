/*
 * Compiles an AnimatorController into the AnimatorGraph that playback reads, replacing names with
 * hashes and vector indices. Build runs a GraphBuilder, which takes the parameters first, then
 * each layer's states, then that layer's transitions, because each step looks up indices made by
 * the one before. A faulty item does not stop the build: it is left out or given a fallback value,
 * and in most cases a line in `problems` says so. Lookups return -1 for "not found", and the
 * builder must turn that into a problem or a deliberate "none" before the index is used.
 */
#include "engine/anim/AnimatorGraph.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/anim/AnimatorHash.hpp"

namespace engine {

namespace {

// The size check comes first because std::equal reads as many characters from b as a has. The
// casts are needed because std::tolower is undefined for negative char values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Compares against ToString so that the spellings live in one place. On failure `out` is left as
// it was.
bool ParseType(std::string_view text, AnimatorControllerParameterType& out) {
    for (auto type :
         {AnimatorControllerParameterType::Float, AnimatorControllerParameterType::Int,
          AnimatorControllerParameterType::Bool, AnimatorControllerParameterType::Trigger}) {
        if (SameIgnoringCase(text, ToString(type))) {
            out = type;
            return true;
        }
    }
    // "Integer" is accepted as a second spelling of Int; ToString never produces it.
    if (SameIgnoringCase(text, "Integer")) {
        out = AnimatorControllerParameterType::Int;
        return true;
    }
    return false;
}

bool ParseMode(std::string_view text, AnimatorConditionMode& out) {
    using M = AnimatorConditionMode;
    for (auto mode : {M::If, M::IfNot, M::Greater, M::Less, M::Equals, M::NotEqual}) {
        if (SameIgnoringCase(text, ToString(mode))) {
            out = mode;
            return true;
        }
    }
    return false;
}

// Playback relies on this table: it reads the bool value for If and IfNot and the int value for
// Equals and NotEqual without checking the type again. A new pairing here needs matching code in
// Animator::TransitionReady.
bool ModeSuits(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
    using M = AnimatorConditionMode;
    using T = AnimatorControllerParameterType;
    switch (type) {
        case T::Bool:
            return mode == M::If || mode == M::IfNot;
        case T::Trigger:
            return mode == M::If;
        case T::Float:
            return mode == M::Greater || mode == M::Less;
        case T::Int:
            return mode == M::Greater || mode == M::Less || mode == M::Equals ||
                   mode == M::NotEqual;
    }
    return false;
}

// Only reports; the caller chooses between a fallback value and dropping the item.
bool FiniteOrReport(float value, const std::string& where, const char* what,
                    std::vector<std::string>& problems) {
    if (std::isfinite(value)) {
        return true;
    }
    problems.push_back(fmt::format("{0}: {1} is not a finite number", where, what));
    return false;
}

// Keeps references to both the controller and the graph, so it must not outlive them. Build uses
// it as a temporary for a single Run().
class GraphBuilder {
public:
    GraphBuilder(const AnimatorController& controller, AnimatorGraph& graph)
        : controller_(controller), graph_(graph) {}

    // Parameters must be complete before any layer is added, since speed parameters and conditions
    // are resolved to indices into graph_.parameters.
    void Run() {
        for (const AnimatorControllerParameter& source : controller_.parameters) {
            AddParameter(source);
        }
        if (controller_.layers.empty()) {
            Problem(Where(), "has no layers");
        }
        for (size_t i = 0; i < controller_.layers.size(); ++i) {
            AddLayer(controller_.layers[i], i);
        }
    }

private:
    std::string Where() const {
        return fmt::format("AnimatorController '{0}'", controller_.name());
    }
    void Problem(const std::string& where, const std::string& what) {
        graph_.problems.push_back(where + " " + what);
    }

    void AddParameter(const AnimatorControllerParameter& source) {
        const std::string where = fmt::format("{0} parameter '{1}'", Where(), source.name);
        AnimatorGraph::Parameter p;
        p.name = source.name;
        p.hash = AnimatorNameHash(source.name);
        if (source.name.empty()) {
            Problem(Where(), "has a parameter without a name");
            return;
        }
        if (!ParseType(source.type, p.type)) {
            Problem(where, fmt::format("has unknown type '{0}' (Float, Int, Bool or Trigger)",
                                       source.type));
            return;
        }
        // Playback finds parameters by hash alone, so two names with one hash could not be told
        // apart. The first declaration wins and the later one is dropped.
        if (graph_.FindParameter(p.hash) >= 0) {
            Problem(where, "is declared twice (or its name hash clashes with another)");
            return;
        }
        // A non-finite default becomes 0 without a problem being reported.
        p.defaultFloat = std::isfinite(source.defaultFloat) ? source.defaultFloat : 0.0f;
        p.defaultInt = source.defaultInt;
        p.defaultBool = source.defaultBool;
        graph_.parameters.push_back(std::move(p));
    }

    void AddLayer(const AnimatorControllerLayer& source, size_t index) {
        AnimatorGraph::Layer layer;
        // The fallback name uses the zero-based index, so an unnamed third layer becomes "Layer
        // 2". The name matters beyond messages, as it is part of every state's full path hash.
        layer.name = source.name.empty()
                         ? (index == 0 ? "Base Layer" : fmt::format("Layer {0}", index))
                         : source.name;
        layer.nameHash = AnimatorNameHash(layer.name);
        layer.defaultWeight = index == 0 ? 1.0f : std::clamp(source.defaultWeight, 0.0f, 1.0f);
        // std::clamp lets NaN through and turns +infinity into 1, so this overrides its result: a
        // later layer with a non-finite weight starts at 0, while the base layer stays at 1.
        if (!std::isfinite(source.defaultWeight)) {
            layer.defaultWeight = index == 0 ? 1.0f : 0.0f;
        }
        const std::string where = fmt::format("{0} layer '{1}'", Where(), layer.name);
        std::vector<int> builtIndex;  // per authored state, or -1 when left out
        for (const AnimatorState& state : source.states) {
            // Pushed before the checks so that each `continue` below leaves -1 behind and the
            // vector stays parallel to source.states. With states "A", "" and "B" it ends as 0,
            // -1, 1.
            builtIndex.push_back(-1);
            AnimatorGraph::State s;
            s.name = state.name;
            s.shortNameHash = AnimatorNameHash(state.name);
            // For state "Idle" in layer "Base Layer" this hashes "Base Layer.Idle", so the state
            // can be found by its short name or by its path.
            s.fullPathHash = AnimatorNameHash(layer.name + "." + state.name);
            s.tagHash = AnimatorNameHash(state.tag);
            s.motion = state.motion;
            s.speed = state.speed;
            const std::string stateWhere = fmt::format("{0} state '{1}'", where, state.name);
            if (state.name.empty()) {
                Problem(where, "has a state without a name");
                continue;
            }
            if (FindState(layer, s.shortNameHash) >= 0) {
                Problem(stateWhere, "is declared twice (or its name hash clashes with another)");
                continue;
            }
            if (!FiniteOrReport(state.speed, stateWhere, "speed", graph_.problems)) {
                s.speed = 1.0f;
            }
            // A missing or wrongly typed parameter is reported and leaves -1, so the state is kept
            // and simply has no speed parameter.
            if (!state.speedParameter.empty()) {
                s.speedParameter =
                    ParameterOfType(state.speedParameter, AnimatorControllerParameterType::Float,
                                    stateWhere + " speed parameter");
            }
            // The index is read before the push, so it is the position the state is about to take.
            builtIndex.back() = static_cast<int>(layer.states.size());
            layer.states.push_back(std::move(s));
        }
        if (!source.defaultState.empty()) {
            layer.defaultState = FindState(layer, AnimatorNameHash(source.defaultState));
            if (layer.defaultState < 0) {
                Problem(where, fmt::format("has unknown default state '{0}'", source.defaultState));
            }
        }
        // Covers both an empty default name and an unknown one that was just reported. This picks
        // the first state that was built, which need not be the first one authored.
        if (layer.defaultState < 0 && !layer.states.empty()) {
            layer.defaultState = 0;
        }
        if (layer.states.empty()) {
            Problem(where, "has no states");
        }
        // Transitions once every state is known, so they may point forwards.
        for (size_t i = 0; i < source.states.size(); ++i) {
            // Skipped states shift the later ones down, so the authored index i must not be used
            // on layer.states.
            const int stateIndex = builtIndex[i];
            if (stateIndex < 0) {
                continue;
            }
            const AnimatorState& state = source.states[i];
            const std::string stateWhere = fmt::format("{0} state '{1}'", where, state.name);
            // Messages number transitions by authored position, so a dropped transition does not
            // change the numbers of those after it.
            for (size_t t = 0; t < state.transitions.size(); ++t) {
                AnimatorGraph::Transition built;
                if (BuildTransition(layer, state.transitions[t], false,
                                    fmt::format("{0} transition {1}", stateWhere, t), built)) {
                    layer.states[stateIndex].transitions.push_back(std::move(built));
                }
            }
        }
        for (size_t t = 0; t < source.anyStateTransitions.size(); ++t) {
            AnimatorGraph::Transition built;
            if (BuildTransition(layer, source.anyStateTransitions[t], true,
                                fmt::format("{0} Any State transition {1}", where, t), built)) {
                layer.anyStateTransitions.push_back(std::move(built));
            }
        }
        // The layer is added even when it has no states, so that graph layer indices match the
        // controller's. Its defaultState is then still -1.
        graph_.layers.push_back(std::move(layer));
    }

    // Searches the layer still under construction, which is not yet in graph_.layers and so is out
    // of reach of AnimatorGraph::FindState. It matches short names only, so default states and
    // destinations are written as "Run", not "Base Layer.Run".
    static int FindState(const AnimatorGraph::Layer& layer, int hash) {
        for (size_t i = 0; i < layer.states.size(); ++i) {
            if (layer.states[i].shortNameHash == hash) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Returns the parameter's index, or -1 after reporting why there is none.
    int ParameterOfType(const std::string& name, AnimatorControllerParameterType type,
                        const std::string& where) {
        const int index = graph_.FindParameter(AnimatorNameHash(name));
        if (index < 0) {
            Problem(where, fmt::format("names unknown parameter '{0}'", name));
            return -1;
        }
        if (graph_.parameters[index].type != type) {
            Problem(where, fmt::format("needs a {0} parameter but '{1}' is a {2}", ToString(type),
                                       name, ToString(graph_.parameters[index].type)));
            return -1;
        }
        return index;
    }

    // Fills `out` and returns true when the transition is usable. After false, `out` may be half
    // filled and must be thrown away.
    bool BuildTransition(const AnimatorGraph::Layer& layer, const AnimatorStateTransition& source,
                         bool fromAnyState, const std::string& where,
                         AnimatorGraph::Transition& out) {
        out.destination = FindState(layer, AnimatorNameHash(source.destination));
        if (out.destination < 0) {
            Problem(where, fmt::format("goes to unknown state '{0}'", source.destination));
            return false;
        }
        // A bad condition only clears this flag, so the loop goes on and one build reports every
        // faulty condition of the transition.
        bool ok = true;
        for (size_t c = 0; c < source.conditions.size(); ++c) {
            const AnimatorCondition& condition = source.conditions[c];
            const std::string conditionWhere = fmt::format("{0} condition {1}", where, c);
            AnimatorGraph::Condition built;
            if (!ParseMode(condition.mode, built.mode)) {
                Problem(conditionWhere,
                        fmt::format("has unknown mode '{0}' (If, IfNot, Greater, Less, Equals or "
                                    "NotEqual)",
                                    condition.mode));
                ok = false;
                continue;
            }
            built.parameter = graph_.FindParameter(AnimatorNameHash(condition.parameter));
            if (built.parameter < 0) {
                Problem(conditionWhere,
                        fmt::format("names unknown parameter '{0}'", condition.parameter));
                ok = false;
                continue;
            }
            const auto type = graph_.parameters[built.parameter].type;
            if (!ModeSuits(built.mode, type)) {
                Problem(conditionWhere,
                        fmt::format("mode {0} does not suit the {1} parameter '{2}'",
                                    ToString(built.mode), ToString(type), condition.parameter));
                ok = false;
                continue;
            }
            built.threshold = condition.threshold;
            // FiniteOrReport stands on the left of && so that it still runs, and reports, when an
            // earlier condition has already cleared `ok`.
            ok =
                FiniteOrReport(condition.threshold, conditionWhere, "threshold", graph_.problems) &&
                ok;
            out.conditions.push_back(built);
        }
        if (!ok) {
            return false;  // a transition missing a condition would fire when it should not
        }
        if (out.conditions.empty() && !source.hasExitTime) {
            Problem(where, "has neither conditions nor an exit time, so it would never be taken");
            return false;
        }
        out.hasExitTime = source.hasExitTime;
        // Negative exit times and durations are raised to 0 silently, while the offset may stay
        // negative. Non-finite values become 0 here and are reported below, but the transition is
        // kept.
        out.exitTime = std::isfinite(source.exitTime) ? std::max(source.exitTime, 0.0f) : 0.0f;
        out.duration = std::isfinite(source.duration) ? std::max(source.duration, 0.0f) : 0.0f;
        out.fixedDuration = source.fixedDuration;
        out.offset = std::isfinite(source.offset) ? source.offset : 0.0f;
        out.canTransitionToSelf = source.canTransitionToSelf;
        out.fromAnyState = fromAnyState;
        if (!std::isfinite(source.exitTime) || !std::isfinite(source.duration) ||
            !std::isfinite(source.offset)) {
            Problem(where, "has a non-finite exit time, duration or offset (taken as 0)");
        }
        return true;
    }

    const AnimatorController& controller_;
    AnimatorGraph& graph_;
};

}  // namespace

// Never returns null: a controller full of mistakes still gives a graph, with the mistakes listed
// in `problems`.
std::shared_ptr<const AnimatorGraph> AnimatorGraph::Build(const AnimatorController& controller) {
    auto graph = std::make_shared<AnimatorGraph>();
    GraphBuilder(controller, *graph).Run();
    return graph;
}

int AnimatorGraph::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].hash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// An out-of-range layer gives -1 instead of an invalid access. States are tried in order and the
// first match on either hash wins.
int AnimatorGraph::FindState(int layer, int hash) const {
    if (layer < 0 || static_cast<size_t>(layer) >= layers.size()) {
        return -1;
    }
    const auto& states = layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].shortNameHash == hash || states[i].fullPathHash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace engine
