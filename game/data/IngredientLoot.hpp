#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ShaderProperty.hpp"
#include "game/data/IngredientData.hpp"
#include "game/progression/ILoot.hpp"

namespace splice {

// The model the lootbox shows for an ingredient: its icon on a mesh and its liquid.
//
// The icon goes into the icon renderer's property block, so the icon material stays shared;
// the liquid's colours go into the liquid renderer's own material copy.
class IngredientLoot : public engine::Component, public ILoot<IngredientData> {
public:
    engine::Ref<engine::MeshRenderer> liquid;
    engine::Ref<engine::MeshRenderer> iconMeshRenderer;

    IngredientLoot();

    IngredientData* InitializeData() const override { return initializeData.Get(); }
    void Initialize(IngredientData& data) override;

    // The liquid renderer's own material, taken by Initialize (null before).
    engine::Material* liquidMaterial() const { return liquidMateriall.Get(); }

    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "liquid", liquid);
        engine::Field(v, "iconMeshRenderer", iconMeshRenderer);
    }

private:
    engine::Ref<engine::Material> liquidMateriall;
    engine::PropertyId iconProperty;
    engine::PropertyId iconMaskProperty;
    engine::PropertyId tintProperty;
    engine::PropertyId topColorProperty;
    engine::Ref<IngredientData> initializeData;
};

}  // namespace splice
