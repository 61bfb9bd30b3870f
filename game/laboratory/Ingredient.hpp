#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/events/Event.hpp"
#include "engine/math/Types.hpp"
#include "engine/tween/Tween.hpp"
#include "game/laboratory/IPickable.hpp"
#include "game/laboratory/IngredientType.hpp"
#include "game/progression/IFortuneWheelStorable.hpp"
#include "game/publisher/ResultMediator.hpp"

namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace splice {

class AdsMediator;
class IngredientData;
class Laboratory;
class LiquidSimulation;

// One flask on the laboratory's carousel. CONTRACT HEADER: the owner of the flasks fills in
// the fields and the implementation; the public operations below are what the rest of the
// laboratory calls and keep their signatures.
class Ingredient : public engine::Component, public IPickable {
public:
    using IngredientType = splice::IngredientType;
    using FortuneStorable = IFortuneWheelStorable<splice::IngredientData>;

    // Raised when an open flask is taken.
    inline static engine::Event<Ingredient&> OnPickAvailableIngredient;
    // A flask is on its way to the injector or in it.
    inline static bool isPicked = false;
    inline static int countOfUsedIngredients = 0;
    inline static int adsCounter = 0;
    inline static bool onEndMorph = false;
    inline static bool adsShowed = false;

    void Initialize(splice::IngredientData& data, IngredientType ingredientType) {
        (void)data, (void)ingredientType;
    }
    void InitializeByType() {}

    void Pick() override {}
    void Hide() override {}
    void Open() {}

    void TakeLiquid() {}
    void GiveLiquid() {}

    void SetOpen() {}
    void SetAsReward() {}
    void SetAsInter() {}
    void ResetIngredientData() {}
    void IsOpenedNew() {}
    void SetIsNew() {}

    void OnAdsMediatorResult(ResultMediator result) { (void)result; }
    void OnFortuneOkButtonClick(FortuneStorable* fortuneWheelStorable) {
        (void)fortuneWheelStorable;
    }
    void OnFortuneWheelComplete(FortuneStorable* fortuneWheelStorable) {
        (void)fortuneWheelStorable;
    }

    IngredientType ingredientType() const { return ingredientSate; }
    IngredientType IngredientTyp() const { return ingredientSate; }
    // The data the flask stands for now (a fortune flask takes its prize's data).
    splice::IngredientData* IngredientData() const { return ingredientData_.Get(); }
    bool IsEmpty() const { return isEmpty; }
    bool IsClosed() const { return isClosed; }
    engine::Transform* ConnectWithInjectorPoint() const { return nullptr; }
    engine::Material* LiquidMaterial() const { return nullptr; }
    LiquidSimulation* Liquid() const { return nullptr; }

protected:
    IngredientType ingredientSate = IngredientType::Open;
    bool isEmpty = false;
    bool isClosed = false;
    engine::Ref<splice::IngredientData> ingredientData_;
};

}  // namespace splice
