#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Texture.hpp"
#include "game/data/IDatabase.hpp"
#include "game/data/IngredientPropertieBarInfluence.hpp"
#include "game/data/IngredientSwiperType.hpp"
#include "game/data/RoadSegmentType.hpp"
#include "game/dummy/MorphData.hpp"
#include "game/progression/IFortuneWheelStorable.hpp"
#include "game/progression/ILootable.hpp"

namespace splice {

// One laboratory ingredient: the morph it applies, how it looks in its flask and in the
// widgets, and how it fills the property bars.
class IngredientData : public engine::DataAsset,
                       public ILootable,
                       public IDatabaseStorable,
                       public IFortuneWheelStorable<IngredientData> {
public:
    // Not authored: set by the ingredients box each time it spawns the ingredient.
    IngredientSwiperType SwiperType = IngredientSwiperType::Common;

    engine::Ref<engine::Template> lootTemplate;
    engine::Ref<splice::MorphData> morphData;
    bool isNeedFocus = false;
    float focusAngle = 0.0f;  // degrees
    std::string adsRwardKey;
    bool isUnknown = false;
    engine::Ref<engine::Texture> sprite;
    engine::Ref<engine::Texture> outlineSprite;
    RoadSegmentType affectedSegment = RoadSegmentType::None;
    std::vector<IngredientPropertieBarInfluence> propertyBarInflueces;
    glm::vec4 liquidColor{1.0f};
    glm::vec4 liquidTopColor{1.0f};
    glm::vec4 closedLiquidColor{1.0f};
    glm::vec4 closedLiquidTopColor{1.0f};
    float rimPower = 1.0f;
    glm::vec4 openedRimColor{1.0f};
    glm::vec4 closedRimColor{1.0f};
    glm::vec4 openedNoiseColor{1.0f};
    glm::vec4 closedNoiseColor{1.0f};

    // The asset's name: the ingredient's identity in the player's stash and in loot matching.
    const std::string& Name() const override { return name(); }
    engine::Template* LootTemplate() const override { return lootTemplate.Get(); }
    engine::Texture* IconSprite() const override { return sprite.Get(); }
    IngredientData& StorableItem() override { return *this; }

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace splice
