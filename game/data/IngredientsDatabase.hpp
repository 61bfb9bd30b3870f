#pragma once

#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"
#include "game/data/DatabaseOf.hpp"
#include "game/data/IngredientData.hpp"

namespace splice {

// Every ingredient of the game, in authored order, with the epic and fortune subsets.
class IngredientsDatabase : public DatabaseOf<IngredientData> {
public:
    std::vector<engine::Ref<IngredientData>> datas;
    std::vector<engine::Ref<IngredientData>> epicDatas;
    // What the fortune wheel can award.
    std::vector<engine::Ref<IngredientData>> fortuneDatas;
    // The one ingredient whose flask offers a spin of the wheel.
    engine::Ref<IngredientData> fortuneData;

    const std::vector<Entry>& Datas() const override { return datas; }
    const std::vector<Entry>& EpicDatas() const { return epicDatas; }
    const std::vector<Entry>& FortuneDatas() const { return fortuneDatas; }
    IngredientData* FortuneData() const { return fortuneData.Get(); }

    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "datas", datas);
        engine::Field(v, "epicDatas", epicDatas);
        engine::Field(v, "fortuneDatas", fortuneDatas);
        engine::Field(v, "fortuneData", fortuneData);
    }
};

}  // namespace splice
