/*
 * Lists the authored fields of an ingredient for a field visitor, from its loot template and morph
 * to its flask colours.
 */
#include "game/data/IngredientData.hpp"

namespace splice {

// SwiperType is left out because it is set at each spawn and not authored. The keys repeat the
// members' exact spelling, as in "adsRwardKey" and "propertyBarInflueces", so a change to one side
// alone would break that match.
void IngredientData::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "lootTemplate", lootTemplate);
    engine::Field(v, "morphData", morphData);
    engine::Field(v, "isNeedFocus", isNeedFocus);
    engine::Field(v, "focusAngle", focusAngle);
    engine::Field(v, "adsRwardKey", adsRwardKey);
    engine::Field(v, "isUnknown", isUnknown);
    engine::Field(v, "sprite", sprite);
    engine::Field(v, "outlineSprite", outlineSprite);
    engine::Field(v, "affectedSegment", affectedSegment);
    engine::Field(v, "propertyBarInflueces", propertyBarInflueces);
    engine::Field(v, "liquidColor", liquidColor);
    engine::Field(v, "liquidTopColor", liquidTopColor);
    engine::Field(v, "closedLiquidColor", closedLiquidColor);
    engine::Field(v, "closedLiquidTopColor", closedLiquidTopColor);
    engine::Field(v, "rimPower", rimPower);
    engine::Field(v, "openedRimColor", openedRimColor);
    engine::Field(v, "closedRimColor", closedRimColor);
    engine::Field(v, "openedNoiseColor", openedNoiseColor);
    engine::Field(v, "closedNoiseColor", closedNoiseColor);
}

}  // namespace splice
