/*
 * Watches the racers of a level for the end of their path and tells a handler when one arrives at
 * a given finish. Begin subscribes to each racer's movement, and OnEnd sorts the event into an
 * arrival or a dead end. A racer in a dead end is put on the finish segment one frame later by
 * PutOnFinish, and it stays subscribed, so its later arrival there is still reported.
 */
#include "game/runner/FinishArrivals.hpp"

#include "engine/core/Log.hpp"
#include "game/flow/Level.hpp"
#include "game/runner/CourseLevel.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/PathFinish.hpp"
#include "game/runner/PathFinishPedestals.hpp"
#include "game/runner/PathMovement.hpp"
#include "game/runner/PathSegment.hpp"
#include "game/runner/PathSplit.hpp"

namespace splice {

void FinishArrivals::Begin(engine::Component& owner, const IPathModificator& finish,
                           PathSegment* finishSegment, Level& level, ArrivalHandler onArrive) {
    // Clearing the old entries lets Begin be called again without keeping earlier subscriptions.
    racers_.clear();
    owner_ = &owner;
    finish_ = &finish;
    finishSegment_ = finishSegment;
    onArrive_ = std::move(onArrive);
    for (DummyController* racer : RacersOf(level)) {
        PathMovement* movement = racer->Movement();
        if (!movement) {
            continue;
        }
        Racer entry;
        entry.controller = racer;
        // The callback holds a reference that can turn empty, so an event coming after the racer
        // has gone is ignored.
        engine::Ref<DummyController> racerRef(racer);
        entry.end = engine::Subscription::To(movement, movement->OnEndSegments,
                                             [this, racerRef](PathMovement&, PathSegment& segment) {
                                                 if (DummyController* alive = racerRef.Get()) {
                                                     OnEnd(*alive, segment);
                                                 }
                                             });
        racers_.push_back(std::move(entry));
    }
}

bool FinishArrivals::IsDeadEnd(const PathSegment& segment) {
    // A segment with either kind of finish is no dead end, even when that finish is not the one
    // watched here.
    return !segment.HasModificator<PathSplit>() && !segment.HasModificator<PathFinish>() &&
           !segment.HasModificator<PathFinishPedestals>();
}

void FinishArrivals::OnEnd(DummyController& racer, PathSegment& segment) {
    if (segment.HasModificator(finish_)) {
        for (Racer& entry : racers_) {
            if (entry.controller.Get() == &racer) {
                // Unsubscribing before the handler runs keeps the arrival to a single report, even
                // if the handler moves the racer on.
                entry.end.Reset();
            }
        }
        if (onArrive_) {
            onArrive_(racer);
        }
        return;
    }
    engine::Component* owner = owner_.Get();
    // The routine runs on the owner, so it is started only while the owner exists and is active.
    // Without a finish segment the racer is left where it ended.
    if (owner && finishSegment_ && IsDeadEnd(segment) && owner->isActiveAndEnabled()) {
        owner->StartRoutine(PutOnFinish(racer.Movement(), finishSegment_, &segment));
    }
}

engine::Routine FinishArrivals::PutOnFinish(engine::Ref<PathMovement> movement,
                                            engine::Ref<PathSegment> finishSegment,
                                            engine::Ref<PathSegment> deadEnd) {
    // After the movement has finished ending (it forgets its segment after telling us).
    co_await engine::Wait::NextFrame{};
    PathMovement* racer = movement.Get();
    PathSegment* finish = finishSegment.Get();
    // Any of these objects may vanish during the frame's wait, so they are passed as references
    // and looked up again here. The dead end serves the log text alone, and its loss does not stop
    // the move.
    if (!racer || !finish || racer->CurrentPath() != nullptr) {
        co_return;  // gone, or another finish has already taken it on
    }
    engine::Log::Error(
        "The course has a dead end: '{0}' ran off the end of segment '{1}', which has no child "
        "segments, road split or finish; it is taken to the finish segment '{2}'",
        racer->gameObject()->name(), deadEnd ? deadEnd->gameObject()->name() : std::string("?"),
        finish->gameObject()->name());
    racer->DoTransition(*finish);
}

}  // namespace splice
