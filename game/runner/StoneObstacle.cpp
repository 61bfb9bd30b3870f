/*
 * Drops a stone once the player's racer comes close, and until then warns of it with a blinking
 * marker while the stone is off screen. Start prepares the marker and OnRunLevel supplies the
 * racer to measure from; before that Update does nothing. Each tick handles the marker first and
 * the fall second. The marker hangs under the interface root and not under the stone, so both the
 * contact path and OnDestroy have to remove it.
 */
#include "game/runner/StoneObstacle.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/flow/Level.hpp"
#include "game/runner/DummyController.hpp"

namespace splice {

namespace {

// Update returns early without a follower, so within this class the value only answers outside
// callers of DistanceToPlayer.
constexpr float kNoPlayerDistance = 100.0f;

void SetAlpha(engine::Image& image, float alpha) {
    image.color.w = alpha;
}

}  // namespace

void StoneObstacle::VisitFields(engine::FieldVisitor& v) {
    ContactObstacle::VisitFields(v);
    engine::Field(v, "templateIndicator", templateIndicator);
    engine::Field(v, "distanceEnabledStone", distanceEnabledStone);
    engine::Field(v, "distanceStartStone", distanceStartStone);
    engine::Field(v, "speedStone", speedStone);
    engine::Field(v, "speedIndicator", speedIndicator);
}

void StoneObstacle::Start() {
    if (!StoneObstaclesEnabled()) {
        gameObject()->SetActive(false);
        return;
    }
    UIScreens* screens = UIScreens::Instance();
    engine::AssetDatabase* database = engine::AssetDatabase::Current();
    // Without these the stone still falls and hits; it merely has no marker, and UpdateIndicator
    // returns at its first check.
    if (!screens || !database || !templateIndicator) {
        return;
    }
    engine::Transform* root = screens->transform();
    if (root->childCount() == 0) {
        return;
    }
    // The canvas is optional: without its rectangle UpdateIndicator takes the width of the
    // marker's parent instead.
    if (engine::Canvas* canvas = screens->Canvas()) {
        canvasRect = canvas->GetComponent<engine::RectTransform>();
    }
    engine::GameObject* marker =
        database->Instantiate(*templateIndicator, *world(), root->GetChild(0));
    if (!marker) {
        return;
    }
    PanelIndicator = marker->GetComponent<engine::RectTransform>();
    indicator = marker->GetComponentInChildren<engine::Image>(true);
    if (indicator) {
        SetAlpha(*indicator, 0.0f);
    }
    marker->SetActive(false);
}

void StoneObstacle::OnRunLevel(Level& level) {
    // The cast gives null when there is no player controller or it is of another type, which
    // leaves the stone idle.
    follower = dynamic_cast<DummyController*>(level.PlayerController());
}

float StoneObstacle::DistanceToPlayer() const {
    if (!follower) {
        return kNoPlayerDistance;
    }
    return glm::distance(follower->transform()->position(), transform()->position());
}

void StoneObstacle::Update() {
    if (!follower || !StoneObstaclesEnabled()) {
        return;
    }
    UpdateIndicator();
    // The tick that sets isComplite does not move the stone; the fall begins on the next one. This
    // class never resets the flag, so the stone keeps falling even if the player moves away again.
    // A tilted stone falls along its tilt, because the direction is its own up axis reversed.
    if (isComplite) {
        engine::Transform& self = *transform();
        self.SetPosition(self.position() - self.up() * (speedStone * world()->time().deltaTime()));
    } else if (DistanceToPlayer() < distanceStartStone) {
        isComplite = true;
    }
}

void StoneObstacle::UpdateIndicator() {
    if (!PanelIndicator) {
        return;
    }
    engine::Camera* camera = engine::Camera::main(*world());
    if (!camera) {
        return;
    }
    // A falling or far stone has no marker either: left as it was, the marker would stay on
    // the screen after the player has passed the stone. Checked before the projection, since
    // nearly every stone of a course is far from the player.
    if (isComplite || DistanceToPlayer() >= distanceEnabledStone) {
        HideIndicator();
        return;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(transform()->position());
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    const bool onScreen =
        screen.x >= 0.0f && screen.x <= width && screen.y >= 0.0f && screen.y <= height;
    if (onScreen) {
        HideIndicator();
        return;
    }
    engine::GameObject& marker = *PanelIndicator->gameObject();
    if (!marker.activeSelf()) {
        marker.SetActive(true);
    }
    if (indicator) {
        const float time = static_cast<float>(world()->time().time());
        // At speedIndicator 2 the alpha climbs from 0 to 1 in half a second and is back at 0 after
        // a full one; at 0.75 s it is ping-pong(1.5, 1) = 0.5.
        SetAlpha(*indicator, engine::Mathf::PingPong(time * speedIndicator, 1.0f));
    }
    engine::RectTransform* parent = PanelIndicator->parentRect();
    engine::Vec2 local{0.0f};
    if (!parent || !parent->ScreenPointToLocal(engine::Vec2(screen.x, screen.y), local)) {
        return;
    }
    // The marker's full width is taken off the right bound only: a canvas 1000 wide and a marker
    // 100 wide allow x from -500 to 400.
    const float canvasWidth = canvasRect ? canvasRect->rect().width : parent->rect().width;
    const float markerWidth = PanelIndicator->rect().width;
    const float lowest = -canvasWidth * 0.5f;
    // std::clamp requires its low bound not to exceed the high one. A marker of 150 on a canvas of
    // 100 would give -50 and -100, so the high bound is raised to -50.
    const float highest = std::max(lowest, canvasWidth * 0.5f - markerWidth);
    const float x = std::clamp(local.x, lowest, highest);
    // Only x follows the stone; y is written back unchanged, so the height set in the template
    // stays.
    PanelIndicator->SetLocalPosition({x, PanelIndicator->localPosition().y});
}

// Dereferences PanelIndicator unchecked, so callers must first make sure the marker exists, as
// UpdateIndicator does.
void StoneObstacle::HideIndicator() {
    if (indicator) {
        SetAlpha(*indicator, 0.0f);
    }
    engine::GameObject& marker = *PanelIndicator->gameObject();
    if (marker.activeSelf()) {
        marker.SetActive(false);
    }
}

void StoneObstacle::OnTriggerEnter(engine::Collider& other) {
    DummyController* racer = RacerOf(other);
    // Once a hit is recorded, further contacts are ignored, so a second racer touching the stone
    // causes no second hit.
    if (!racer || IsHit()) {
        return;
    }
    Hit(*racer);
    DestroyIndicator();
    world()->Destroy(*gameObject());
}

void StoneObstacle::OnDestroy() {
    DestroyIndicator();
}

void StoneObstacle::DestroyIndicator() {
    if (PanelIndicator) {
        world()->Destroy(*PanelIndicator->gameObject());
        // Clearing the references makes a repeated call harmless: after a contact, OnDestroy comes
        // through here again when the stone itself goes.
        PanelIndicator = nullptr;
        indicator = nullptr;
    }
}

}  // namespace splice
