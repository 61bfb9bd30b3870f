/*
 * Runs the race banner from level and path events: OnRunLevel makes it and subscribes to the
 * player's movement, segment centres show or hide it, segment ends move it away or to its finish
 * place, and OnLevelComplete hands it to the level after a short wait. `showed` holds the wanted
 * state, not the position, so it changes before a slide has finished or a delayed hide has begun.
 * Routines and tweens are kept in members because a newer event must cancel an older one still
 * under way. The same class also switches the scene's ad placements off and on.
 */
#include "game/publisher/AdvertisingManager.hpp"

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/data/PlayerData.hpp"
#include "game/flow/Level.hpp"
#include "game/publisher/ADSPlacement.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/runner/CourseLevel.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/PathFinish.hpp"
#include "game/runner/PathFinishPedestals.hpp"
#include "game/runner/PathMovement.hpp"
#include "game/runner/PathSegment.hpp"
#include "game/runner/PathSplit.hpp"

namespace splice {

void AdvertisingManager::OnEnable() {
    if (Orvel::gameConfig().adsEnabled == 0) {
        gameObject()->SetActive(false);
        return;
    }
    // The list is rebuilt on each enable, so it is emptied first to avoid duplicates.
    placementsLaboratory.clear();
    for (ADSPlacement* placement : world()->FindObjectsOfType<ADSPlacement>(true)) {
        placementsLaboratory.emplace_back(placement);
    }
    EnabledEventListener::OnEnable();
}

void AdvertisingManager::OnDisable() {
    Unfollow();
    EnabledEventListener::OnDisable();
}

bool AdvertisingManager::ActsOn(const Level& level) {
    if (level.LevelType() != LevelType::Runner) {
        return false;
    }
    // Initialization is tested first so that Instance() is not reached without player data. A
    // stored level of 1 gives false, 2 gives true.
    return PlayerData::IsInitialized() && PlayerData::Instance().level.Value() > 1;
}

void AdvertisingManager::OnRunLevel(Level& level) {
    if (!ActsOn(level)) {
        return;
    }
    Unfollow();
    // A completion still waiting from the last race reads `banerObject` only after its delay, so
    // left running it would take away the banner made below.
    StopRoutine(completing_);
    StopRoutine(hiding_);
    move_.Kill();
    rotate_.Kill();
    if (banerObject) {
        world()->Destroy(*banerObject);  // a banner left over from a race that never completed
        banerObject = nullptr;
    }
    showed = false;

    DummyController* player = PlayerRacerOf(level);
    controller = player;
    dummy = player;
    if (!player) {
        return;
    }
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    if (!banerTemplate || !assets) {
        if (!banerTemplate) {
            engine::Log::Error(
                "AdvertisingManager on '{0}': banerTemplate is not set; the race "
                "runs without a banner",
                gameObject()->name());
        }
        // From here the race runs with `banerObject` null, which ShowBaner, SlideTo and
        // OnEndSegments each check.
        return;
    }
    engine::Transform* parent = player->transform();
    if (cameraParent) {
        if (engine::Camera* camera = engine::Camera::main(*world())) {
            parent = camera->transform();
        } else {
            engine::Log::Warning(
                "AdvertisingManager: there is no main camera to hang the banner "
                "under; it travels with the player's racer");
        }
    }
    engine::GameObject* made = assets->Instantiate(*banerTemplate, *world(), parent);
    if (!made) {
        return;
    }
    banerObject = made;
    made->transform().SetLocalPosition(hidePosition);
    made->transform().SetLocalEulerAngles(rotationBaner);

    // Subscribing comes last, once the banner exists and stands at its hidden place, so the first
    // segment event has something to move.
    if (PathMovement* movement = player->Movement()) {
        center_ = engine::Subscription::To(
            movement, movement->OnCenterSegment,
            [this](PathMovement&, PathSegment& segment) { OnCenterSegment(segment); });
        end_ = engine::Subscription::To(
            movement, movement->OnEndSegments,
            [this](PathMovement&, PathSegment& segment) { OnEndSegments(segment); });
    }
}

// Behaviours match by name, not by identity, so a different object with the same name counts as
// busy. A null behaviour is never busy.
bool AdvertisingManager::IsBusyBehaviour(const DummyBehaviour* behaviour) const {
    if (!behaviour) {
        return false;
    }
    for (const auto& busy : behaviours) {
        if (busy && busy->name() == behaviour->name()) {
            return true;
        }
    }
    return false;
}

// Looks at the segment itself, then one step ahead, and two steps ahead from a segment without
// parents. The childless case is decided inside the loop, at the first non-null entry of
// `behaviours`; with no such entry the loop decides nothing and the result is "not busy, rule
// applies", which shows the banner.
bool AdvertisingManager::IsBusy(PathSegment& segment, bool& applies) const {
    applies = true;
    if (IsBusyBehaviour(segment.behaviour.Get())) {
        return true;
    }
    const auto& children = segment.ChildSegments();
    for (const auto& b : behaviours) {
        if (!b) {
            continue;
        }
        for (const auto& child : children) {
            if (child && child->behaviour && child->behaviour->name() == b->name()) {
                return true;
            }
        }
        if (children.empty()) {
            if (segment.HasModificator<PathSplit>()) {
                return true;
            }
            applies = false;  // the end of the course ahead is unknown: leave the banner be
            return false;
        }
        // With a course S0, S1, S2 where only S2 is busy, the check at S0 finds it as a grandchild
        // and the banner stays hidden. Without this step it would come in at S0 and be sent away
        // at S1, where S2 is a child.
        if (segment.ParentSegments().empty()) {
            for (const auto& child : children) {
                if (!child) {
                    continue;
                }
                for (const auto& grandchild : child->ChildSegments()) {
                    if (grandchild && grandchild->behaviour &&
                        grandchild->behaviour->name() == b->name()) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

void AdvertisingManager::OnCenterSegment(PathSegment& segment) {
    bool applies = true;
    const bool busy = IsBusy(segment, applies);
    if (!applies) {
        return;
    }
    if (busy) {
        HideBaner();
    } else {
        ShowBaner();
    }
}

void AdvertisingManager::OnEndSegments(PathSegment& segment) {
    engine::GameObject* banner = banerObject.Get();
    if (!banner) {
        return;
    }
    // A hide still waiting would otherwise slide the banner away from its finish place.
    StopRoutine(hiding_);
    if (segment.HasModificator<PathFinish>() || segment.HasModificator<PathFinishPedestals>()) {
        move_.Kill();
        rotate_.Kill();
        move_ =
            engine::Tweens::LocalMove(banner->transform(), finishPositionBaner, kFinishMoveSeconds);
        rotate_ = engine::Tweens::LocalRotate(banner->transform(), rotationBanerFinish,
                                              kFinishMoveSeconds);
        return;
    }
    // Not the finish (the end before a split): out of sight, ready to show again further on.
    showed = false;
    SlideTo(hidePosition, kSlideSeconds);
}

void AdvertisingManager::ShowBaner() {
    if (showed || !banerObject) {
        return;
    }
    // A hide still waiting would pull the banner away again just after it came in.
    StopRoutine(hiding_);
    SlideTo(showPosition, kSlideSeconds);
    showed = true;
}

// `showed` turns false at once, though the slide starts 1 s later. A ShowBaner 0.4 s after this
// call therefore passes its own guard, cancels the wait and keeps the banner in view.
void AdvertisingManager::HideBaner() {
    if (!showed) {
        return;
    }
    showed = false;
    StopRoutine(hiding_);
    hiding_ = StartRoutine(HideLater());
}

engine::Routine AdvertisingManager::HideLater() {
    co_await engine::Wait::Seconds{kHideDelaySeconds};
    SlideTo(hidePosition, kSlideSeconds);
}

// The running move is ended first so that two tweens never drive the position together. Rotation
// is left alone.
void AdvertisingManager::SlideTo(const glm::vec3& localPosition, float seconds) {
    engine::GameObject* banner = banerObject.Get();
    if (!banner) {
        return;
    }
    move_.Kill();
    move_ = engine::Tweens::LocalMove(banner->transform(), localPosition, seconds);
}

void AdvertisingManager::OnLevelComplete(Level& level) {
    if (!ActsOn(level)) {
        return;
    }
    // Restarting the wait keeps a repeated completion from leaving two routines running. The level
    // travels as a Ref because it may be gone when the wait ends.
    StopRoutine(completing_);
    completing_ = StartRoutine(CompleteLater(engine::Ref<Level>(&level)));
}

engine::Routine AdvertisingManager::CompleteLater(engine::Ref<Level> level) {
    co_await engine::Wait::Seconds{kCompleteDelaySeconds};
    // Following stops before the banner is handed over, so a late segment event cannot queue
    // another slide for it.
    Unfollow();
    StopRoutine(hiding_);
    engine::GameObject* banner = banerObject.Get();
    if (!banner) {
        co_return;
    }
    if (level) {
        banner->transform().SetParent(level->transform(), true);
        banner->SetActive(false);
    } else {
        world()->Destroy(*banner);  // the level went first: nothing to leave it with
    }
    // Letting go of the banner here keeps the next OnRunLevel from destroying it as a leftover,
    // since it now belongs to the level.
    banerObject = nullptr;
    showed = false;
}

void AdvertisingManager::Unfollow() {
    center_.Reset();
    end_.Reset();
}

void AdvertisingManager::DisableAllBaner() {
    ADSPlacement::DisableAllPlacements(true);
    for (ADSPlacement* placement : world()->FindObjectsOfType<ADSPlacement>(true)) {
        placement->DisabledPlacement();
    }
}

void AdvertisingManager::EnableAllBaner() {
    ADSPlacement::DisableAllPlacements(false);
    for (ADSPlacement* placement : world()->FindObjectsOfType<ADSPlacement>(true)) {
        // Placements that do not report being switched off are passed over, so they are not
        // enabled a second time.
        if (placement->SwitchedOff()) {
            placement->EnabledPlacement();
        }
    }
}

void AdvertisingManager::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "banerTemplate", banerTemplate);
    engine::Field(v, "showPosition", showPosition);
    engine::Field(v, "hidePosition", hidePosition);
    engine::Field(v, "finishPositionBaner", finishPositionBaner);
    engine::Field(v, "rotationBaner", rotationBaner);
    engine::Field(v, "rotationBanerFinish", rotationBanerFinish);
    engine::Field(v, "cameraParent", cameraParent);
    engine::Field(v, "behaviours", behaviours);
}

}  // namespace splice
