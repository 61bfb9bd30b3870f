#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"
#include "game/runner/DummyBehaviour.hpp"

namespace splice {

// Where a racer's name label sits while the racer is on a segment with `dummyBehaviour`
// (x: back along the racer's forward axis, y: height above the anchor, z: along its up axis).
struct NickNameModifier {
    engine::Ref<DummyBehaviour> dummyBehaviour;
    glm::vec3 offset{0.0f};

    void VisitFields(engine::FieldVisitor& v) {
        engine::Field(v, "dummyBehaviour", dummyBehaviour);
        engine::Field(v, "offset", offset);
    }
};

}  // namespace splice
