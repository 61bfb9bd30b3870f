#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace splice {

class Runtime;

// A developer view: while the debug console is open, a gizmo point (GizmosScope::DrawPoint)
// marks every racer of the running level, a larger one the player's, so positions can be
// checked against the course. Costs nothing while the console is closed.
class RacerPoints : public engine::Component {
public:
    float size = 0.6f;
    float playerSize = 1.2f;

    void LateUpdate() override;
    void VisitFields(engine::FieldVisitor& v) override;

private:
    engine::Ref<Runtime> runtime_;
};

}  // namespace splice
