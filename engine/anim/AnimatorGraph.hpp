#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatorController.hpp"

namespace engine {

// The checked form of an AnimatorController: names replaced by hashes and indices, faulty
// items left out (each described in `problems`). Shared, read-only, by every animator that
// plays the controller.
class AnimatorGraph {
public:
    struct Parameter {
        std::string name;
        int hash = 0;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float defaultFloat = 0.0f;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    struct Condition {
        int parameter = -1;  // index into parameters
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        int destination = -1;  // state index in the layer
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 0.0f;
        float duration = 0.0f;
        bool fixedDuration = false;
        float offset = 0.0f;
        bool canTransitionToSelf = true;
        bool fromAnyState = false;
    };
    struct State {
        std::string name;
        int shortNameHash = 0;
        int fullPathHash = 0;
        int tagHash = 0;
        Ref<AnimationClip> motion;
        float speed = 1.0f;
        int speedParameter = -1;  // a float parameter, or -1
        std::vector<Transition> transitions;
    };
    struct Layer {
        std::string name;
        int nameHash = 0;
        int defaultState = -1;  // -1 only when the layer has no states
        float defaultWeight = 1.0f;
        std::vector<State> states;
        std::vector<Transition> anyStateTransitions;
    };

    static std::shared_ptr<const AnimatorGraph> Build(const AnimatorController& controller);

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    std::vector<std::string> problems;

    int FindParameter(int hash) const;
    // By short name hash or full path hash.
    int FindState(int layer, int hash) const;
};

}  // namespace engine
