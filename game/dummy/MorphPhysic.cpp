/*
 * Flips the kinematic flag on the listed rigid bodies; empty entries are skipped, so a partly
 * filled list still works.
 */
#include "game/dummy/MorphPhysic.hpp"

#include "game/dummy/MorphObject.hpp"

namespace splice {

void MorphPhysic::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "rigidbodies", rigidbodies);
}

void MorphPhysic::Setup(MorphObject& morph) {
    morphObject = &morph;
}

void MorphPhysic::Active(bool isActive) {
    for (const auto& body : rigidbodies) {
        if (body) {
            body->SetIsKinematic(!isActive);
        }
    }
}

}  // namespace splice
