/*
 * Drives the crown from the start of a runner level to its end: OnRunLevel collects the racers,
 * PlayCrown creates the crown, and a routine then runs CheckLeader alongside the per-frame Update.
 * Two references carry the race state: target is the racer chosen as leader, currentMower the one
 * the crown was last attached to, and MoveCrown brings the second in line with the first. AttachTo
 * hides the crown at its new place, and Update shows it again once the target is on a segment.
 * StopTracking leaves crown and posHead alone, so RestCrown can still use them afterwards.
 */
#include "game/runner/CrownSystem.hpp"

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Vectors.hpp"
#include "engine/pool/ObjectPools.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/MorphSocket.hpp"
#include "game/flow/Level.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/runner/CourseLevel.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/PathFinish.hpp"
#include "game/runner/PathFinishPedestals.hpp"
#include "game/runner/PathMovement.hpp"
#include "game/runner/PathSegment.hpp"
#include "game/runner/VectorUtility.hpp"

namespace splice {

namespace {

// glm's quaternion constructor takes w first, so this is the identity rotation.
const glm::quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

// A null racer, or a racer without a movement, gives null, so callers can pass target.Get()
// unchecked.
PathSegment* SegmentOf(DummyController* racer) {
    PathMovement* movement = racer ? racer->Movement() : nullptr;
    return movement ? movement->CurrentPath() : nullptr;
}

}  // namespace

void CrownSystem::OnEnable() {
    // With the switch at 0 the object turns itself off and the base OnEnable is skipped.
    if (Orvel::gameConfig().crownEnabled == 0) {
        gameObject()->SetActive(false);
        return;
    }
    EnabledEventListener<>::OnEnable();
}

void CrownSystem::OnRunLevel(Level& level) {
    if (level.LevelType() != LevelType::Runner) {
        return;
    }
    // Empties the racer list and stops the old check routine first; otherwise a second run would
    // add its racers to those of the previous one.
    StopTracking();
    for (DummyController* racer : RacersOf(level)) {
        Racer entry;
        entry.controller = racer;
        if (PathMovement* movement = racer->Movement()) {
            // The subscription is stored in the racer's entry, so clearing the list in
            // StopTracking also drops it.
            entry.end = engine::Subscription::To(
                movement, movement->OnEndSegments,
                [this](PathMovement&, PathSegment& segment) { OnEndSegments(segment); });
        }
        controllers.push_back(std::move(entry));
    }
    PlayCrown();
}

void CrownSystem::PlayCrown() {
    if (crown) {
        world()->Destroy(*crown);
        crown = nullptr;
    }
    // The target has to be settled before OffsetUpdate below, which reads the target's segment to
    // choose the placement. Without a player among the racers it stays null and no crown is made.
    target = nullptr;
    for (const Racer& racer : controllers) {
        if (racer.controller && racer.controller->IsPlayer()) {
            target = racer.controller;
            break;
        }
    }
    DummyController* holder = target.Get();
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    if (!holder || !templateCrown || !assets) {
        if (!templateCrown) {
            engine::Log::Error("CrownSystem on '{0}': templateCrown is not set",
                               gameObject()->name());
        }
        return;
    }
    crownPositionModifier = OffsetUpdate();
    engine::GameObject* made = assets->Instantiate(*templateCrown, *world(), nullptr);
    if (!made) {
        return;
    }
    crown = made;
    made->transform().SetPositionAndRotation(
        holder->transform()->position() + crownPositionModifier.offset, kNoRotation);
    currentMower = holder;
    AttachTo(*holder);
    isPlayCrown = true;
    // refPos and factor are the velocities the two SmoothDamp calls carry from frame to frame; a
    // new crown starts with none left over from the last one.
    refPos = glm::vec3(0.0f);
    factor = 0.0f;
    // Stopping the old routine before starting another keeps a repeated PlayCrown from leaving two
    // leader checks running.
    StopRoutine(checking_);
    checking_ = StartRoutine(LeaderCheck());
}

// Parents the crown to the racer itself and remembers the socket in posHead, which UpdatePosition
// then follows. Without a matching socket posHead falls back to the body, and without a body to
// the racer, so it is set in each case.
void CrownSystem::AttachTo(DummyController& holder) {
    engine::GameObject* crownObject = crown.Get();
    if (!crownObject) {
        return;
    }
    splice::Dummy* dummy = holder.Dummy();
    MorphSocket* socket =
        dummy ? dummy->GetSocket(crownPositionModifier.morphSocketTarget) : nullptr;
    if (socket) {
        posHead = socket->transform();
    } else {
        engine::Log::Warning("CrownSystem: '{0}' has no socket of kind {1}; the crown sits on it",
                             holder.gameObject()->name(),
                             static_cast<int>(crownPositionModifier.morphSocketTarget));
        posHead = dummy ? dummy->transform() : holder.transform();
    }
    engine::Transform& crownTransform = crownObject->transform();
    crownTransform.SetParent(holder.transform(), true);
    crownTransform.SetPositionAndRotation(posHead->position() + crownPositionModifier.offset,
                                          kNoRotation);
    // Hidden until Update has a goal for it, so the crown is not seen sliding over from the
    // previous holder.
    crownObject->SetActive(false);
}

engine::Routine CrownSystem::LeaderCheck() {
    while (true) {
        co_await engine::Wait::Seconds{kCheckInterval};
        CheckLeader();
    }
}

void CrownSystem::CheckLeader() {
    if (!isPlayCrown) {
        return;
    }
    for (const Racer& candidate : controllers) {
        DummyController* i = candidate.controller.Get();
        PathMovement* iMovement = i ? i->Movement() : nullptr;
        if (!iMovement) {
            continue;
        }
        // Builds a line through the racer along its running direction, 100 steps to either side,
        // so the racer sits at the midpoint, 0.5. With a step of length 1 the line is 200 units
        // long, and a rival 10 units ahead projects to 110 / 200 = 0.55, which counts as ahead;
        // one exactly level gives 0.5 and does not.
        const glm::vec3 p = i->transform()->position();
        const glm::vec3 step = iMovement->MoveDirection();
        const glm::vec3 from = p - step * 100.0f;
        const glm::vec3 to = p + step * 100.0f;
        bool someoneAhead = false;
        for (const Racer& other : controllers) {
            DummyController* j = other.controller.Get();
            if (!j || j == i) {
                continue;  // a racer is level with itself
            }
            float distance = 0.0f;
            float along = 0.0f;
            VectorUtility::ProjectPointLine(j->transform()->position(), from, to, distance, along);
            if (along > 0.5f) {
                someoneAhead = true;
                break;
            }
        }
        if (someoneAhead) {
            continue;
        }
        DummyController* holder = target.Get();
        if (holder && holder != i) {
            PathMovement* holderMovement = holder->Movement();
            if (holderMovement) {
                // Distance along the path compares only between racers on the same segment; on
                // different segments world z decides. If the holder is strictly further on, the
                // return ends this whole check and not just this candidate's turn; on a tie the
                // candidate takes the lead.
                if (holderMovement->CurrentPath() == iMovement->CurrentPath()) {
                    if (holderMovement->distanceMowment > iMovement->distanceMowment) {
                        return;
                    }
                } else if (holder->transform()->position().z > p.z) {
                    return;
                }
            }
        }
        target = i;
        // When the crown already sits on this racer nothing moves, and the loop goes on to compare
        // the remaining candidates with it.
        if (currentMower.Get() != i) {
            MoveCrown();
            return;
        }
    }
}

void CrownSystem::MoveCrown() {
    engine::GameObject* crownObject = crown.Get();
    DummyController* leader = target.Get();
    if (!crownObject || !leader) {
        return;
    }
    if (fxPool) {
        // The old parent and position are read before AttachTo changes both, so the effect plays
        // where the crown was and travels with the racer who lost it.
        engine::Transform* previous = crownObject->transform().parent();
        if (engine::GameObject* effect = engine::ObjectPools::Of(*world()).Spawn(
                *fxPool, crownObject->transform().position())) {
            if (previous) {
                effect->transform().SetParent(previous, true);
            }
        }
    }
    // OffsetUpdate and AttachTo follow in this order because AttachTo picks the socket from the
    // placement that was just chosen.
    currentMower = leader;
    crownPositionModifier = OffsetUpdate();
    AttachTo(*leader);
}

// Takes the first list entry whose behaviour is the one on the target's segment, so the order of
// the list matters when entries share a behaviour. Entries without a behaviour are passed over,
// which keeps them from matching a segment that has none either. Otherwise the default offset and
// socket apply.
CrownPositionModifier CrownSystem::OffsetUpdate() const {
    if (PathSegment* segment = SegmentOf(target.Get())) {
        for (const CrownPositionModifier& modifier : crownPositionModifiers) {
            if (modifier.dummyBehaviour && modifier.dummyBehaviour == segment->behaviour) {
                return modifier;
            }
        }
    }
    CrownPositionModifier placement;
    placement.offset = defaultOffset;
    placement.morphSocketTarget = defaultMorphSocket;
    return placement;
}

glm::vec3 CrownSystem::UpdatePosition() {
    engine::GameObject* crownObject = crown.Get();
    engine::Transform* head = posHead.Get();
    if (!crownObject || !head) {
        return crownObject ? crownObject->transform().position() : glm::vec3(0.0f);
    }
    const float dt = world()->time().deltaTime();
    const glm::vec3& offset = crownPositionModifier.offset;
    engine::Transform& crownTransform = crownObject->transform();
    const glm::vec3 current = crownTransform.position();
    // Height is smoothed on its own with the shorter time and becomes part of the goal; the whole
    // position is then smoothed toward that goal. The x and z offsets are added along the socket's
    // own axes, so they turn with the head, while y stays a world height.
    const glm::vec3 socket = head->position();
    const float height =
        engine::Mathf::SmoothDamp(current.y, socket.y + offset.y, factor, kHeightSmoothTime, dt);
    const glm::vec3 goal =
        glm::vec3(socket.x, height, socket.z) - head->forward() * offset.x + head->up() * offset.z;
    crownTransform.SetPosition(
        engine::Vectors::SmoothDamp(current, goal, refPos, kPositionSmoothTime, dt));
    return goal;
}

void CrownSystem::Update() {
    engine::GameObject* crownObject = crown.Get();
    if (!crownObject) {
        return;
    }
    if (isPlayCrown && SegmentOf(target.Get()) != nullptr) {
        const glm::vec3 goal = UpdatePosition();
        // The first visible frame is placed straight on the goal, overriding the smoothed step
        // UpdatePosition has just made.
        if (!crownObject->activeSelf()) {
            crownObject->transform().SetPosition(goal);
            crownObject->SetActive(true);
        }
    }
    // Runs after tracking has stopped as well, so a resting crown keeps spinning. The default
    // rotateSpeed of 0.4 gives 0.8 degrees per tick.
    crownObject->transform().Rotate(glm::vec3(0.0f, 1.0f, 0.0f), 2.0f * rotateSpeed,
                                    engine::Space::Self);
}

// Reacts to whichever tracked racer ends a finish segment, leader or not; the ends of ordinary
// segments are ignored.
void CrownSystem::OnEndSegments(PathSegment& segment) {
    if (segment.HasModificator<PathFinish>() || segment.HasModificator<PathFinishPedestals>()) {
        StopTracking();
        RestCrown();
    }
}

void CrownSystem::RestCrown() {
    engine::GameObject* crownObject = crown.Get();
    engine::Transform* head = posHead.Get();
    if (!crownObject || !head) {
        return;
    }
    engine::Transform& crownTransform = crownObject->transform();
    // A hand-over just before the finish can leave the crown hidden, and Update no longer shows it
    // once isPlayCrown is false, so it is placed and shown here.
    if (!crownObject->activeSelf()) {
        crownTransform.SetPosition(head->position() + crownPositionModifier.offset);
        crownObject->SetActive(true);
    }
    // From now on the crown rides on the holder's head as it is (celebrations move the head
    // away from where the racer's root would carry it).
    crownTransform.SetParent(head, true);
}

void CrownSystem::StopTracking() {
    isPlayCrown = false;
    StopRoutine(checking_);
    controllers.clear();
}

void CrownSystem::OnLevelComplete(Level& level) {
    // A finisher may already have put the crown to rest, in which case isPlayCrown is false and
    // there is nothing left to do.
    if (level.LevelType() != LevelType::Runner || !isPlayCrown) {
        return;
    }
    StopTracking();
    RestCrown();
}

void CrownSystem::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "fxPool", fxPool);
    engine::Field(v, "rotateSpeed", rotateSpeed);
    engine::Field(v, "templateCrown", templateCrown);
    engine::Field(v, "defaultOffset", defaultOffset);
    engine::Field(v, "defaultMorphSocket", defaultMorphSocket);
    engine::Field(v, "crownPositionModifiers", crownPositionModifiers);
}

}  // namespace splice
