/*
 * Renders a row of seven flasks built from the content's templates and checks by pixel colour that
 * an open flask shows its icon while a locked one shows a grey shape. The scene gets its database,
 * laboratory and runtime before the flasks are initialised, then a camera and lights. Pixels are
 * found by projecting a flask's label through that camera, so they must be read while it still
 * shows the whole row. The saved images are for viewing by eye; the test itself judges only the
 * two labels and the badge.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Quaternions.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/Renderer.hpp"
#include "game/data/Database.hpp"
#include "game/data/DatabaseCollection.hpp"
#include "game/data/IngredientData.hpp"
#include "game/data/ScopedPlayerData.hpp"
#include "game/flow/Runtime.hpp"
#include "game/laboratory/Ingredient.hpp"
#include "game/laboratory/Laboratory.hpp"
#include "game/publisher/Orvel.hpp"
#include "tests/game/support/ContentGlTest.hpp"

using namespace splice;

namespace {

// The flask templates on the carousel's line, seen from the laboratory's camera, rendered into
// an offscreen window (/tmp/flasks_row.png and a close-up /tmp/flasks_close.png). Skips where no
// GL context can be made.
class FlaskScreenshotTest : public test::ContentGlTest {
protected:
    FlaskScreenshotTest() : ContentGlTest(1.0f / 30.0f) {}

    // Both names must exist in the loaded content, since the lookups are dereferenced at once.
    // Placing and scaling come before Initialize, which gives the flask its ingredient and type.
    Ingredient& Flask(const char* templateName, const char* ingredient, IngredientType type,
                      const glm::vec3& at, float scale) {
        engine::GameObject* object = assets.Instantiate(*assets.FindTemplate(templateName), *world);
        object->transform().SetPosition(at);
        object->transform().SetLocalScale(glm::vec3(scale));
        Ingredient* flask = object->GetComponent<Ingredient>();
        flask->Initialize(*assets.Find<IngredientData>(ingredient), type);
        return *flask;
    }

    // The picture's pixel under a world point.
    glm::ivec3 PixelAt(const glm::vec3& point) {
        // Each call captures a fresh frame, so the colour belongs to the scene as it stands at the
        // call.
        std::vector<std::uint8_t> rgba;
        int width = 0;
        int height = 0;
        std::string error;
        EXPECT_TRUE(renderer->CaptureFrame(rgba, width, height, error)) << error;
        const glm::vec3 screen = camera->WorldToScreenPoint(point);
        const int x = static_cast<int>(screen.x);
        // Screen y counts up from the bottom but picture rows count down from the top: with a
        // height of 100, y = 30 is row 69.
        const int y = height - 1 - static_cast<int>(screen.y);
        // Four bytes per pixel, with alpha left out of the result. The point has to lie inside the
        // picture for the index to be valid.
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    static glm::vec3 LabelCentre(const Ingredient& flask) {
        return flask.iconMeshRenderer->transform()->position();
    }

    // Null until the test makes its camera, which must happen before PixelAt is called.
    engine::Camera* camera = nullptr;
};

TEST_F(FlaskScreenshotTest, TheCarouselLineShowsOpenIconsAndHidesLockedOnes) {
    ScopedPlayerData playerData;
    // The frog is new: its badge shows.
    playerData.data().items.SetValue({{"Frog", true}});
    // Saved because the config is shared beyond this test; the switch is on only while the flasks
    // are made.
    const int newImage = Orvel::gameConfig().newIngredintImage;
    Orvel::gameConfig().newIngredintImage = 1;
    world->CreateGameObject("Database").AddComponent<Database>()->databaseCollection =
        assets.Find<DatabaseCollection>("GameDatabase");
    engine::GameObject& root = world->CreateGameObject("Runtime");
    world->CreateGameObject("Laboratory", &root.transform()).AddComponent<Laboratory>();
    root.AddComponent<Runtime>();
    engine::RenderSettings& settings = engine::RenderSettings::Of(*world);
    settings.ambientLight = glm::vec4(0.62f, 0.62f, 0.7f, 1.0f);
    engine::GameObject& cameraObject = world->CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0.0f, 2.3f, -6.2f});
    cameraObject.transform().SetRotation(engine::Quaternions::Euler(8.0f, 0.0f, 0.0f));
    camera = cameraObject.AddComponent<engine::Camera>();
    camera->fieldOfView = 50.0f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = glm::vec4(0.78f, 0.86f, 0.95f, 1.0f);
    engine::GameObject& sun = world->CreateGameObject("Sun");
    sun.transform().SetLocalRotation(engine::Quaternions::Euler(50.0f, -30.0f, 0.0f));
    sun.AddComponent<engine::Light>()->intensity = 0.8f;

    struct Spot {
        const char* templateName;
        const char* ingredient;
        IngredientType type;
    };
    // The order is the place in the row, and later checks use it: 3 is the open frog in the
    // middle, 0 the locked bird at the left end.
    const Spot spots[] = {{"FlaskCommon", "Bird", IngredientType::Closed},
                          {"FlaskCommon", "Cheetah", IngredientType::Reward},
                          {"FlaskFortune", "Fortune", IngredientType::Fortune},
                          {"FlaskCommon", "Frog", IngredientType::Open},
                          {"FlaskEpic", "Gorilla", IngredientType::Open},
                          {"FlaskEpic", "Rocket", IngredientType::Closed},
                          {"FlaskCommon", "Shark", IngredientType::Inter}};
    std::vector<Ingredient*> flasks;
    for (int i = 0; i < 7; ++i) {
        // The middle flask is largest and nearest the camera, its neighbours less so. For i = 0, x
        // is -0.9, stretched to -1.17, with scale 0.9 and z = -3.4; for i = 3, x is 0, scale 1.5
        // and z = -3.65.
        const float x = 0.3f * static_cast<float>(i - 3);
        const float scale = i == 3 ? 1.5f : (i == 2 || i == 4 ? 1.15f : 0.9f);
        const float z = -3.4f - (i == 3 ? 0.25f : (i == 2 || i == 4 ? 0.1f : 0.0f));
        flasks.push_back(&Flask(spots[i].templateName, spots[i].ingredient, spots[i].type,
                                {x * 1.3f, 0.75f, z}, scale));
    }
    // Put back before the badge is checked: the badge was decided while the flask was made and
    // doesn't need the switch any more.
    Orvel::gameConfig().newIngredintImage = newImage;
    EXPECT_TRUE(flasks[3]->newObject->activeSelf());
    // Twenty frames of 1/30 s let about 0.67 s pass before the picture is taken.
    world->StepFrames(20);
    std::string error;
    ASSERT_TRUE(engine::SaveScreenshot(*world, "/tmp/flasks_row.png", error)) << error;

    // Green must beat red by more than 40 of 255: with red 90, a green of 131 passes and 130 does
    // not.
    const glm::ivec3 frog = PixelAt(LabelCentre(*flasks[3]));
    EXPECT_GT(frog.y, frog.x + 40) << "the open frog flask shows its green icon";
    // Grey means that neighbouring channels differ by less than 40, so (120, 140, 130) would pass.
    const glm::ivec3 bird = PixelAt(LabelCentre(*flasks[0]));
    EXPECT_LT(std::abs(bird.x - bird.y), 40) << "the locked bird flask shows a grey silhouette";
    EXPECT_LT(std::abs(bird.y - bird.z), 40);

    // Close-ups of each kind of flask.
    for (int i : {0, 1, 2, 3, 4, 5}) {
        const glm::vec3 at = flasks[static_cast<size_t>(i)]->transform()->position();
        // Moves the camera that PixelAt uses, so the colour checks have to come first. It stands
        // 1.1 in front of the flask: z = -4.75 for the middle one.
        cameraObject.transform().SetPosition({at.x, 1.0f, at.z - 1.1f});
        cameraObject.transform().SetRotation(engine::Quaternions::Euler(6.0f, 0.0f, 0.0f));
        world->StepFrames(2);
        // The ingredient names in the table differ, so each close-up gets a file of its own, such
        // as flasks_close_Frog.png.
        const std::string path = "/tmp/flasks_close_" + std::string(spots[i].ingredient) + ".png";
        ASSERT_TRUE(engine::SaveScreenshot(*world, path, error)) << error;
    }
}

}  // namespace
