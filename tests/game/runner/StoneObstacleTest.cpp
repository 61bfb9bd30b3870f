/*
 * Checks the warning marker and the fall of a stone obstacle. SetUp creates the camera that a
 * stone can be in or out of view of, and the interface panel that receives the marker; the marker
 * is there after a stone's first frame, so tests step once before they look at it. Several tests
 * then assign a follower and move that racer by hand to change its distance. Marker and stone sit
 * in separate hierarchies, so the removal tests check the marker on its own.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/runner/StoneObstacle.hpp"
#include "tests/game/runner/ObstacleFixture.hpp"

using namespace splice;
using namespace splice::obstacletest;

namespace {

// A camera at (0, 2, -6) looking along the course, an interface root whose first child is a
// full-screen panel, and a player racer.
class StoneObstacleTest : public ObstacleFixture {
protected:
    void SetUp() override {
        ObstacleFixture::SetUp();
        engine::GameObject& camera = World().CreateGameObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        camera.transform().SetPosition({0, 2, -6});

        engine::GameObject& ui = World().CreateGameObject("UI");
        ui.AddComponent<engine::RectTransform>();
        ui.AddComponent<engine::Canvas>();
        engine::GameObject& panel = World().CreateGameObject("Panel", &ui.transform());
        panel.AddComponent<engine::RectTransform>()->Stretch();
        ui.AddComponent<UIScreens>();
        this->panel = &panel;
    }

    StoneObstacle& Stone(const glm::vec3& position) {
        auto* stone = Spawn("Stone", position).GetComponentInChildren<StoneObstacle>(true);
        EXPECT_NE(stone, nullptr);
        return *stone;
    }
    engine::GameObject* Marker(const StoneObstacle& stone) {
        return stone.PanelIndicator ? stone.PanelIndicator->gameObject() : nullptr;
    }
    float MarkerAlpha(const StoneObstacle& stone) { return stone.indicator->color.w; }

    engine::GameObject* panel = nullptr;
};

TEST_F(StoneObstacleTest, AStoneInViewNeverShowsItsMarkerHoweverNearThePlayerIs) {
    StoneObstacle& stone = Stone({0, 0, 2});
    DummyController& player = Racer("Player", {0, 0, -3});
    Frames(1);
    ASSERT_NE(Marker(stone), nullptr);
    EXPECT_EQ(Marker(stone)->transform().parent(), &panel->transform());
    stone.follower = &player;
    for (int frame = 0; frame < 120; ++frame) {
        // The player walks up to just outside the falling distance.
        const float z = std::min(-3.0f + frame * 0.05f, 2.0f - 1.7f);
        player.transform()->SetPosition({0, 0, z});
        Frames(1);
        ASSERT_FALSE(Marker(stone)->activeSelf()) << frame;
        ASSERT_FLOAT_EQ(MarkerAlpha(stone), 0.0f) << frame;
    }
    EXPECT_FALSE(stone.isComplite);
}

TEST_F(StoneObstacleTest, AStoneOutOfViewBlinksItsMarkerAtTheClampedScreenEdge) {
    // Beside the camera, far off the right edge of the screen, 3.4 from the player.
    StoneObstacle& stone = Stone({5, 0, -5.5f});
    DummyController& player = Racer("Player", {2, 0, -5});
    Frames(1);
    stone.follower = &player;
    Frames(1);
    engine::GameObject* marker = Marker(stone);
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->activeSelf());
    const float canvasWidth = stone.canvasRect->rect().width;
    const float markerWidth = stone.PanelIndicator->rect().width;
    // Positions are measured from the centre of the canvas, so the right edge is at half its
    // width, and the marker is kept one marker width inside it: a canvas 1000 wide with a marker
    // of 100 would give 400.
    EXPECT_NEAR(stone.PanelIndicator->localPosition().x, canvasWidth * 0.5f - markerWidth, 1e-3f);
    const float height = stone.PanelIndicator->localPosition().y;
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        // The alpha runs from 0 to 1 and back with world time: a product of 1.3 gives 0.7. The
        // lowest and highest values are collected to show that the blink covers nearly the whole
        // range within 60 frames.
        const float expected = engine::Mathf::PingPong(
            static_cast<float>(World().time().time()) * stone.speedIndicator, 1.0f);
        EXPECT_NEAR(MarkerAlpha(stone), expected, 1e-4f) << frame;
        lowest = std::min(lowest, MarkerAlpha(stone));
        highest = std::max(highest, MarkerAlpha(stone));
    }
    EXPECT_LT(lowest, 0.05f);
    EXPECT_GT(highest, 0.95f);
    EXPECT_FLOAT_EQ(stone.PanelIndicator->localPosition().y, height);

    // Too far from the player: no marker.
    player.transform()->SetPosition({-3, 0, -5});
    Frames(1);
    EXPECT_FALSE(marker->activeSelf());
}

TEST_F(StoneObstacleTest, TheStoneFallsOnceThePlayerIsNearAndItsMarkerGoes) {
    StoneObstacle& stone = Stone({5, 0, -5.5f});
    DummyController& player = Racer("Player", {2, 0, -5});
    Frames(1);
    stone.follower = &player;
    Frames(2);
    ASSERT_TRUE(Marker(stone)->activeSelf());
    const float restY = stone.transform()->position().y;
    EXPECT_FALSE(stone.isComplite);
    // Within 2 of the stone (and clear of its volume).
    player.transform()->SetPosition({5, 0, -4.2f});
    // This frame detects the player, and the stone still has its old height after it. The 30
    // frames that follow each lower it by speedStone / 60, so a speed of 6 would bring it down by
    // 3.
    Frames(1);
    EXPECT_TRUE(stone.isComplite);
    EXPECT_FLOAT_EQ(stone.transform()->position().y, restY);
    Frames(30);
    EXPECT_NEAR(stone.transform()->position().y, restY - 30 * stone.speedStone / 60.0f, 1e-3f);
    EXPECT_FALSE(Marker(stone)->activeSelf());
}

TEST_F(StoneObstacleTest, AStoneThatHitsARacerTakesItsMarkerAlong) {
    ProbeBehaviour stun;
    StoneObstacle& stone = Stone({0, 0, 8});
    stone.behaviour = &stun;
    Frames(1);
    // These references turn false when their objects are destroyed. They are taken before the hit,
    // because the stone and its fields must not be read afterwards.
    engine::Ref<engine::GameObject> marker(Marker(stone));
    engine::Ref<StoneObstacle> alive(&stone);
    ASSERT_TRUE(marker);
    DummyController& bot = Racer("Bot", {0, 0, 8});
    Frames(3);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(marker);
    EXPECT_NE(World().Find("ObstacleHitFx"), nullptr);
    if (StackWorks()) {
        EXPECT_EQ(bot.Behaviours().size(), 1u);
    }
}

TEST_F(StoneObstacleTest, AStoneRemovedWithItsLevelLeavesNoMarkerOnTheScreen) {
    StoneObstacle& stone = Stone({0, 0, 8});
    Frames(1);
    engine::Ref<engine::GameObject> marker(Marker(stone));
    ASSERT_TRUE(marker);
    // The marker hangs under the interface panel and not under this root, so destroying the course
    // does not take it along by hierarchy; it has to be removed together with the stone.
    World().Destroy(*stone.transform()->root()->gameObject());
    Frames(1);
    EXPECT_FALSE(marker);
}

TEST_F(StoneObstacleTest, WithoutTheExactSwitchThereIsNoStoneAndNoMarker) {
    // Set before the stone is spawned. A value of 2 counts as off here, so the switch is not a
    // plain test for non-zero.
    Orvel::gameConfig().allObstacles = 2;
    StoneObstacle& stone = Stone({0, 0, 8});
    Frames(1);
    EXPECT_FALSE(stone.gameObject()->activeSelf());
    EXPECT_EQ(Marker(stone), nullptr);
    EXPECT_EQ(panel->transform().childCount(), 0u);
}

}  // namespace
