/*
 * Hands the outline's points to the field visitor, its single serialized field.
 */
#include "game/progression/EdgeOutline2D.hpp"

#include "engine/assets/FieldVisitor.hpp"

namespace splice {

void EdgeOutline2D::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "points", points);
}

}  // namespace splice
