#pragma once

#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "game/data/IngredientData.hpp"
#include "game/progression/ILoot.hpp"

namespace splice {

// The model the lootbox shows for an ingredient: its icon on a mesh and its liquid.
//
// The values meant for the renderers are kept here (iconValues, liquidValues) until the
// liquid and the mesh renderer exist to take them.
class IngredientLoot : public engine::Component, public ILoot<IngredientData> {
public:
    static constexpr std::string_view kIconProperty = "_Icon";
    static constexpr std::string_view kIconMaskProperty = "_IconMask";
    static constexpr std::string_view kTintProperty = "_Tint";
    static constexpr std::string_view kTopColorProperty = "_TopColor";

    // The per-object values of the icon renderer.
    struct IconValues {
        std::string icon;  // texture name
        float iconMask = 0.0f;
    };
    // The liquid material's colours.
    struct LiquidValues {
        glm::vec4 tint{1.0f};
        glm::vec4 topColor{1.0f};
    };

    engine::Ref<engine::GameObject> liquid;
    engine::Ref<engine::GameObject> iconMeshRenderer;

    IngredientLoot() { receivesTicks_ = false; }

    IngredientData* InitializeData() const override { return initializeData.Get(); }
    void Initialize(IngredientData& data) override;

    const IconValues& iconValues() const { return iconValues_; }
    const LiquidValues& liquidValues() const { return liquidValues_; }

    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "liquid", liquid);
        engine::Field(v, "iconMeshRenderer", iconMeshRenderer);
    }

private:
    engine::Ref<IngredientData> initializeData;
    IconValues iconValues_;
    LiquidValues liquidValues_;
};

}  // namespace splice
