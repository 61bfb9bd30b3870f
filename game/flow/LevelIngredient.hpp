#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"
#include "game/data/IngredientData.hpp"
#include "game/laboratory/IngredientType.hpp"

namespace splice {

// An ingredient a level offers in the laboratory, with the state its flask is offered in.
struct LevelIngredient {
    engine::Ref<IngredientData> ingredientData;
    IngredientType ingredientType = IngredientType::Open;

    void VisitFields(engine::FieldVisitor& v) {
        engine::Field(v, "ingredientData", ingredientData);
        engine::Field(v, "ingredientType", ingredientType);
    }
};

}  // namespace splice
