/*
 * Registers the components of the ad offers and the fortune wheel, along with an outline and a
 * sparkle effect, under names spelled like their classes. The string is what the registry
 * receives, so renaming a class leaves the registered name as it was until the string is changed
 * too.
 */
#include "game/PartTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "game/progression/EdgeOutline2D.hpp"
#include "game/progression/FortuneCircleSegment.hpp"
#include "game/progression/FortuneWheel.hpp"
#include "game/progression/FortuneWheelWidget.hpp"
#include "game/progression/UiSparkles.hpp"
#include "game/publisher/AdsMediator.hpp"
#include "game/publisher/AdsScreen.hpp"
#include "game/publisher/AdsWraper.hpp"

namespace splice {

void RegisterOfferTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<AdsMediator>("AdsMediator");
    types.RegisterComponent<AdsScreen>("AdsScreen");
    types.RegisterComponent<FortuneWheelWidget>("FortuneWheelWidget");
    types.RegisterComponent<FortuneWheel>("FortuneWheel");
    types.RegisterComponent<FortuneCircleSegment>("FortuneCircleSegment");
    types.RegisterComponent<EdgeOutline2D>("EdgeOutline2D");
    types.RegisterComponent<UiSparkles>("UiSparkles");
}

}  // namespace splice
