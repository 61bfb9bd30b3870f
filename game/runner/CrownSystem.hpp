#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/pool/ObjectPoolAsset.hpp"
#include "game/flow/EnabledEventListener.hpp"
#include "game/flow/LevelCallbacks.hpp"
#include "game/runner/CrownPositionModifier.hpp"

namespace splice {

class DummyController;
class PathMovement;
class PathSegment;

// The crown over the race leader, in the runner scene (remote switch crownEnabled; runner
// levels only). When the race runs the crown goes on the player; every 0.2 s the leader is
// looked for: a racer with nobody ahead of it along its own running direction is a candidate,
// and a candidate takes the crown from the holder unless the holder is further on (the larger
// distance covered on a shared segment, else the larger world z). A change of hands plays the
// pooled `fxPool` effect. The crown follows its holder's socket with smoothing and spins by
// 2 x rotateSpeed degrees per frame tick. It stops changing hands at the first finisher and
// stays on whoever holds it then, riding on that racer's head socket.
class CrownSystem : public EnabledEventListener<>, public ILevelRun, public ILevelComplete {
public:
    static constexpr float kCheckInterval = 0.2f;
    static constexpr float kHeightSmoothTime = 0.03f;
    static constexpr float kPositionSmoothTime = 0.1f;

    engine::Ref<engine::ObjectPoolAsset> fxPool;
    float rotateSpeed = 0.4f;
    engine::Ref<engine::Template> templateCrown;
    glm::vec3 defaultOffset{0.0f};
    MorphSocketTarget defaultMorphSocket = MorphSocketTarget::Head;
    std::vector<CrownPositionModifier> crownPositionModifiers;

    // Puts a new crown on the player's racer and starts the leader checks.
    void PlayCrown();
    // One leader check (only while the crown tracks the leader).
    void CheckLeader();
    // Moves the crown toward its place on the holder; returns the goal.
    glm::vec3 UpdatePosition();

    engine::GameObject* Crown() const { return crown.Get(); }
    DummyController* Target() const { return target.Get(); }
    DummyController* CurrentMower() const { return currentMower.Get(); }
    bool IsPlayCrown() const { return isPlayCrown; }
    const CrownPositionModifier& Placement() const { return crownPositionModifier; }

    void OnRunLevel(Level& level) override;
    void OnLevelComplete(Level& level) override;
    void Update() override;
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;

private:
    struct Racer {
        engine::Ref<DummyController> controller;
        engine::Subscription end;
    };

    CrownPositionModifier OffsetUpdate() const;
    void AttachTo(DummyController& holder);
    void MoveCrown();
    void OnEndSegments(PathSegment& segment);
    void StopTracking();
    // The holder keeps the crown: shown, and a child of its head socket.
    void RestCrown();
    engine::Routine LeaderCheck();

    engine::Ref<engine::GameObject> crown;
    engine::Ref<DummyController> target;
    std::vector<Racer> controllers;
    glm::vec3 refPos{0.0f};
    engine::Ref<DummyController> currentMower;
    engine::Ref<engine::Transform> posHead;
    float factor = 0.0f;
    bool isPlayCrown = false;
    CrownPositionModifier crownPositionModifier;
    engine::RoutineHandle checking_;
};

}  // namespace splice
