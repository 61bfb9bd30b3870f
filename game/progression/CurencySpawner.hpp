#pragma once

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "game/flow/Singleton.hpp"
#include "game/progression/CurencyWidget.hpp"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace splice {

// Coins flying to the currency counter. SpawnCoinAndMove sends one coin (the `_coinTemplate`,
// carrying an ItemCollect) from a start point to an end point: its body scatters to a random
// point within `_spawnTargetRadius` and gathers again while the coin travels; it goes on
// arrival. SetDelayBetween spaces the coins of a burst: 0.1 s for one coin down to 0.01 s for
// `_delayMaxItem` or more.
//
// With an interface camera the coins fly in its world; without one (a plain overlay) they are
// interface rectangles below the end point's parent, moving in its local space.
class CurencySpawner : public Singleton<CurencySpawner> {
public:
    CurencySpawner() { receivesTicks_ = false; }

    engine::Ref<engine::Template> _coinTemplate;
    float _spawnTargetRadius = 10.0f;
    float _delayBetweenMax = 0.1f;
    float _delayBetweenMin = 0.01f;
    int _delayMaxItem = 50;
    engine::AnimationCurve _moveToTargetCurve =
        engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float _targetAchieveDuration = 1.0f;
    float _scaleUpRadiusDuration = 0.3f;
    float _scaleDownRadiusDuration = 0.4f;
    float _delayToScaleDown = 0.2f;
    engine::Ref<engine::Camera> _canvasCamera;
    engine::Ref<engine::GameObject> winRunnerScreen;
    engine::Ref<CurencyWidget> curencyWidget;
    float _delayBetweenCoins = 0.1f;

    void SpawnCoinsToStash(engine::Transform& startPoint, int count);
    void SetDelayBetween(int count);
    float DelayBetweenCoins() const { return _delayBetweenCoins; }
    // One coin; the routine ends `_delayBetweenCoins` after the coin set off.
    engine::Routine SpawnCoinAndMove(engine::Ref<engine::Transform> startPoint,
                                     engine::Ref<engine::Transform> endPosition, int coinNumber);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Setup() override;

private:
    engine::Routine WaitOneFrame();
};

}  // namespace splice
