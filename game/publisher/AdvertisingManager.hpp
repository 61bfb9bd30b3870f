#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/tween/Tween.hpp"
#include "game/flow/EnabledEventListener.hpp"
#include "game/flow/LevelCallbacks.hpp"
#include "game/flow/Singleton.hpp"
#include "game/runner/DummyBehaviour.hpp"

namespace splice {

class ADSPlacement;
class DummyController;
class PathMovement;
class PathSegment;

// The in-world advertising of the main scene: the race banner that travels beside the player's
// dummy, and the switch over every in-world ad placement of the scene.
//
// Remote switch adsEnabled (any non-zero value is on). With it 0 the manager deactivates its
// own object when enabled: no banner is ever made. The switch is read on each enable, so a
// change applies from the next time the manager's object comes on.
//
// Race banner, only in runner levels and from stored level 2 on:
// - OnRunLevel instantiates `banerTemplate` under the main camera (`cameraParent`) or under the
//   player's racer, at local `hidePosition` and local Euler `rotationBaner`, hidden (`showed`
//   false), and follows the player's path movement.
// - At the centre of each segment S the banner hides when the course near S is busy, else
//   shows: S's behaviour is one of `behaviours` (by name); or, for each b of `behaviours` in
//   order, a child of S has b; S has no children and carries a path split; S is the first
//   segment (no parents) and a grandchild has b. A segment without children and without a
//   split leaves the banner as it is. With `behaviours` empty the banner shows at the first
//   centre and stays until the finish.
// - ShowBaner slides it to `showPosition` over 0.6 s; HideBaner waits 1 s, then slides it to
//   `hidePosition` over 0.6 s. Each does nothing when the banner is already in that state.
// - At the end of the segments on a finish segment (plain or pedestals) the banner moves to
//   `finishPositionBaner` and turns to `rotationBanerFinish` over 2 s; elsewhere it slides
//   back to `hidePosition` over 0.6 s.
// - OnLevelComplete: 0.5 s later the manager stops following the movement, re-parents the
//   banner under the level's object and deactivates it; it goes away with the level.
//
// A missing banner template is an error in the log, once per race; the race goes on without a
// banner. DisableAllBaner / EnableAllBaner switch every in-world placement of the scene off and
// on (the debug console uses them).
class AdvertisingManager : public EnabledEventListener<Singleton<AdvertisingManager>>,
                           public ILevelRun,
                           public ILevelComplete {
public:
    static constexpr float kSlideSeconds = 0.6f;
    static constexpr float kHideDelaySeconds = 1.0f;
    static constexpr float kFinishMoveSeconds = 2.0f;
    static constexpr float kCompleteDelaySeconds = 0.5f;

    // Authored.
    engine::Ref<engine::Template> banerTemplate;
    glm::vec3 showPosition{0.0f};
    glm::vec3 hidePosition{0.0f};
    glm::vec3 finishPositionBaner{0.0f};
    glm::vec3 rotationBaner{0.0f};
    glm::vec3 rotationBanerFinish{0.0f};
    bool cameraParent = false;
    std::vector<engine::Ref<DummyBehaviour>> behaviours;

    AdvertisingManager() { receivesTicks_ = false; }

    void OnRunLevel(Level& level) override;
    void OnLevelComplete(Level& level) override;

    void ShowBaner();
    void HideBaner();
    // Every in-world placement of the scene: switched off (deactivated) / back on.
    void DisableAllBaner();
    void EnableAllBaner();

    // The segment rule for the player's dummy at the centre of `segment`.
    void OnCenterSegment(PathSegment& segment);
    // The finish rule for the end of the segments on `segment`.
    void OnEndSegments(PathSegment& segment);

    engine::GameObject* BanerObject() const { return banerObject.Get(); }
    bool Showed() const { return showed; }
    DummyController* Dummy() const { return dummy.Get(); }
    const std::vector<engine::Ref<ADSPlacement>>& PlacementsLaboratory() const {
        return placementsLaboratory;
    }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Whether the manager acts on `level`: a runner level, from stored level 2 on.
    static bool ActsOn(const Level& level);
    // Whether the course around `segment` is busy (the banner hides there), and whether the
    // rule applies at all (false leaves the banner unchanged).
    bool IsBusy(PathSegment& segment, bool& applies) const;
    bool IsBusyBehaviour(const DummyBehaviour* behaviour) const;
    void SlideTo(const glm::vec3& localPosition, float seconds);
    void Unfollow();
    engine::Routine HideLater();
    engine::Routine CompleteLater(engine::Ref<Level> level);

    engine::Ref<DummyController> controller;
    engine::Ref<DummyController> dummy;
    std::vector<engine::Ref<ADSPlacement>> placementsLaboratory;
    engine::Ref<engine::GameObject> banerObject;
    bool showed = false;

    engine::Subscription center_;
    engine::Subscription end_;
    engine::Tween move_;
    engine::Tween rotate_;
    engine::RoutineHandle hiding_;
    engine::RoutineHandle completing_;
    bool reportedMissingTemplate_ = false;
};

}  // namespace splice
