/*
 * Flies a coin from a start transform to an end transform and destroys it on arrival. Setup looks
 * up the interface camera, and SpawnCoinAndMove picks its path by it: a world-space move below
 * that camera, or a local-space move of a rectangle beside the end point. Both paths then share
 * the scatter of the coin's body. The routine ends after _delayBetweenCoins, so SetDelayBetween
 * has to run before a burst, and a caller that awaits the coins one after another gets them spaced
 * out.
 */
#include "game/progression/CurencySpawner.hpp"

#include <cmath>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/InterfaceCamera.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/progression/ItemCollect.hpp"
#include "game/runner/ScreenLayer.hpp"

namespace splice {

void CurencySpawner::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "_coinTemplate", _coinTemplate);
    engine::Field(v, "_spawnTargetRadius", _spawnTargetRadius);
    engine::Field(v, "_delayBetweenMax", _delayBetweenMax);
    engine::Field(v, "_delayBetweenMin", _delayBetweenMin);
    engine::Field(v, "_delayMaxItem", _delayMaxItem);
    engine::Field(v, "_moveToTargetCurve", _moveToTargetCurve);
    engine::Field(v, "_targetAchieveDuration", _targetAchieveDuration);
    engine::Field(v, "_scaleUpRadiusDuration", _scaleUpRadiusDuration);
    engine::Field(v, "_scaleDownRadiusDuration", _scaleDownRadiusDuration);
    engine::Field(v, "_delayToScaleDown", _delayToScaleDown);
    engine::Field(v, "winRunnerScreen", winRunnerScreen);
}

void CurencySpawner::Setup() {
    // Without a UIScreens instance both references keep their values, and an empty _canvasCamera
    // sends coins down the overlay path.
    if (UIScreens* screens = UIScreens::Instance()) {
        _canvasCamera = FindInterfaceCamera(*screens->gameObject());
        curencyWidget = screens->GetElement<CurencyWidget>();
    }
}

void CurencySpawner::SetDelayBetween(int count) {
    // With the default limits a count of 1 gives t = 0 and 0.1 s, 50 gives t = 1 and 0.01 s, and
    // 25 gives t = 24/49, about 0.056 s.
    const float t = engine::Mathf::InverseLerp(1.0f, static_cast<float>(_delayMaxItem),
                                               static_cast<float>(count));
    _delayBetweenCoins = engine::Mathf::Lerp(_delayBetweenMax, _delayBetweenMin, t);
}

void CurencySpawner::SpawnCoinsToStash(engine::Transform& /*startPoint*/, int count) {
    SetDelayBetween(count);
    StartRoutine(WaitOneFrame());
}

engine::Routine CurencySpawner::WaitOneFrame() {
    co_await engine::Wait::NextFrame{};
}

