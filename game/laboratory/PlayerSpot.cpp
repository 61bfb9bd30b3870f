/*
 * Copies the transform's rotation and position into plain fields once, on Awake, so moving the
 * transform later leaves the stored pose unchanged.
 */
#include "game/laboratory/PlayerSpot.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Transform.hpp"

namespace splice {

void PlayerSpot::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "yLimit", yLimit);
    engine::Field(v, "yLowLimit", yLowLimit);
    engine::Field(v, "xLimit", xLimit);
}

void PlayerSpot::Awake() {
    rotation = transform()->rotation();
    position = transform()->position();
}

}  // namespace splice
