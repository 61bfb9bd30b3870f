#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"
#include "game/dummy/MorphSocketTarget.hpp"
#include "game/runner/DummyBehaviour.hpp"

namespace splice {

// Where the leader's crown sits while the leader runs a kind of segment: the segment
// behaviour asset it applies to, the dummy socket it follows and the offset from it (y up;
// x backwards along the socket's forward axis; z along the socket's up axis).
struct CrownPositionModifier {
    engine::Ref<DummyBehaviour> dummyBehaviour;
    glm::vec3 offset{0.0f};
    MorphSocketTarget morphSocketTarget = MorphSocketTarget::Head;

    void VisitFields(engine::FieldVisitor& v) {
        engine::Field(v, "dummyBehaviour", dummyBehaviour);
        engine::Field(v, "offset", offset);
        engine::Field(v, "morphSocketTarget", morphSocketTarget);
    }
};

}  // namespace splice