engine::Routine CurencySpawner::SpawnCoinAndMove(engine::Ref<engine::Transform> startPoint,
                                                 engine::Ref<engine::Transform> endPosition,
                                                 int coinNumber) {
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    // A missing piece ends the routine at once, without the closing wait.
    if (!startPoint || !endPosition || !_coinTemplate || !assets) {
        co_return;
    }
    const bool startIsRect = startPoint->GetComponent<engine::RectTransform>() != nullptr;
    engine::Camera* interfaceCamera = _canvasCamera.Get();
    engine::GameObject* coin = nullptr;
    if (interfaceCamera) {
        glm::vec3 start = startPoint->position();
        if (!startIsRect) {
            const glm::vec2 screen = MainCameraScreenPoint(*world(), start);
            // A world start is projected through the main camera and brought back at the end
            // point's depth in the interface camera, so the coin appears over the same screen
            // point and on the target's depth plane.
            const float depth = interfaceCamera->WorldToScreenPoint(endPosition->position()).z;
            start = interfaceCamera->ScreenToWorldPoint(glm::vec3(screen, depth));
        }
        coin = assets->Instantiate(*_coinTemplate, *world(), interfaceCamera->transform());
        if (!coin) {
            co_return;
        }
        // Each coin of a burst starts further back along the start's forward axis, coin 0 by 3
        // units and coin 4 by 7, so they do not coincide.
        coin->transform().SetPositionAndRotation(
            start - startPoint->forward() * static_cast<float>(coinNumber + 3),
            startPoint->rotation());
        // The end position is read once, here; a target that moves later is not followed.
        engine::Tweens::Move(coin->transform(), endPosition->position(), _targetAchieveDuration)
            .SetEase(_moveToTargetCurve)
            .OnComplete([this, ref = engine::Ref<engine::GameObject>(coin)] {
                // Something else may have destroyed the coin during its flight, so the Ref is
                // tested first.
                if (ref) {
                    world()->Destroy(*ref);
                }
            });
    } else {
        // A plain overlay: the coin is a rectangle beside the end point, moving in local space.
        engine::Transform* parent = endPosition->parent();
        const auto* endRect = endPosition->GetComponent<engine::RectTransform>();
        if (!parent || !endRect) {
            co_return;
        }
        glm::vec2 screen;
        if (startIsRect) {
            const engine::UiRect area =
                startPoint->GetComponent<engine::RectTransform>()->ScreenRect();
            screen = area.center();
        } else {
            screen = MainCameraScreenPoint(*world(), startPoint->position());
        }
        // The coin goes under the end point's own parent, because the two local positions
        // interpolated below must belong to the same space.
        coin = assets->Instantiate(*_coinTemplate, *world(), parent);
        if (!coin) {
            co_return;
        }
        PlaceAtScreenPoint(coin->transform(), screen);
        auto* coinRect = coin->GetComponent<engine::RectTransform>();
        // Read after PlaceAtScreenPoint, which has put the coin at the start, so this is the start
        // expressed in the parent's space.
        const glm::vec2 from = coinRect ? coinRect->localPosition() : glm::vec2(0.0f);
        const glm::vec2 to = endRect->localPosition();
        engine::Ref<engine::GameObject> ref(coin);
        engine::Tweens::Float(
            0.0f, 1.0f, _targetAchieveDuration,
            [ref, from, to](float f) {
                if (auto* rect = ref ? ref->GetComponent<engine::RectTransform>() : nullptr) {
                    rect->SetLocalPosition(from + (to - from) * f);
                }
            })
            .SetEase(_moveToTargetCurve)
            .SetTarget(*coin)
            .OnComplete([this, ref] {
                if (ref) {
                    world()->Destroy(*ref);
                }
            });
    }
    if (auto* item = coin->GetComponent<ItemCollect>()) {
        engine::Transform& body = item->Body()->transform();
        // Only a body separate from the coin's root may scatter; on the root itself these moves
        // would compete with the flight for the same position.
        if (&body != &coin->transform()) {
            const float angle = world()->random().Range(0.0f, 2.0f * engine::Mathf::PI);
            // The square root spreads points evenly over the disc: for a radius of 10, a random
            // value of 0.25 gives 5, so a quarter of the coins land in the inner half, which holds
            // a quarter of the area.
            const float radius = _spawnTargetRadius * std::sqrt(world()->random().Value());
            const glm::vec3 scatter(std::cos(angle) * radius, std::sin(angle) * radius, 0.0f);
            engine::Tweens::LocalMove(body, scatter, _scaleUpRadiusDuration)
                .SetEase(engine::Ease::OutQuad);
            // With the defaults the return starts at 0.3 + 0.2 = 0.5 s and ends at 0.9 s, before
            // the 1 s flight is over.
            engine::Tweens::LocalMove(body, glm::vec3(0.0f), _scaleDownRadiusDuration)
                .SetDelay(_scaleUpRadiusDuration + _delayToScaleDown)
                .SetEase(engine::Ease::InQuad);
        }
    }
    // Counted from departure, not arrival: at 0.1 s spacing and a 1 s flight, about ten coins are
    // in the air together.
    co_await engine::Wait::Seconds{_delayBetweenCoins};
}

}  // namespace splice
