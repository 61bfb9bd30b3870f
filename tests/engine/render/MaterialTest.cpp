/*
 * Checks how renderers share, copy and override materials, how unset values fall back to the
 * shader's defaults, and how materials and textures load from content. A change can be made at
 * three levels: on the shared material, on a renderer's own instance of it, or in a property block
 * that belongs to one renderer. The fixture gives two renderers the same material so that a change
 * leaking from one to the other is seen. The asset tests build a database from inline JSON and
 * then read back the resolved objects.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RegisterRenderTypes.hpp"
#include "engine/render/Texture.hpp"

using namespace engine;

namespace {

// Ids are looked up once and reused; the string overloads used further down name properties
// directly.
const PropertyId kTint = PropertyToID("_Tint");
const PropertyId kWeight = PropertyToID("_Weight");

class MaterialTest : public ::testing::Test {
protected:
    MaterialTest() : shared("Shared", "lit") {
        shared.SetColor(kTint, glm::vec4(1, 0, 0, 1));
        first = world.CreateGameObject("First").AddComponent<MeshRenderer>();
        second = world.CreateGameObject("Second").AddComponent<MeshRenderer>();
        // Both renderers get a pointer to the fixture's own material, which therefore has to
        // remain the fixture's to destroy.
        first->SetSharedMaterial(&shared);
        second->SetSharedMaterial(&shared);
    }
    World world;
    Material shared;
    MeshRenderer* first = nullptr;
    MeshRenderer* second = nullptr;
};

TEST_F(MaterialTest, InstanceIsCopiedOnFirstUseAndChangesOnlyItsRenderer) {
    // Asking for material() is what makes the copy, even when nothing is changed afterwards;
    // sharedMaterial() only returns what is assigned.
    Material* instance = first->material();
    ASSERT_NE(instance, &shared);
    EXPECT_EQ(instance->GetColor(kTint), glm::vec4(1, 0, 0, 1));  // a copy of the values
    EXPECT_EQ(instance->shaderName(), "lit");
    instance->SetColor(kTint, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(shared.GetColor(kTint), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(second->sharedMaterial(), &shared);
    // Like Unity, the instance becomes the renderer's shared material and is not copied again.
    EXPECT_EQ(first->sharedMaterial(), instance);
    EXPECT_EQ(first->material(), instance);
    // Assigning a material again drops the copy; references to it go null.
    Ref<Material> kept(instance);
    first->SetSharedMaterial(&shared);
    // The Ref notices that the copy is gone. The raw `instance` pointer does not, so it must not
    // be used after this.
    EXPECT_FALSE(kept);
}

TEST_F(MaterialTest, PropertyBlockOverridesOneRendererAndLeavesTheMaterialShared) {
    MaterialPropertyBlock block;
    // The getter fills the caller's block, which stays empty for a renderer that has none set.
    first->GetPropertyBlock(block);
    EXPECT_TRUE(block.isEmpty());
    block.SetFloat(kWeight, 0.75f);
    block.SetColor(kTint, glm::vec4(0, 0, 1, 1));
    first->SetPropertyBlock(block);

    MaterialPropertyBlock readBack;
    first->GetPropertyBlock(readBack);
    EXPECT_FLOAT_EQ(readBack.GetFloat(kWeight), 0.75f);
    readBack.SetFloat(kWeight, 0.25f);  // edits a copy until written back
    EXPECT_FLOAT_EQ(first->propertyBlock().GetFloat(kWeight), 0.75f);
    first->SetPropertyBlock(readBack);
    EXPECT_FLOAT_EQ(first->propertyBlock().GetFloat(kWeight), 0.25f);

    EXPECT_EQ(first->sharedMaterial(), &shared);
    EXPECT_EQ(shared.GetColor(kTint), glm::vec4(1, 0, 0, 1));
    // The weight was set only in the block, so the material must not have gained a value for it.
    EXPECT_FALSE(shared.values().HasProperty(kWeight));
    EXPECT_FALSE(second->HasPropertyBlock());
}

TEST(MaterialValuesTest, UnsetValuesReadAsTheShaderDefaults) {
    Material lit("Lit", "lit");
    // Nothing was set on this material, so white and the power of 3 can only come from the shader.
    EXPECT_EQ(lit.GetColor("_Color"), glm::vec4(1.0f));
    EXPECT_FLOAT_EQ(lit.GetFloat("_RimPower"), 3.0f);
    EXPECT_TRUE(lit.HasProperty("_RimColor"));
    // HasProperty also answers for what the shader declares, so the same name is absent on "lit"
    // and present on "liquid" with no value set on either.
    EXPECT_FALSE(lit.HasProperty("_NoiseColor"));
    Material liquid("Liquid", "liquid");
    EXPECT_TRUE(liquid.HasProperty("_NoiseColor"));
    EXPECT_TRUE(liquid.HasProperty("_IsFillX"));
    liquid.SetFloat("_FillAmount", 0.85f);
    EXPECT_FLOAT_EQ(liquid.GetFloat("_FillAmount"), 0.85f);
    // Every shader the game uses is present and declares what the game writes.
    const char* dissolve[] = {"_Weight", "_UseDithering"};
    for (const char* name : dissolve) {
        // Constructing the material proves nothing, since a missing shader is replaced by a
        // fallback; asking for the property is the real check.
        EXPECT_TRUE(Material("D", "dissolve").HasProperty(name)) << name;
    }
    const char* dent[] = {"_PositionInjection", "_DirectionInjection"};
    for (const char* name : dent) {
        EXPECT_TRUE(Material("I", "dent").HasProperty(name)) << name;
    }
}

TEST(MaterialValuesTest, PropertyIdsAreStableAndKeepTheirNames) {
    // One name is put together at run time, so equal ids must come from equal text and not from a
    // shared literal.
    EXPECT_EQ(PropertyToID("_FillAmount"), PropertyToID(std::string("_Fill") + "Amount"));
    EXPECT_NE(PropertyToID("_WobbleX"), PropertyToID("_WobbleZ"));
    EXPECT_EQ(PropertyName(PropertyToID("_IconMask")), "_IconMask");
}

TEST(MaterialValuesTest, MissingShaderFallsBackWithAMessage) {
    LogCapture log;
    Material broken("Broken", "no_such_shader");
    EXPECT_NE(broken.shader(), nullptr);
    // A name that climbs out of its folder is handled like a missing shader: the material still
    // gets a fallback, and a message is logged.
    Material sneaky("Sneaky", "../../etc/passwd");
    EXPECT_NE(sneaky.shader(), nullptr);
    ASSERT_GE(log.Entries().size(), 2u);
    EXPECT_NE(log.Entries()[0].message.find("no_such_shader"), std::string::npos);
}

TEST(MaterialAssetTest, LoadsFromContentWithItsTextures) {
    // The loader finds "Texture" and "Material" by their registered names, so this must come
    // before LoadDocument.
    RegisterRenderTypes();
    AssetDatabase database;
    ContentReport report;
    const auto document = nlohmann::json::parse(R"({"assets": [
        {"type": "Texture", "name": "Checker", "fields": {"color": [0, 1, 0, 1]}},
        {"type": "Material", "name": "FlaskLiquid", "fields": {
            "shader": "liquid", "blend": "transparent", "cull": "off",
            "floats": [{"name": "_FillAmount", "value": 0.3}],
            "colors": [{"name": "_Tint", "value": [1, 0.5, 0.25, 1]}],
            "vectors": [{"name": "_PositionInjection", "value": [0, 1, 0, 0.2]}],
            "textures": [{"name": "_MainTex", "texture": "Checker"}]}}]})");
    database.LoadDocument(document, "materials.json", report);
    database.ResolveAssets(report);
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty error list.
    ASSERT_TRUE(report.ok()) << report.errors().front().ToString();
    auto* material = database.Find<Material>("FlaskLiquid");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shaderName(), "liquid");
    EXPECT_EQ(material->blend, BlendMode::Transparent);
    EXPECT_EQ(material->cull, CullMode::Off);
    EXPECT_TRUE(material->isTransparent());
    EXPECT_FLOAT_EQ(material->GetFloat("_FillAmount"), 0.3f);
    EXPECT_EQ(material->GetColor("_Tint"), glm::vec4(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(material->GetVector("_PositionInjection"), glm::vec4(0, 1, 0, 0.2f));
    // Comparing pointers shows that the name "Checker" was resolved to the database's own texture
    // and not to a copy.
    EXPECT_EQ(material->GetTexture("_MainTex"), database.Find<Texture>("Checker"));
}

TEST(MaterialAssetTest, UnknownBlendModeIsNamedAndIgnored) {
    RegisterRenderTypes();
    LogCapture log;
    AssetDatabase database;
    ContentReport report;
    database.LoadDocument(nlohmann::json::parse(R"({"assets": [{"type": "Material",
        "name": "Odd", "fields": {"blend": "sparkly"}}]})"),
                          "odd.json", report);
    database.ResolveAssets(report);
    auto* material = database.Find<Material>("Odd");
    ASSERT_NE(material, nullptr);
    // The unknown word leaves the blend at Opaque, and the material is still made.
    EXPECT_EQ(material->blend, BlendMode::Opaque);
    bool named = false;
    for (const LogEntry& entry : log.Entries()) {
        // Every entry is searched because other messages may be logged before the one that names
        // the bad value.
        named = named || entry.message.find("sparkly") != std::string::npos;
    }
    EXPECT_TRUE(named);
}

TEST(MaterialAssetTest, TextureFileOutsideTheContentFolderIsRefused) {
    LogCapture log;
    Texture texture("Escape");
    texture.file = "../secret.png";
    texture.color = glm::vec4(1, 0, 0, 1);
    // The path climbs out with "..", so no pixels are loaded. The texture becomes a single pixel
    // of its colour, whose red of 1.0 is stored as byte 255.
    EXPECT_FALSE(texture.EnsurePixels());
    ASSERT_EQ(texture.width(), 1);
    EXPECT_EQ(texture.pixels()[0], 255);  // shows its colour instead
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_NE(log.Entries()[0].message.find("leaves the content folder"), std::string::npos);
}

}  // namespace
