/*
 * Dresses a loot model as a given ingredient. The constructor looks up the shader property ids
 * once, and Initialize uses them to put the icon into a property block and the liquid colours into
 * a material. The two halves are independent: if one renderer is missing, an error is logged and
 * the other half is still applied.
 */
#include "game/data/IngredientLoot.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"
#include "engine/render/Texture.hpp"

namespace splice {

IngredientLoot::IngredientLoot()
    : iconProperty(engine::PropertyToID("_Icon")),
      iconMaskProperty(engine::PropertyToID("_IconMask")),
      tintProperty(engine::PropertyToID("_Tint")),
      topColorProperty(engine::PropertyToID("_TopColor")) {
    // All the work happens in Initialize, so the component has nothing to do per tick.
    receivesTicks_ = false;
}

void IngredientLoot::Initialize(IngredientData& data) {
    initializeData = &data;

    if (engine::MeshRenderer* icon = iconMeshRenderer.Get()) {
        engine::MaterialPropertyBlock block;
        // Reads the present block first, so properties already set on the renderer survive when
        // the block is written back.
        icon->GetPropertyBlock(block);
        block.SetTexture(iconProperty, data.sprite.Get());
        block.SetFloat(iconMaskProperty, 1.0f);
        icon->SetPropertyBlock(block);
    } else {
        engine::Log::Error(
            "IngredientLoot on '{0}': iconMeshRenderer is not set, so '{1}' shows "
            "no icon",
            gameObject()->name(), data.name());
    }

    // Null when the renderer or its material is missing; the error below tells the two cases
    // apart.
    liquidMateriall = liquid ? liquid->material() : nullptr;
    if (engine::Material* material = liquidMateriall.Get()) {
        material->SetColor(tintProperty, data.liquidColor);
        material->SetColor(topColorProperty, data.liquidTopColor);
    } else {
        engine::Log::Error(
            "IngredientLoot on '{0}': {1}, so '{2}' shows no liquid colours", gameObject()->name(),
            liquid ? "the liquid renderer has no material" : "liquid is not set", data.name());
    }
}

}  // namespace splice
