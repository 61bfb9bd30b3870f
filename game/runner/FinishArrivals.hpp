#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Subscription.hpp"
#include "game/runner/PathModificators.hpp"

namespace splice {

class DummyController;
class Level;
class PathMovement;
class PathSegment;

// What a finish listens to: the end of every racer's movement. A racer whose movement ends on
// the finish's own segment has arrived (its subscription ends there). A racer whose movement
// ends on a segment that is neither a split's enter segment nor any finish's segment has run
// off a broken course: it is put on the finish segment on the next frame, with one error, so
// that the race still ends.
class FinishArrivals {
public:
    using ArrivalHandler = std::function<void(DummyController&)>;

    // Listens to every racer registered with `level`. `owner` runs the redirect routines;
    // `finish` is the finish component on `finishSegment`.
    void Begin(engine::Component& owner, const IPathModificator& finish, PathSegment* finishSegment,
               Level& level, ArrivalHandler onArrive);
    void Clear() { racers_.clear(); }

    // Whether a racer ending its movement on `segment` ran off the course.
    static bool IsDeadEnd(const PathSegment& segment);

private:
    struct Racer {
        engine::Ref<DummyController> controller;
        engine::Subscription end;
    };

    void OnEnd(DummyController& racer, PathSegment& segment);
    static engine::Routine PutOnFinish(engine::Ref<PathMovement> movement,
                                       engine::Ref<PathSegment> finishSegment,
                                       engine::Ref<PathSegment> deadEnd);

    engine::Ref<engine::Component> owner_;
    const IPathModificator* finish_ = nullptr;
    engine::Ref<PathSegment> finishSegment_;
    ArrivalHandler onArrive_;
    std::vector<Racer> racers_;
};

}  // namespace splice
