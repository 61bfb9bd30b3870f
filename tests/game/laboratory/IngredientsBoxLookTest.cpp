/*
 * Projects points on the flasks through a camera and checks where the carousel puts them on a 540
 * by 960 screen. SetUp instantiates the box template and keeps its selector; StandInFlasks makes
 * flasks that the selector is then launched with, and ScreenOf turns a flask's place in the world
 * into pixels. Swipes come in through the static InputHandler events, so nothing calls the swiper
 * directly while dragging. Frames must be stepped between an action and its check, because the
 * carousel moves over time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/math/Quaternions.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "game/data/IngredientData.hpp"
#include "game/data/ScopedPlayerData.hpp"
#include "game/laboratory/IngredientSelector.hpp"
#include "game/laboratory/IngredientSwiper.hpp"
#include "game/laboratory/InputHandler.hpp"
#include "tests/game/laboratory/CarouselFixture.hpp"
#include "tests/game/support/ContentGlTest.hpp"

using namespace splice;
using carouseltest::TestFlask;

namespace {

// The authored ingredients box seen through the laboratory's camera view, with stand-in
// flasks (coloured capsules): where the flasks land on screen, and a picture in
// /tmp/carousel_*.png for looking at. Skips where no GL context can be made.
class IngredientsBoxLookTest : public test::ContentGlTest {
protected:
    IngredientsBoxLookTest() : ContentGlTest(1.0f / 60.0f) {}

    void SetUp() override {
        ContentGlTest::SetUp();
        // A skip raised in the base SetUp leaves only that function, so this one has to return by
        // itself before it uses the assets or the world.
        if (!Ready()) {
            return;
        }
        // The limits in the tests scale with this size: half the width is 270 pixels and 0.4 of
        // the height is 384.
        engine::Screen::SetSize(540, 960);

        // Both swipe and tap tutorials are recorded as shown before the box is instantiated, so
        // the selector starts with that state in place.
        PlayerData::Tutorial done;
        done.tapIngredientShowed = done.swipeIngredientsShowed = true;
        player.data().tutorials.SetValue(done);

        // The backdrop is optional and only dresses the pictures, whereas a missing box template
        // below fails the test.
        if (engine::Template* backdrop = assets.FindTemplate("LaboratoryBackdrop")) {
            assets.Instantiate(*backdrop, *world);
        }
        engine::GameObject& eye = world->CreateGameObject("Laboratory camera view");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0.0f, 2.3f, -6.2f});
        eye.transform().SetRotation(engine::Quaternions::Euler(8.0f, 0.0f, 0.0f));
        camera = eye.AddComponent<engine::Camera>();
        camera->fieldOfView = 50.0f;

        engine::Template* boxTemplate = assets.FindTemplate("IngredientsBox");
        ASSERT_NE(boxTemplate, nullptr);
        engine::GameObject* box = assets.Instantiate(*boxTemplate, *world);
        ASSERT_NE(box, nullptr);
        selector = box->GetComponent<IngredientSelector>();
        ASSERT_NE(selector, nullptr);
    }
    void TearDown() override {
        ContentGlTest::TearDown();
        // The flag is static and outlives the world, so a test that stops in the middle of a swipe
        // would otherwise hand it on to the next one.
        IngredientSwiper::swiping = false;
    }

    // Builds flasks at the world's root and returns pointers that don't own them. Each call adds
    // new flasks and new data, so a test can call it twice for two separate groups.
    std::vector<Ingredient*> StandInFlasks(int count) {
        static const glm::vec4 colours[] = {{0.95f, 0.3f, 0.4f, 1},
                                            {0.3f, 0.75f, 0.95f, 1},
                                            {0.55f, 0.9f, 0.35f, 1},
                                            {0.98f, 0.8f, 0.25f, 1},
                                            {0.7f, 0.45f, 0.95f, 1}};
        std::vector<Ingredient*> flasks;
        for (int i = 0; i < count; ++i) {
            auto data = std::make_unique<IngredientData>();
            engine::GameObject& object = world->CreateGameObject("Flask");
            auto* flask = object.AddComponent<TestFlask>();
            flask->SetData(data.get());
            // The flask already holds the raw pointer. Moving the unique_ptr, or growing the
            // vector later, leaves the data itself at the same address.
            datas.push_back(std::move(data));
            engine::GameObject& body = world->CreateGameObject("Body", &object.transform());
            // A centre at 0.17 with a height of 0.34 makes the capsule reach from 0 to 0.34 above
            // the flask's origin, the two heights that the size check projects.
            body.transform().SetLocalPosition({0.0f, 0.17f, 0.0f});
            auto* filter = body.AddComponent<engine::MeshFilter>();
            filter->shape.kind = "capsule";
            filter->shape.radius = 0.09f;
            filter->shape.height = 0.34f;
            filter->SetMesh(filter->shape.Build());
            auto material = std::make_unique<engine::Material>("StandIn", "lit");
            // The five colours repeat, so flask 5 looks like flask 0 while direct neighbours
            // differ in the pictures.
            material->SetColor("_Color", colours[i % 5]);
            body.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
            flasks.push_back(flask);
        }
        return flasks;
    }

    // Gives x and y in pixels and the depth in z. The default height of 0.17 is the middle of the
    // capsule.
    glm::vec3 ScreenOf(const Ingredient& flask, float up = 0.17f) const {
        return camera->WorldToScreenPoint(flask.transform()->TransformPoint({0, up, 0}));
    }

    void Save(const std::string& name) { SavePicture("/tmp/carousel_" + name + ".png", 2000u); }

    ScopedPlayerData player;
    // Both pointers refer to components on objects in the world and stay null until SetUp has
    // reached them.
    engine::Camera* camera = nullptr;
    IngredientSelector* selector = nullptr;
    // Owns the data that the flasks point to, for the whole of a test.
    std::vector<std::unique_ptr<IngredientData>> datas;
};

TEST_F(IngredientsBoxLookTest, TheCentreFlaskIsTheLargestAndARightSwipeMovesTheFlasksRight) {
    std::vector<Ingredient*> flasks = StandInFlasks(9);
    ASSERT_TRUE(selector->LaunchSwiper(IngredientSwiperType::Common, flasks, true));
    IngredientSwiper* swiper = selector->ActiveIngredientSwiper();
    ASSERT_NE(swiper, nullptr);
    // Index 4 is the middle of nine, with four flasks on either side, so neighbours 3 and 5 exist
    // and the ends of the list don't limit how many fit across.
    swiper->MoveIngredientToViewImmediately(*flasks[4]);
    world->StepFrames(30);
    Save("common");

    // The centre flask stands nearest the camera and is drawn the tallest.
    auto screenHeight = [this](const Ingredient& flask) {
        return ScreenOf(flask, 0.34f).y - ScreenOf(flask, 0.0f).y;
    };
    // The factor asks for a clear difference: beside a neighbour 100 pixels tall, the centre flask
    // must be taller than 110. A smaller z means nearer to the camera.
    for (int neighbour : {3, 5}) {
        EXPECT_GT(screenHeight(*flasks[4]), screenHeight(*flasks[neighbour]) * 1.1f);
        EXPECT_LT(ScreenOf(*flasks[4]).z, ScreenOf(*flasks[neighbour]).z);
    }
    // In the lower part of the screen, five to seven across its width.
    EXPECT_LT(ScreenOf(*flasks[4]).y, engine::Screen::height() * 0.4f);
    EXPECT_GT(ScreenOf(*flasks[4]).y, 0.0f);
    EXPECT_NEAR(ScreenOf(*flasks[4]).x, engine::Screen::width() * 0.5f, 2.0f);
    int across = 0;
    for (Ingredient* flask : flasks) {
        const glm::vec3 at = ScreenOf(*flask);
        // The condition adds 1 or 0. Inactive flasks are left out explicitly because their
        // transforms still project to a screen position.
        across += flask->gameObject()->activeInHierarchy() && at.x > 0.0f &&
                  at.x < engine::Screen::width();
    }
    EXPECT_GE(across, 5);
    EXPECT_LE(across, 7);

    // The finger on the centre flask starts a swipe through the carousel's band.
    engine::PointerEventData finger;
    const glm::vec3 start = ScreenOf(*flasks[4]);
    finger.position = {start.x, start.y};
    InputHandler::OnBeginDragEvent.Invoke(finger);
    ASSERT_TRUE(IngredientSwiper::swiping);
    for (int i = 0; i < 6; ++i) {
        // Only the delta changes between events. Six events of 30 make 180 pixels in total, with
        // one frame after each for the carousel to follow.
        finger.delta = {30.0f, 0.0f};
        InputHandler::OnDragEvent.Invoke(finger);
        world->StepFrames(1);
    }
    Save("swiping");
    // Compared before the drag ends, since the frames after the release let the carousel settle
    // elsewhere. From a start near 270 the flask must pass 280.
    EXPECT_GT(ScreenOf(*flasks[4]).x, start.x + 10.0f);
    InputHandler::OnEndDragEvent.Invoke(finger);
    world->StepFrames(60);
    Save("snapped");
}

TEST_F(IngredientsBoxLookTest, TheEpicCarouselSlidesInFromItsSide) {
    std::vector<Ingredient*> common = StandInFlasks(6);
    std::vector<Ingredient*> epic = StandInFlasks(3);
    // The type has to be set before the first launch, because both launches get the same mixed
    // list and the selector picks the flasks of the requested type from it.
    for (Ingredient* flask : epic) {
        flask->IngredientData()->SwiperType = IngredientSwiperType::Epic;
    }
    std::vector<Ingredient*> all = common;
    all.insert(all.end(), epic.begin(), epic.end());
    ASSERT_TRUE(selector->LaunchSwiper(IngredientSwiperType::Common, all, true));
    world->StepFrames(30);
    ASSERT_TRUE(selector->LaunchSwiper(IngredientSwiperType::Epic, all, false));
    // Six frames catch the switch under way, with the first epic flask still right of 270. After
    // 30 more it must be within 2 pixels of the middle, and the two checks together show a slide
    // from the right.
    world->StepFrames(6);
    Save("switching");
    EXPECT_GT(ScreenOf(*epic[0]).x, engine::Screen::width() * 0.5f);
    world->StepFrames(30);
    Save("epic");
    EXPECT_NEAR(ScreenOf(*epic[0]).x, engine::Screen::width() * 0.5f, 2.0f);
    EXPECT_FALSE(common[0]->gameObject()->activeInHierarchy());
}

}  // namespace
