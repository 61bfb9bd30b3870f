/*
 * Gives carousel tests a world where swipers, flasks and pointer events are built in code. Static
 * flags of the swiper, injector and flask classes outlive a test, so the constructor sets them to
 * a known state before the test body runs. A test typically makes flasks and a swiper, sends it
 * pointer events aimed at world points, and reads the positions of its spots back.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "game/data/IngredientData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/ScopedPlayerData.hpp"
#include "game/laboratory/Ingredient.hpp"
#include "game/laboratory/IngredientSwiper.hpp"
#include "game/laboratory/Injector.hpp"

namespace carouseltest {

// Used both as the carousel's layer and as the bit in its swipe mask, 1 << 8 = 256; the two must
// agree for the band to be found.
constexpr int kSwipeLayer = 8;

// A flask whose ingredient can be set without the ingredients box.
class TestFlask : public splice::Ingredient {
public:
    // Stores the pointer and nothing more, so the rest of a flask's setup doesn't run and the
    // caller keeps ownership of the data.
    void SetData(splice::IngredientData* data) { ingredientData_ = data; }
};

// A 60 fps world with a camera looking along +z at the origin from 5 units away, saved
// tutorials (the carousel follows the finger) and helpers to build carousels of flasks.
class CarouselFixture : public ::testing::Test {
protected:
    CarouselFixture() {
        engine::GameObject& cameraObject = world.CreateGameObject("Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({0.0f, 0.0f, -5.0f});
        camera = cameraObject.AddComponent<engine::Camera>();
        SetTutorialsDone(true);
        splice::IngredientSwiper::swiping = false;
        splice::Injector::isBlockTouch = false;
        splice::Ingredient::isPicked = false;
    }
    // Clears the flags a test may have left set in the middle of a swipe or pick, since they would
    // carry over into the next test.
    ~CarouselFixture() override {
        splice::IngredientSwiper::swiping = false;
        splice::Ingredient::isPicked = false;
    }

    // Changes a copy of the whole tutorial record and writes it back, so the flags of other
    // tutorials keep their values.
    void SetTutorialsDone(bool done) {
        splice::PlayerData::Tutorial tutorials = player.data().tutorials.Value();
        tutorials.tapIngredientShowed = done;
        tutorials.swipeIngredientsShowed = done;
        player.data().tutorials.SetValue(tutorials);
    }

    // A carousel at `position` with a thin band collider on the swipe layer.
    splice::IngredientSwiper& MakeSwiper(const char* name = "Carousel",
                                         engine::Transform* parent = nullptr) {
        engine::GameObject& object = world.CreateGameObject(name, parent);
        object.SetLayer(kSwipeLayer);
        auto* band = object.AddComponent<engine::BoxCollider>();
        band->size = {4.0f, 0.6f, 0.1f};
        auto* swiper = object.AddComponent<splice::IngredientSwiper>();
        swiper->swipeMask = 1 << kSwipeLayer;
        return *swiper;
    }

    // Each flask gets a data object of its own, so a test can change one without touching the
    // others. A count of 0 gives an empty list.
    std::vector<splice::Ingredient*> MakeFlasks(
        int count, splice::IngredientSwiperType type = splice::IngredientSwiperType::Common) {
        std::vector<splice::Ingredient*> flasks;
        for (int i = 0; i < count; ++i) {
            auto data = std::make_unique<splice::IngredientData>();
            data->SwiperType = type;
            engine::GameObject& object = world.CreateGameObject("Flask");
            auto* flask = object.AddComponent<TestFlask>();
            flask->SetData(data.get());
            // Moving the unique_ptr, or growing the vector later, leaves the data at the same
            // address, so the flask's pointer stays good.
            datas.push_back(std::move(data));
            flasks.push_back(flask);
        }
        return flasks;
    }

    // Local x in list order, so the result doesn't depend on where the carousel stands.
    static std::vector<float> SpotXs(const splice::IngredientSwiper& swiper) {
        std::vector<float> xs;
        for (const auto& spot : swiper.IngredientSpots()) {
            xs.push_back(spot->localPosition().x);
        }
        return xs;
    }

    // The point goes through the camera, but deltaX is passed on as given, without conversion from
    // world units.
    engine::PointerEventData PointerAt(const glm::vec3& worldPoint, float deltaX = 0.0f) const {
        engine::PointerEventData data;
        const glm::vec3 screen = camera->WorldToScreenPoint(worldPoint);
        data.position = {screen.x, screen.y};
        data.delta = {deltaX, 0.0f};
        return data;
    }

    // Declared before the world, so the player data is in place before the first object is made
    // and still there while the world is destroyed.
    splice::ScopedPlayerData player;
    engine::World world{engine::WorldOptions{.seed = 1, .fixedFrameTime = 1.0f / 60.0f}};
    engine::Camera* camera = nullptr;
    std::vector<std::unique_ptr<splice::IngredientData>> datas;
};

}  // namespace carouseltest
