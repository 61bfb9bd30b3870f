/*
 * Loads a small JSON document of assets and templates from memory and checks two things: that
 * authored IngredientData fields arrive with the right values, and that an IngredientLoot model
 * takes its look from such data. The document is loaded, resolved and validated anew for each
 * test, so each starts from its own database. The loot tests instantiate a template, call
 * Initialize with the Frog ingredient and then look at the resulting data, materials or log
 * messages.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "game/GameTypes.hpp"
#include "game/data/IngredientData.hpp"
#include "game/data/IngredientLoot.hpp"

using namespace engine;
using namespace splice;

namespace {

class IngredientDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The document names its types as text, so they have to be registered before it is loaded.
        RegisterGameTypes();
        database.LoadDocument(nlohmann::json::parse(R"({
          "assets": [
            {"type": "MorphData", "name": "FrogLegs", "fields": {"target": 3}},
            {"type": "Texture", "name": "FrogIcon", "fields": {"color": [0, 1, 0, 1]}},
            {"type": "Texture", "name": "FrogOutline", "fields": {"color": [1, 1, 1, 1]}},
            {"type": "Material", "name": "SharedLiquid", "fields": {"shader": "liquid"}},
            {"type": "Material", "name": "SharedIcon", "fields": {"shader": "unlit"}},
            {"type": "IngredientData", "name": "Frog", "fields": {
              "lootTemplate": "FrogLoot", "morphData": "FrogLegs", "isNeedFocus": true,
              "focusAngle": 45, "adsRwardKey": "frog", "isUnknown": true, "sprite": "FrogIcon",
              "outlineSprite": "FrogOutline", "affectedSegment": 3,
              "propertyBarInflueces": [{"segmentType": 3, "barInfluence": 0.6}, {"segmentType": 0}],
              "liquidColor": "#ff0000", "liquidTopColor": "#00ff00",
              "closedLiquidColor": "#0000ff", "closedLiquidTopColor": "#ffff00",
              "rimPower": 2.5, "openedRimColor": "#ff00ff", "closedRimColor": "#00ffff",
              "openedNoiseColor": "#808080", "closedNoiseColor": "#000000"}},
            {"type": "IngredientData", "name": "Plain"}
          ],
          "templates": [
            {"name": "FrogLoot", "root": {"name": "FrogLoot",
              "components": [{"type": "IngredientLoot",
                "fields": {"liquid": {"ref": "liquid"}, "iconMeshRenderer": {"ref": "icon"}}}],
              "children": [
                {"name": "Liquid", "id": "liquid", "components": [
                  {"type": "MeshRenderer", "fields": {"materials": ["SharedLiquid"]}}]},
                {"name": "Icon", "id": "icon", "components": [
                  {"type": "MeshRenderer", "fields": {"materials": ["SharedIcon"]}}]}]}},
            {"name": "BareLoot", "root": {"name": "BareLoot",
              "components": [{"type": "IngredientLoot"}]}}]
        })"),
                              "ingredients.json", report);
        // References are written as names, such as FrogLegs, so they are resolved once the whole
        // document is in. Validation comes last, when the references are in place.
        database.ResolveAssets(report);
        database.Validate(report);
        // The message is evaluated only when the assertion fails, so errors()[0] is not read after
        // a load without errors.
        ASSERT_TRUE(report.ok()) << report.errors()[0].ToString();
    }

    AssetDatabase database;
    ContentReport report;
};

TEST_F(IngredientDataTest, EveryAuthoredFieldIsRead) {
    const IngredientData& frog = *database.Find<IngredientData>("Frog");
    // References are compared by address with what the database finds under the same name, so a
    // copy of the asset would fail.
    EXPECT_EQ(frog.LootTemplate(), database.FindTemplate("FrogLoot"));
    EXPECT_EQ(frog.morphData.Get(), database.Find<MorphData>("FrogLegs"));
    EXPECT_TRUE(frog.isNeedFocus);
    EXPECT_FLOAT_EQ(frog.focusAngle, 45.0f);
    EXPECT_EQ(frog.adsRwardKey, "frog");
    EXPECT_TRUE(frog.isUnknown);
    EXPECT_EQ(frog.IconSprite(), database.Find<Texture>("FrogIcon"));
    EXPECT_EQ(frog.outlineSprite.Get(), database.Find<Texture>("FrogOutline"));
    // The document gives the segment as the number 3, which must come out as Pool.
    EXPECT_EQ(frog.affectedSegment, RoadSegmentType::Pool);
    ASSERT_EQ(frog.propertyBarInflueces.size(), 2u);
    EXPECT_FLOAT_EQ(frog.propertyBarInflueces[0].barInfluence, 0.6f);
    EXPECT_FLOAT_EQ(frog.propertyBarInflueces[1].barInfluence, 0.3f) << "the record's default";
    // Each pair of hex digits becomes a channel from 0 to 1, and alpha is filled in as 1: #ff0000
    // gives (1, 0, 0, 1).
    EXPECT_EQ(frog.liquidColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(frog.liquidTopColor, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(frog.closedLiquidColor, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(frog.closedLiquidTopColor, glm::vec4(1, 1, 0, 1));
    EXPECT_FLOAT_EQ(frog.rimPower, 2.5f);
    EXPECT_EQ(frog.openedRimColor, glm::vec4(1, 0, 1, 1));
    EXPECT_EQ(frog.closedRimColor, glm::vec4(0, 1, 1, 1));
    EXPECT_EQ(frog.closedNoiseColor, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(frog.Name(), "Frog");

    // Plain is authored without a fields block, so it shows the defaults: None and Common for the
    // enums and null for the references.
    const IngredientData& plain = *database.Find<IngredientData>("Plain");
    EXPECT_EQ(plain.affectedSegment, RoadSegmentType::None);
    EXPECT_EQ(plain.SwiperType, IngredientSwiperType::Common);
    EXPECT_EQ(plain.LootTemplate(), nullptr);
    EXPECT_EQ(plain.IconSprite(), nullptr);
}

TEST_F(IngredientDataTest, TheLootModelShowsTheIngredientsIconAndLiquid) {
    World world;
    IngredientData& frog = *database.Find<IngredientData>("Frog");
    GameObject* model = database.Instantiate(*frog.LootTemplate(), world);
    ASSERT_NE(model, nullptr);
    auto* loot = model->GetComponent<IngredientLoot>();
    // The template ties these fields to the ids liquid and icon; instantiation must turn them into
    // the renderers on the new children.
    ASSERT_NE(loot->liquid.Get(), nullptr);
    ASSERT_NE(loot->iconMeshRenderer.Get(), nullptr);
    EXPECT_EQ(loot->liquid->gameObject()->name(), "Liquid");
    EXPECT_EQ(loot->iconMeshRenderer->gameObject()->name(), "Icon");
    // Instantiating alone sets nothing up: until Initialize runs there is neither data nor a
    // liquid material.
    EXPECT_EQ(loot->InitializeData(), nullptr);
    EXPECT_EQ(loot->liquidMaterial(), nullptr);

    loot->Initialize(frog);
    EXPECT_EQ(loot->InitializeData(), &frog);

    // The icon is a per-renderer override: the icon material stays the shared asset.
    const MaterialPropertyBlock& icon = loot->iconMeshRenderer->propertyBlock();
    EXPECT_EQ(icon.GetTexture("_Icon"), database.Find<Texture>("FrogIcon"));
    EXPECT_FLOAT_EQ(icon.GetFloat("_IconMask"), 1.0f);
    EXPECT_EQ(loot->iconMeshRenderer->sharedMaterial(), database.Find<Material>("SharedIcon"));

    // The liquid's colours go into the liquid renderer's own copy, never the shared asset.
    Material* liquid = loot->liquidMaterial();
    ASSERT_NE(liquid, nullptr);
    // The renderer must actually draw with the copy: a coloured copy that was never assigned to it
    // would pass the colour checks below.
    EXPECT_EQ(loot->liquid->sharedMaterial(), liquid);
    EXPECT_NE(liquid, database.Find<Material>("SharedLiquid"));
    EXPECT_EQ(liquid->GetColor("_Tint"), frog.liquidColor);
    EXPECT_EQ(liquid->GetColor("_TopColor"), frog.liquidTopColor);
    // Had Initialize written to the asset, its tint would now be red too, and so would that of
    // other models drawn with it.
    EXPECT_NE(database.Find<Material>("SharedLiquid")->GetColor("_Tint"), frog.liquidColor);
}

TEST_F(IngredientDataTest, ALootModelWithoutRenderersSaysWhatIsMissing) {
    World world;
    IngredientData& frog = *database.Find<IngredientData>("Frog");
    // BareLoot has the component but neither renderer. It is handed Frog's data although Frog
    // names another template, since Initialize works on the model it is called on.
    GameObject* model = database.Instantiate(*database.FindTemplate("BareLoot"), world);
    ASSERT_NE(model, nullptr);
    auto* loot = model->GetComponent<IngredientLoot>();

    // Capturing starts after the model is made, so the messages found below come from Initialize.
    LogCapture log;
    loot->Initialize(frog);
    EXPECT_EQ(loot->InitializeData(), &frog);
    EXPECT_EQ(loot->liquidMaterial(), nullptr);
    // Both messages are expected from a single call, so the first missing part must not end
    // Initialize early.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "iconMeshRenderer is not set"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "liquid is not set"));
}

}  // namespace
