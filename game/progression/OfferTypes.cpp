#include "game/PartTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "game/progression/FortuneWheelWidget.hpp"
#include "game/publisher/AdsMediator.hpp"

namespace splice {

void RegisterOfferTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<AdsMediator>("AdsMediator");
    types.RegisterComponent<FortuneWheelWidget>("FortuneWheelWidget");
    types.RegisterComponent<AdsScreen>("AdsScreen");
}

}  // namespace splice
