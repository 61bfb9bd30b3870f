#pragma once

#include "engine/assets/FieldVisitor.hpp"

namespace splice {

// One side's fighting numbers, authored on the stage's slot.
struct FighterStats {
    float maxHealth = 100.0f;
    // Damage of a hit before the hit's multiplier.
    float attackStrength = 10.0f;
    // Seconds between two attacks of a bot.
    float attackDelay = 1.0f;
    // Approach rate per second, as a fraction of the remaining distance to the opponent.
    float movementSpeed = 2.0f;
    // Distance at which the approach stops.
    float attackRange = 1.0f;

    void VisitFields(engine::FieldVisitor& v) {
        engine::Field(v, "maxHealth", maxHealth);
        engine::Field(v, "attackStrength", attackStrength);
        engine::Field(v, "attackDelay", attackDelay);
        engine::Field(v, "movementSpeed", movementSpeed);
        engine::Field(v, "attackRange", attackRange);
    }
};

}  // namespace splice
