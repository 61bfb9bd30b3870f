#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Material.hpp"
#include "game/UI/RoadWidgetElement.hpp"
#include "game/flow/LevelIngredient.hpp"

namespace splice {

// One level: the course template (its root carries a Level), its look and the laboratory's
// offer.
class LevelData : public engine::DataAsset {
public:
    engine::Ref<engine::Template> levelTemplate;
    glm::vec4 colorFog{1.0f};
    engine::Ref<engine::Material> skybox;  // null: the default sky
    std::vector<LevelIngredient> levelIngredients;
    std::vector<RoadWidgetElement> levelElements;

    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "levelTemplate", levelTemplate);
        engine::Field(v, "colorFog", colorFog);
        engine::Field(v, "skybox", skybox);
        engine::Field(v, "levelIngredients", levelIngredients);
        engine::Field(v, "levelElements", levelElements);
    }
};

}  // namespace splice
