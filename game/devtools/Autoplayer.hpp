#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Types.hpp"

namespace engine {
class Button;
class GameObject;
class InputSystem;
class RectTransform;
class World;
}  // namespace engine

namespace splice {

class AdsScreen;
class CommandInvoker;
class Ingredient;
class IngredientSelector;
class LocalKitOverlay;
class Runtime;
class Laboratory;
class UIScreens;
class LaunchLaboratoryCommand;
class LaunchRunnerCommand;
class FightingStage;
class Level;
class PathSplit;
class WinCommand;

// Plays the game the way a person does, for --autoplay and the scenario tests. It only reads
// what is on screen (where flasks, buttons and the syringe are) and acts through the world's
// input as a finger would: taps and swipes at screen points. It never calls game methods to
// move on, so a control a person cannot reach (covered, off screen, not interactable) stops it
// too, and the autoplay watch reports it stuck.
//
// In the laboratory it follows the first-start tutorials (tap, swipe, tap), swipes the
// carousel, taps usable flasks (paid ones too, taking whatever the ads give), drags the syringe
// onto the body when injection is manual, closes the offers and pop-ups it meets, and taps play
// once the play button is unlocked and its own quota of injections is reached (the fifth
// operation would start the race by itself).
//
// Then it waits through the loading and the countdown; in the race it taps the left or the
// right half of the screen at each fork that asks for a choice (turns alternate, left first). In a
// fight it taps the middle of the screen at a person's pace (about three taps a second) while
// the fight is on, presses a super-hit button as soon as it glows, and presses a finish button
// once they show (spare and finish in turn, spare first). In the win sequence it taps the OK or
// no-thanks button of the widget on show (a no-thanks button may appear only after a while), which
// leads to the next level's laboratory.
class Autoplayer {
public:
    explicit Autoplayer(engine::World& world);

    // Looks at the world after a frame and schedules the next gesture when the game is idle.
    void Update();

    // True once the laboratory has launched the race in a game that has no race to run yet:
    // the self-play ends there, its laboratory played.
    bool EndedAtRaceLaunch() const;
    // Changes whenever the game visibly moves on: the player's racer one more unit along the
    // course, a fighter losing health, or a gesture unlike every gesture made since the game
    // last moved on in one of those ways (or since the level changed). A gesture repeated for
    // ever, or a loop of the same few, is no progress. The stuck watch resets on it.
    long ProgressMark() const;
    // Forks it has chosen a road at.
    int ForksChosen() const { return forksChosen_; }

    // Where a finger would tap a flask now, in screen pixels: on a first start the flask the
    // tutorial points at, else the usable flask on screen nearest the middle. False when there
    // is none to tap (no laboratory, the swipe tutorial, flasks still on their way). For
    // tools that drive the game from outside, such as a browser test.
    bool FlaskTapPoint(engine::Vec2& screen) const;

    // What it is doing or waiting for, for the stuck report.
    const std::string& Status() const { return status_; }
    // Injections it asked for in the current laboratory phase.
    int InjectionsThisPhase() const { return injectionsThisPhase_; }

private:
    // Real seconds between a tap and the next gesture: long enough for the game's answer to show.
    static constexpr double kTapPause = 0.45;

    bool Busy() const;
    // The game's own motion: the racer's distance along the course and the fighters' health.
    long MoveMark() const;
    void NoteGesture(const std::string& what);
    UIScreens* Screens() const;
    Laboratory* CurrentLaboratory() const;
    // The world's T, looked up again only when the remembered one is gone (scenes change), and
    // never created.
    template <typename T>
    T* Find(engine::Ref<T>& remembered) const {
        if (!remembered) {
            remembered = world_.FindObjectOfType<T>();
        }
        return remembered.Get();
    }
    bool HandleOverlays();
    bool PlayRace(LaunchRunnerCommand& command);
    bool PlayFight(Level& level);
    bool PlayWin(WinCommand& command);
    bool PlayLaboratory(LaunchLaboratoryCommand& command);
    bool AimSyringe();
    bool PickFlask();
    // Screen point of a world position, or false when behind the camera or off screen.
    bool ScreenPointOf(const engine::Vec3& world, engine::Vec2& screen) const;
    // Taps the carousel tab that is not shown; false when it cannot.
    bool SwitchCarousel(const IngredientSelector& selector);
    bool FlaskPointOf(const Ingredient& flask, engine::Vec2& screen) const;
    // Whether a tap at `point` reaches `target` (or one of its children) through the
    // interface's tap routing, as a finger's would.
    bool Reaches(const engine::Vec2& point, const engine::GameObject& target) const;
    bool TapControl(engine::RectTransform& control, const char* what, double pause = kTapPause);
    bool TapButton(engine::Button* button, const char* what);
    void Tap(const engine::Vec2& point, const std::string& what, double pause = kTapPause);
    void Swipe(const engine::Vec2& from, const engine::Vec2& to, double seconds,
               const std::string& what);
    void Wait(const std::string& why);

    engine::World& world_;
    engine::InputSystem& input_;
    std::string status_ = "starting";
    double nextActionAt_ = 0.0;  // unscaled time
    int phaseKey_ = -1;          // the laboratory phase the counters belong to
    int injectionsThisPhase_ = 0;
    int injectionsWanted_ = 2;
    int forksChosen_ = 0;
    int fightsFinished_ = 0;                 // finish buttons pressed, for spare and finish in turn
    double finishSeenAt_ = -1.0;             // unscaled time the finish buttons were first seen
    engine::Ref<FightingStage> fightStage_;  // the stage of the level being fought
    engine::Ref<Level> fightLevel_;
    // The forks of the level being raced, collected once per level.
    engine::Ref<Level> forksLevel_;
    std::vector<engine::Ref<PathSplit>> forks_;
    // Gestures unlike the ones before them (see ProgressMark), and what those were.
    long newGestures_ = 0;
    std::vector<std::string> gesturesSinceProgress_;
    long lastMoveMark_ = -1;
    int lastGestureLevel_ = -1;
    bool swipedThisPhase_ = false;
    int tabSwitchesThisPhase_ = 0;
    std::vector<engine::Ref<Ingredient>> refused_;  // flasks that did not open when tapped
    engine::Ref<Ingredient> lastTapped_;
    double lastTapTime_ = -1.0;
    double adSeenAt_ = -1.0;
    mutable engine::Ref<CommandInvoker> invoker_;
    mutable engine::Ref<Runtime> runtime_;
    mutable engine::Ref<UIScreens> screens_;
    mutable engine::Ref<LocalKitOverlay> kitOverlay_;
    mutable engine::Ref<AdsScreen> adsScreen_;
};

}  // namespace splice
