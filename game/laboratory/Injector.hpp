#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/events/Event.hpp"

namespace splice {

class Dummy;
class Ingredient;
class InjectorObject;

// The syringe that carries an ingredient from its flask into the dummy. CONTRACT HEADER: the
// owner of the injector fills in the rest; these operations keep their signatures.
class Injector : public engine::Component {
public:
    engine::Event<Ingredient&> OnPick;
    engine::Event<Ingredient&> OnBodyStartHitt;
    // The injection is over and the injector is leaving.
    engine::Event<Ingredient&> OnBodyHitted;

    // Holds or is fetching an ingredient and has not finished the injection.
    inline static bool isActive = false;
    // Touch on the carousel is blocked (from the start of a draw until the injection ends).
    inline static bool isBlockTouch = false;

    void TakeIngredientLiquid(Ingredient& ingredient) { (void)ingredient; }
    void StopTakeLiquid() {}
    void ResetState() {}
    void BeginInject(Dummy& dummy) { (void)dummy; }
    void EndInject(Dummy& dummy) { (void)dummy; }
    void HitBody() {}
    void ActivateInjectorTutorial() {}
    void DeactivateInjectorTutorial() {}

    Ingredient* CurrentIngredient() const { return nullptr; }
    const std::vector<engine::Ref<InjectorObject>>& InjectorObjects() const {
        return injectorObjects;
    }
    bool IsAutoInject() const { return true; }
    bool CanMove() const { return false; }

protected:
    std::vector<engine::Ref<InjectorObject>> injectorObjects;
};

}  // namespace splice
