#pragma once

#include <string>

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"

namespace engine {

// A named call authored at a time of a clip. When playback passes `time`, the animator hands
// the event to every IAnimationEventReceiver on its game object; the receiver looks at
// `functionName` and picks the method to run (there is no reflection to call it by name).
struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
    Ref<DataAsset> objectReferenceParameter;

    void VisitFields(FieldVisitor& v) {
        Field(v, "time", time);
        Field(v, "functionName", functionName);
        Field(v, "stringParameter", stringParameter);
        Field(v, "floatParameter", floatParameter);
        Field(v, "intParameter", intParameter);
        Field(v, "objectReferenceParameter", objectReferenceParameter);
    }
};

}  // namespace engine
