#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"
#include "game/flow/EnabledEventListener.hpp"
#include "game/flow/LevelCallbacks.hpp"
#include "game/runner/ObstacleContact.hpp"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace splice {

// A stone hanging over the lane that drops when the player comes near and stuns whoever it
// touches, player or bot.
//
// - Start: only while the remote switch allObstacles is exactly 1 does the stone stay; it then
//   creates its screen-edge marker (templateIndicator) under the first child of the interface
//   root, fully transparent and inactive. Otherwise the stone deactivates itself.
// - OnRunLevel: `follower` = the level's player racer.
// - Each frame tick with a follower (and the switch still 1): the marker is updated while the
//   stone has not started falling; a falling stone moves along its own down axis at
//   speedStone units per second; a resting stone starts falling once the player is within
//   distanceStartStone of it.
// - Marker: hidden (transparent, inactive) while the stone's projection is on screen.
//   Otherwise, while the player is within distanceEnabledStone, it shows, blinking with alpha
//   ping-pong(time x speedIndicator, 1), at the stone's screen x (in its parent's local space,
//   clamped to [-W/2, W/2 - marker width], W the canvas width), at its own height.
// - Contact with a racer: the racer gets `behaviour`, the effect appears at positionFX, the
//   marker and the stone are removed. The marker is also removed when the stone is destroyed
//   any other way (with its level), so none is left on the screen.
class StoneObstacle : public EnabledEventListener<ContactObstacle>, public ILevelRun {
public:
    engine::Ref<engine::Template> templateIndicator;
    float distanceEnabledStone = 6.0f;
    float distanceStartStone = 2.0f;
    float speedStone = 2.0f;
    float speedIndicator = 2.0f;
    bool isComplite = false;
    engine::Ref<DummyController> follower;
    engine::Ref<engine::RectTransform> PanelIndicator;
    engine::Ref<engine::RectTransform> canvasRect;
    engine::Ref<engine::Image> indicator;

    void VisitFields(engine::FieldVisitor& v) override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnRunLevel(Level& level) override;

    // The world distance from the player's racer to the stone; 100 without a player.
    float DistanceToPlayer() const;

private:
    void UpdateIndicator();
    void HideIndicator();
    void DestroyIndicator();
};

}  // namespace splice
