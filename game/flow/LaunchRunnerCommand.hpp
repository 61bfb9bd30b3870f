#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "engine/tween/Tween.hpp"
#include "game/data/RoadDirection.hpp"
#include "game/flow/ICommand.hpp"

namespace engine {
class Text;
}

namespace splice {

class GameRunnerScreen;
class Laboratory;
class Level;
class PathSegment;
class PathSplit;

// Turns the laboratory's result into a race. Execute runs the launch under the loading screen:
// the stored level is built, handed the laboratory dummy's morphs (begin-load callbacks), the
// laboratory phase is stopped (end-load callbacks), the race screen comes up and counts down
// "3", "2", "1", "GO!" 0.6 s apart; only then does the level run (the race starts).
//
// While the race runs, the race screen's progress bar follows the player: the distance its path
// movement has covered over the course's length from the start to the finish, along the branch
// chosen at each fork (the left one until the choice).
//
// A fight level (LevelType::Fight) is only loaded: the runner screen, the countdown and
// Level.Run are left to the level's fighting stage, which counts in on its own screen. The
// command counts as initialized once the loading screen is gone.
//
// Stop destroys the level and hides the race screen.
class LaunchRunnerCommand : public engine::Component, public ICommand {
public:
    static constexpr float kCountStep = 0.6f;

    engine::AnimationCurve scaleCurve;
    engine::Ref<Level> activeLevel;
    engine::Ref<GameRunnerScreen> runnerScreen;
    float startDelay = 3.0f;
    bool initialized = false;
    engine::Ref<splice::Laboratory> laboratory;

    void VisitFields(engine::FieldVisitor& v) override;

    void Execute(engine::Object* invoker) override;
    void UpdateState() override {}
    void Stop() override;

    // Shows the race screen on "3" (still transparent), with the progress at 0.
    void LaunchScreen();
    engine::Routine Launching();
    // The countdown on the race screen's labels; about 1.8 s.
    engine::Routine CountToStart();

    // The player's share of the course covered, 0..1 (0 before the race).
    float PlayerProgress();

    void Update() override;

private:
    // A pop of `duration` seconds: `label` fades in over it and swells to 1.2 over 0.25 s.
    void Pop(engine::Text& label, float duration);
    void FadeOut(engine::Text& label, float duration, float delay);
    void KillLabelTweens();
    void CollectCourse();
    // The course's length along the branches chosen so far; walked again only when a fork's
    // choice changes.
    float CourseLength();
    float WalkCourseLength() const;

    engine::RoutineHandle launching_;
    std::vector<engine::Tween> labelTweens_;
    engine::Ref<PathSegment> courseStart_;
    std::vector<engine::Ref<PathSplit>> splits_;
    std::vector<RoadDirection> lengthChoices_;  // the forks' choices courseLength_ was walked for
    float courseLength_ = -1.0f;                // negative: not walked yet
};

}  // namespace splice
