/*
 * Plays the game by sending taps and swipes through the input system. When the pause after the
 * last gesture is over and no scripted input is running, Update deals with overlays first, then
 * gives the turn to the active laboratory, win or race command, in that order. A turn sends at
 * most one gesture or records in status_ why it waits. Gestures go out through Tap and Swipe,
 * which note them for the progress mark, log them and set nextActionAt_, the earliest time of the
 * next turn. Some choices depend on counters and caches kept between turns, which start afresh
 * with a new dummy or level.
 */
#include "game/devtools/Autoplayer.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/UI/IWinScreenElement.hpp"
#include "game/UI/IngredientsSwitchWidget.hpp"
#include "game/UI/LaboratoryScreen.hpp"
#include "game/UI/PopupMessage.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/UI/WidgetRateUs.hpp"
#include "game/data/PlayerData.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/fight/ComboMaker.hpp"
#include "game/fight/Fighter.hpp"
#include "game/fight/FightingScreen.hpp"
#include "game/fight/FightingStage.hpp"
#include "game/fight/HitButton.hpp"
#include "game/flow/CommandInvoker.hpp"
#include "game/flow/LaunchLaboratoryCommand.hpp"
#include "game/flow/LaunchRunnerCommand.hpp"
#include "game/flow/Level.hpp"
#include "game/flow/Runtime.hpp"
#include "game/flow/WinCommand.hpp"
#include "game/laboratory/ButtonPlayLaboratory.hpp"
#include "game/laboratory/Ingredient.hpp"
#include "game/laboratory/IngredientPicker.hpp"
#include "game/laboratory/IngredientSelector.hpp"
#include "game/laboratory/IngredientSwiper.hpp"
#include "game/laboratory/IngredientsBox.hpp"
#include "game/laboratory/Injector.hpp"
#include "game/laboratory/Laboratory.hpp"
#include "game/laboratory/PlayerSpot.hpp"
#include "game/progression/FortuneWheelWidget.hpp"
#include "game/publisher/AdsScreen.hpp"
#include "game/publisher/LocalKitOverlay.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/PathSplit.hpp"

namespace splice {

namespace {

// Pauses between gestures, in real seconds: long enough for the game's answer to show.
constexpr double kAfterSwipe = 1.0;
constexpr double kAfterPlay = 1.5;     // the play button answers half a second after the tap
constexpr double kRefusedAfter = 3.0;  // a tapped flask that has not started its injection by then
constexpr float kBodyHeight = 1.1f;    // where the syringe aims, above the turntable
constexpr double kWatchAdSeconds = 3.3;   // the local kit's ads last 3 s
constexpr float kFlaskBandBottom = 0.1f;  // of the screen's height
constexpr double kFightTapPause = 0.33;   // about three taps a second, as a person taps
constexpr float kFightTapHeight = 0.55f;  // of the screen's height: clear of bars and buttons
constexpr double kReadFinishSeconds = 1.0;

// An empty or hidden flask is ruled out whatever its type. Closed, like a value the switch does
// not list, ends in the final false, so a new type stays untouched until it is added here.
bool Usable(const Ingredient& flask) {
    if (flask.IsEmpty() || !flask.gameObject()->activeInHierarchy()) {
        return false;
    }
    switch (flask.ingredientType()) {
        case IngredientType::Open:
        case IngredientType::New:
        case IngredientType::Reward:
        case IngredientType::Inter:
        case IngredientType::Fortune:
            return true;
        case IngredientType::Closed:
            break;
    }
    return false;
}

// Free flasks first, then the fortune flask, then paid ones.
int Preference(const Ingredient& flask) {
    // Lower is better. Reward and Inter fall into the default rank, 2. PickFlask multiplies the
    // rank by 10000, so it outweighs the distance from the middle of the screen.
    switch (flask.ingredientType()) {
        case IngredientType::Open:
        case IngredientType::New:
            return 0;
        case IngredientType::Fortune:
            return 1;
        default:
            return 2;
    }
}

// The first command of type T decides: if its object is inactive the answer is null, and later
// commands are not looked at. A null entry is passed over, since a dynamic_cast of null gives
// null.
template <typename T>
T* ActiveCommand(CommandInvoker* invoker) {
    if (!invoker) {
        return nullptr;
    }
    for (const auto& command : invoker->ActiveCommands()) {
        if (auto* found = dynamic_cast<T*>(command.Get())) {
            return found->gameObject()->activeInHierarchy() ? found : nullptr;
        }
    }
    return nullptr;
}

// The name's letters, lower case: "No Thanks Button" -> "nothanksbutton".
std::string Letters(std::string_view text) {
    std::string out;
    for (char c : text) {
        // The casts matter: isalpha and tolower are undefined for negative values, which a plain
        // char can hold for non-ASCII bytes.
        if (std::isalpha(static_cast<unsigned char>(c))) {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

// The way out of a win widget a person takes: its OK (or continue) button, else its
// no-thanks button; never an offer that plays an ad.
engine::Button* LeaveButton(const engine::GameObject& widget) {
    // A no-thanks button is only remembered here, because an OK button may still come later in the
    // list and takes precedence. With several no-thanks buttons the first one is kept.
    engine::Button* noThanks = nullptr;
    for (engine::Button* button : widget.GetComponentsInChildren<engine::Button>()) {
        if (!button->interactable) {
            continue;
        }
        const std::string name = Letters(button->gameObject()->name());
        // rfind with position 0 is a prefix test, so "OK Button (1)" becomes "okbutton" and
        // matches. The bare "ok" has to be the whole name, or other names starting with those two
        // letters would pass.
        if (name == "ok" || name.rfind("okbutton", 0) == 0 || name.rfind("continue", 0) == 0) {
            return button;
        }
        if (!noThanks && name.rfind("nothanks", 0) == 0) {
            noThanks = button;
        }
    }
    return noThanks;
}

}  // namespace

Autoplayer::Autoplayer(engine::World& world)
    : world_(world), input_(engine::InputSystem::Of(world)) {}

// The game's managers are looked up, never created: asking a singleton for its instance would
// make one in whatever scene is up (the start-up scene, while the game loads).
UIScreens* Autoplayer::Screens() const {
    return Find(screens_);
}

// Null while there is no runtime, so callers have to test the result before using it.
Laboratory* Autoplayer::CurrentLaboratory() const {
    Runtime* runtime = Find(runtime_);
    return runtime ? runtime->Laboratory() : nullptr;
}

// True once the laboratory has launched its race but no LaunchRunnerCommand is registered to take
// over. The registered commands are compared by exact type name, and a missing invoker or
// laboratory command gives false.
bool Autoplayer::EndedAtRaceLaunch() const {
    CommandInvoker* invoker = Find(invoker_);
    auto* lab = invoker ? invoker->GetCommand<LaunchLaboratoryCommand>() : nullptr;
    if (!lab || !lab->RaceLaunched()) {
        return false;
    }
    for (const auto& command : invoker->RegisteredCommands()) {
        auto* object = dynamic_cast<engine::Object*>(command.Get());
        if (object && object->TypeName() == "LaunchRunnerCommand") {
            return false;
        }
    }
    return true;
}

// Packs the state of play into one number that is meant to be compared for change, not for size,
// since a falling health lowers it. Each fighter present shifts the number by three digits and
// adds its health: distance 12 with healths 80 and 65 gives 12, then 12080, then 12080065.
// Fractions are cut off, so a move within the same whole unit does not show.
long Autoplayer::MoveMark() const {
    long mark = 0;
    CommandInvoker* invoker = Find(invoker_);
    LaunchRunnerCommand* race = ActiveCommand<LaunchRunnerCommand>(invoker);
    // The level's player is looked up only after the command has initialized; until then the
    // distance part stays 0.
    Level* level = race && race->initialized ? race->activeLevel.Get() : nullptr;
    if (auto* player =
            level ? dynamic_cast<DummyController*>(level->PlayerController()) : nullptr) {
        if (PathMovement* movement = player->Movement()) {
            mark = static_cast<long>(movement->GetAlongDistance());
        }
    }
    if (FightingStage* stage = fightStage_.Get()) {
        for (const Fighter* fighter : {stage->PlayerFighter(), stage->BotFighter()}) {
            if (fighter) {
                mark = mark * 1000 + static_cast<long>(fighter->CurrentHealth());
            }
        }
    }
    return mark;
}

// Adds the count of new gestures, weighted by 100000, to the state of play: 3 new gestures at
// distance 250 give 300250.
long Autoplayer::ProgressMark() const {
    return newGestures_ * 100000 + MoveMark();
}

// Counts a gesture as new only if its text has not been used since the game last moved or the
// level changed. Repeating "tap to hit" without any effect on healths therefore counts once, and
// the progress mark stands still. This relies on the texts being fixed: one that carried
// coordinates would look new each time.
void Autoplayer::NoteGesture(const std::string& what) {
    // The level reads as 0 until the player data exists; asking for the instance earlier is
    // avoided.
    const int level = PlayerData::IsInitialized() ? PlayerData::Instance().level.Value() : 0;
    const long moved = MoveMark();
    if (moved != lastMoveMark_ || level != lastGestureLevel_) {
        lastMoveMark_ = moved;
        lastGestureLevel_ = level;
        gesturesSinceProgress_.clear();
    }
    if (std::find(gesturesSinceProgress_.begin(), gesturesSinceProgress_.end(), what) ==
        gesturesSinceProgress_.end()) {
        gesturesSinceProgress_.push_back(what);
        ++newGestures_;
    }
}

// Changes the status text only. nextActionAt_ stays as it was, so the next Update looks at the
// situation again.
void Autoplayer::Wait(const std::string& why) {
    status_ = "waiting in " + why;
}

// Returns true only when a gesture was sent. A fight level is passed on before the initialized
// test below, so a fight is played whether or not that flag is set.
bool Autoplayer::PlayRace(LaunchRunnerCommand& command) {
    // A fight is only loaded by the command: its stage counts in and runs it.
    if (Level* fight = command.activeLevel.Get(); fight && fight->LevelType() == LevelType::Fight) {
        return PlayFight(*fight);
    }
    if (!command.initialized) {
        Wait("the race launch (loading and countdown)");
        return false;
    }
    Level* level = command.activeLevel.Get();
    if (!level) {
        Wait("the race, which has no level");
        return false;
    }
    // The forks are collected once per level and kept, which saves searching the whole level on
    // each turn. A fork that no longer exists yields null and is skipped in the loop below.
    if (forksLevel_.Get() != level) {
        forksLevel_ = level;
        forks_.clear();
        for (PathSplit* split : level->gameObject()->GetComponentsInChildren<PathSplit>()) {
            forks_.emplace_back(split);
        }
    }
    for (const auto& fork : forks_) {
        PathSplit* split = fork.Get();
        if (!split || !split->IsWaitingForChoice()) {
            continue;
        }
        // Left, right, left...: both branches get played without touching the game's random.
        const bool right = forksChosen_ % 2 == 1;
        // The count is not reset with the level, so the alternation carries on from one race to
        // the next.
        ++forksChosen_;
        // With a screen 1000 wide the tap lands at x = 250 for left and x = 750 for right, halfway
        // up.
        const engine::Vec2 at(engine::Screen::width() * (right ? 0.75f : 0.25f),
                              engine::Screen::height() * 0.5f);
        Tap(at, right ? "tap the right half at the fork" : "tap the left half at the fork");
        return true;
    }
    Wait("the race");
    return false;
}

// Works down from the most specific state: finish buttons, end of the fight, countdown, glowing
// button, plain hit. The finish buttons have to come before the test for the end, which would only
// wait if a fighter were already dead or dancing by then.
bool Autoplayer::PlayFight(Level& level) {
    // Looked up once per level. MoveMark also reads fightStage_ to add the healths to its number.
    if (fightLevel_.Get() != &level) {
        fightLevel_ = &level;
        fightStage_ = level.gameObject()->GetComponentInChildren<FightingStage>();
    }
    FightingStage* stage = fightStage_.Get();
    FightingScreen* screen = Screens() ? Screens()->GetElement<FightingScreen>() : nullptr;
    if (!stage || !screen) {
        Wait("the fight, which has no stage or screen");
        return false;
    }
    if (screen->FinishButtonsShown()) {
        // A person reads the two buttons before choosing.
        const double now = world_.time().unscaledTime();
        // A negative value means the buttons have not been seen yet. The first turn that sees them
        // stores the time: seen at 20.0, they are tapped from 21.0 on.
        if (finishSeenAt_ < 0.0) {
            finishSeenAt_ = now;
        }
        if (now - finishSeenAt_ < kReadFinishSeconds) {
            Wait("the finish buttons to show");
            return false;
        }
        // Even counts spare the rival and odd counts finish it. The count goes up only after a tap
        // was sent, so a button that is covered for now does not change the choice.
        const bool spare = fightsFinished_ % 2 == 0;
        engine::Button* button = spare ? screen->saveButton.Get() : screen->killButton.Get();
        if (TapButton(button, spare ? "spare the rival" : "finish the rival")) {
            ++fightsFinished_;
            return true;
        }
        Wait("the finish buttons");
        return false;
    }
    // Forgets the earlier sighting while the buttons are hidden, so that the next pair gets its
    // full reading time.
    finishSeenAt_ = -1.0;
    Fighter* player = stage->PlayerFighter();
    Fighter* bot = stage->BotFighter();
    using State = Fighter::FighterState;
    // A fighter that is missing counts as over too, which keeps the State calls below away from
    // null.
    const auto over = [](const Fighter* f) {
        return !f || f->State() == State::Dead || f->State() == State::Dancing;
    };
    if (!player || over(player) || over(bot)) {
        Wait("the end of the fight");
        return false;
    }
    // Taps would be too early while the fight screen is hidden or the player's fighter is still
    // walking up to its opponent.
    if (!screen->gameObject()->activeInHierarchy() || player->State() == State::WalkToOpponent) {
        Wait("the fight's countdown");
        return false;
    }
    // A glowing button first: it is what a person's eye goes to.
    if (ComboMaker* combo = stage->comboMaker.Get()) {
        for (const auto& ref : combo->buttons) {
            HitButton* button = ref.Get();
            if (button && button->outline && button->outline->activeInHierarchy()) {
                if (auto* rect = button->GetComponent<engine::RectTransform>()) {
                    // Returned even when it is false: a glowing button that is covered makes this
                    // turn wait rather than fall back to a plain hit.
                    return TapControl(*rect, "press the glowing super-hit button", kFightTapPause);
                }
            }
        }
    }
    // Goes straight to Tap without a reach test, because it aims at a spot on the screen and not
    // at a control.
    const engine::Vec2 at(engine::Screen::width() * 0.5f,
                          engine::Screen::height() * kFightTapHeight);
    Tap(at, "tap to hit", kFightTapPause);
    return true;
}

// The first active widget in the list decides the turn; those after it are not considered until it
// is gone. Entries are held by their win-screen interface, so a dynamic_cast is needed to get at
// the component and its object.
bool Autoplayer::PlayWin(WinCommand& command) {
    for (const auto& ref : command.winScreenWidgets) {
        auto* widget = dynamic_cast<engine::Component*>(ref.Get());
        if (!widget || !widget->gameObject()->activeInHierarchy()) {
            continue;
        }
        engine::Button* leave = LeaveButton(*widget->gameObject());
        if (leave && TapButton(leave, "leave the win widget")) {
            return true;
        }
        // Reached when there is no way out yet or the button could not be tapped. It replaces the
        // more detailed status TapControl may have set.
        Wait("the win widget '" + widget->gameObject()->name() + "'");
        return false;
    }
    Wait("the win sequence");
    return false;
}

// Runs one turn. Both gates are needed: the time leaves the game room to answer, and the finished
// script makes sure a new gesture does not start while an earlier one is still being played.
void Autoplayer::Update() {
    const double now = world_.time().unscaledTime();
    if (now < nextActionAt_ || !input_.script().finished()) {
        return;
    }
    // A true result also covers an overlay that is merely being waited for, so the phases beneath
    // it get no input in the meantime.
    if (HandleOverlays()) {
        return;
    }
    // The order settles which phase is played when more than one command is active: laboratory,
    // then win, then race.
    CommandInvoker* invoker = Find(invoker_);
    if (LaunchLaboratoryCommand* lab = ActiveCommand<LaunchLaboratoryCommand>(invoker)) {
        PlayLaboratory(*lab);
        return;
    }
    if (WinCommand* win = ActiveCommand<WinCommand>(invoker)) {
        PlayWin(*win);
        return;
    }
    if (LaunchRunnerCommand* race = ActiveCommand<LaunchRunnerCommand>(invoker)) {
        PlayRace(*race);
        return;
    }
    Wait("no phase it can play");
}

// Unlike in the phase handlers, true means that an overlay holds the turn, whether or not a tap
// was sent. The blocks run in order of precedence and the first overlay found ends the search.
bool Autoplayer::HandleOverlays() {
    const double now = world_.time().unscaledTime();
    // The kit's full-screen ad: a rewarded ad pays only when left to its end.
    LocalKitOverlay* kitAd = Find(kitOverlay_);
    if (kitAd && kitAd->closeVisible() && kitAd->closeButton() &&
        kitAd->closeButton()->gameObject()->activeInHierarchy()) {
        // The clock starts when the close button is first seen. Seen at 10.0, the ad is closed
        // from 13.3 on.
        if (adSeenAt_ < 0.0) {
            adSeenAt_ = now;
        }
        if (now - adSeenAt_ < kWatchAdSeconds) {
            Wait("the ad to play to its end");
            return true;
        }
        // Cleared before the tap, so that the next ad is timed from its own start.
        adSeenAt_ = -1.0;
        TapButton(kitAd->closeButton(), "close the ad");
        return true;
    }
    adSeenAt_ = -1.0;
    // No tap is sent to this one; the turn just waits until it stops showing.
    if (AdsScreen* simulated = Find(adsScreen_); simulated && simulated->IsShowing()) {
        Wait("the simulated ad");
        return true;
    }
    // The remaining overlays are all found through the screens object. Without it the answer is
    // false, and the active phase may still be played.
    UIScreens* screens = Screens();
    if (!screens) {
        return false;
    }
    // The second button is tried only if the first could not be tapped, so at most one tap goes
    // out. The same pattern serves the fortune wheel below.
    if (auto* popup = screens->GetElement<PopupMessage>(); popup && popup->IsShowing()) {
        if (!TapButton(popup->ButtonOk(), "OK on the no-network pop-up") &&
            !TapButton(popup->buttonCloseOld.Get(), "close the pop-up")) {
            Wait("the no-network pop-up");
        }
        return true;
    }
    if (auto* rate = screens->GetElement<WidgetRateUs>();
        rate && rate->gameObject()->activeInHierarchy()) {
        if (!TapButton(rate->closeButton.Get(), "close the rate-us prompt")) {
            Wait("the rate-us prompt's close button");
        }
        return true;
    }
    if (auto* wheel = screens->GetElement<FortuneWheelWidget>();
        wheel && wheel->gameObject()->activeInHierarchy()) {
        // Spin when an ad is there to pay for it; otherwise decline once that is offered.
        if (wheel->prizeActivated ||
            (!TapButton(wheel->boostButton.Get(), "spin the fortune wheel") &&
             !TapButton(wheel->noThanksButton.Get(), "no thanks to the fortune wheel"))) {
            Wait("the fortune wheel");
        }
        return true;
    }
    return false;
}

// The flags on Ingredient and Injector are static, so they count even when no laboratory is found.
// An active syringe that can move is not busy by that alone, since AimSyringe has work to do with
// it; one that cannot move, or has no injector behind it, is.
bool Autoplayer::Busy() const {
    Laboratory* lab = CurrentLaboratory();
    IngredientSelector* selector = lab ? lab->IngredientSelector() : nullptr;
    UIScreens* screens = Screens();
    Injector* injector = lab ? lab->Injector() : nullptr;
    // A person waits for the syringe to leave before taking the next flask.
    return Ingredient::isPicked || (injector && injector->IsUsed()) ||
           (Injector::isActive && !(injector && injector->CanMove())) ||
           (selector && selector->IsInShowProcess()) || (screens && !screens->IsInteractable());
}

// Returns true when a gesture was sent. The order of steps matters: a new dummy first resets the
// counters, then the syringe is aimed, then anything in progress is waited out, and only then is
// play or a flask tapped.
bool Autoplayer::PlayLaboratory(LaunchLaboratoryCommand& command) {
    DummyContainer* container = command.PlayerContainer();
    if (!container || !container->Dummy()) {
        Wait("the laboratory's dummy");
        return false;
    }
    // The dummy's instance ID stands for the phase: a different dummy means a new one, and the
    // refusals, swipes and tab switches of the last phase no longer apply.
    const int phase = container->Dummy()->GetInstanceID();
    if (phase != phaseKey_) {
        phaseKey_ = phase;
        injectionsThisPhase_ = 0;
        swipedThisPhase_ = false;
        tabSwitchesThisPhase_ = 0;
        refused_.clear();
        lastTapped_ = nullptr;
        // Play after the allowance in some levels, let the auto start decide in others.
        static constexpr int kQuota[] = {2, 3, 5};
        // The lower bound of 1 keeps the index from going negative. Level 1 wants 2 injections,
        // level 2 wants 3, level 3 wants 5, and level 4 starts over with 2.
        const int level = std::max(1, PlayerData::Instance().level.Value());
        injectionsWanted_ = kQuota[(level - 1) % 3];
    }
    if (command.RaceLaunched()) {
        Wait("the race launch");
        return false;
    }
    // Has to come before the busy test: Busy reports a used injector as busy, which could keep the
    // syringe from ever being dragged.
    if (AimSyringe()) {
        return true;
    }
    if (Busy() || container->Process() != DummyContainerProcess::None) {
        Wait("the injection or the morph");
        return false;
    }
    // A flask tapped a while ago that did not start its injection is refused (a paid flask
    // whose ad gave nothing, a tutorial's block).
    if (lastTapped_ && Usable(*lastTapped_) &&
        world_.time().unscaledTime() - lastTapTime_ > kRefusedAfter) {
        // Still being usable after the wait is the sign of a refusal. PickFlask passes over the
        // flasks listed here until the next phase clears the list.
        refused_.push_back(lastTapped_);
        lastTapped_ = nullptr;
    }
    LaboratoryScreen* screen = Screens() ? Screens()->GetElement<LaboratoryScreen>() : nullptr;
    ButtonPlayLaboratory* play = screen ? screen->ButtonPlay() : nullptr;
    const bool playReady = play && HasFlag(play->state, ButtonPlayLaboratory::State::Show) &&
                           !HasFlag(play->state, ButtonPlayLaboratory::State::Lock |
                                                     ButtonPlayLaboratory::State::Procces);
    // Uses the container's own count of operations, not injectionsThisPhase_, which goes up with
    // each flask tap even if no injection follows.
    if (playReady && container->CountOperation() >= injectionsWanted_) {
        if (auto* rect = play->GetComponentInChildren<engine::RectTransform>()) {
            return TapControl(*rect, "play", kAfterPlay);
        }
    }
    if (PickFlask()) {
        return true;
    }
    // Plays with fewer injections than wanted, for instance 3 out of 5, when PickFlask found
    // nothing to tap, swipe or switch to.
    if (playReady) {
        if (auto* rect = play->GetComponentInChildren<engine::RectTransform>()) {
            return TapControl(*rect, "play (no usable flask left)", kAfterPlay);
        }
    }
    Wait("a usable flask or the play button");
    return false;
}

// Sends the drag that brings the syringe to the dummy, and returns true only then. It does nothing
// unless the injector is active and can move.
bool Autoplayer::AimSyringe() {
    Laboratory* lab = CurrentLaboratory();
    Injector* injector = lab ? lab->Injector() : nullptr;
    if (!injector || !Injector::isActive || !injector->CanMove() || !lab->PlayerSpotTransform()) {
        return false;
    }
    engine::Vec2 aim;
    engine::Vec2 body;
    // The player's spot is raised by kBodyHeight before it is projected; the syringe's own
    // projected position is taken as where it aims now.
    const engine::Vec3 spot = lab->PlayerSpotTransform()->position();
    if (!ScreenPointOf(injector->transform()->position(), aim) ||
        !ScreenPointOf(spot + engine::Vec3(0.0f, kBodyHeight, 0.0f), body)) {
        Wait("the syringe on screen");
        return false;
    }
    // The syringe follows the finger's movement, not its position: drag from the middle of the
    // screen by the distance from where it aims to the body, a little past it.
    const engine::Vec2 from(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.45f);
    // On a 1000 by 2000 screen the drag starts at (500, 900). If the syringe aims at (400, 900)
    // and the body is at (500, 700), the difference (100, -200) grows to (110, -220) and the drag
    // ends at (610, 680).
    Swipe(from, from + (body - aim) * 1.1f, 0.6, "drag the syringe onto the body");
    return true;
}

// Follows the tutorial's fixed order until that has been shown, and afterwards scores the flasks
// itself. True means a gesture went out, which may be a swipe or a tab switch instead of a flask
// tap; the flask is then chosen in a later turn.
bool Autoplayer::PickFlask() {
    Laboratory* lab = CurrentLaboratory();
    IngredientSelector* selector = lab ? lab->IngredientSelector() : nullptr;
    IngredientsBox* box = lab ? lab->IngredientsBox() : nullptr;
    IngredientSwiper* swiper = selector ? selector->ActiveIngredientSwiper() : nullptr;
    IngredientPicker* picker = selector ? selector->IngredientPicker() : nullptr;
    if (!box || !swiper || !picker) {
        return false;
    }
    const float width = static_cast<float>(engine::Screen::width());

    // First start: the tutorials allow one flask at a time, and a swipe in between.
    if (!IngredientPicker::IsTutorialShowed()) {
        if (swiper->IsSwipeTutorial) {
            // Any visible flask will do, since it only supplies the height of the swipe; the
            // horizontal ends are fixed shares of the width.
            Ingredient* any = nullptr;
            for (const auto& flask : swiper->PickableIngredients()) {
                if (flask && flask->gameObject()->activeInHierarchy()) {
                    any = flask.Get();
                    break;
                }
            }
            engine::Vec2 at;
            if (!any || !FlaskPointOf(*any, at)) {
                return false;
            }
            swipedThisPhase_ = true;
            Swipe({width * 0.72f, at.y}, {width * 0.28f, at.y}, 0.25,
                  "swipe left, as the tutorial shows");
            return true;
        }
        const auto& flasks = box->SpawnedIngredients();
        // The number of flasks picked so far is the index of the next one: after none it is flask
        // 0. The bounds test covers the state after the last flask, when the index equals the
        // size.
        const int index = picker->CountOfPickedIngredient;
        if (index < 0 || index >= static_cast<int>(flasks.size()) || !flasks[index]) {
            return false;
        }
        engine::Vec2 at;
        if (!FlaskPointOf(*flasks[index], at)) {
            Wait("the tutorial's flask on screen");
            return false;
        }
        lastTapped_ = flasks[index];
        lastTapTime_ = world_.time().unscaledTime();
        ++injectionsThisPhase_;
        Tap(at, "tap the tutorial's flask");
        return true;
    }

    // Choose among the carousel's usable flasks that are on screen.
    Ingredient* best = nullptr;
    engine::Vec2 bestAt;
    float bestScore = 0.0f;
    // Set for a flask that would do but is inactive. Usable turns such a flask down, so it is
    // noted separately to make a swipe worthwhile.
    bool hiddenUsable = false;
    for (const auto& ref : swiper->PickableIngredients()) {
        Ingredient* flask = ref.Get();
        if (!flask || std::find(refused_.begin(), refused_.end(), ref) != refused_.end()) {
            continue;
        }
        if (flask->IsEmpty() || flask->ingredientType() == IngredientType::Closed) {
            continue;
        }
        if (!flask->gameObject()->activeInHierarchy()) {
            hiddenUsable = true;
            continue;
        }
        engine::Vec2 at;
        if (!Usable(*flask) || !FlaskPointOf(*flask, at)) {
            continue;
        }
        // The rank comes first, then closeness to the middle. A free flask 300 pixels off scores
        // 300 and beats a fortune flask right in the middle at 10000. On a tie the earlier flask
        // stays.
        const float score = Preference(*flask) * 10000.0f + std::abs(at.x - width * 0.5f);
        if (!best || score < bestScore) {
            best = flask;
            bestAt = at;
            bestScore = score;
        }
    }
    // The first case, with only hidden flasks left, may repeat; the second happens once per phase
    // because the flag is set below. The turn ends after the swipe, since the positions just
    // measured no longer hold once the carousel moves.
    if ((!best && hiddenUsable) || (!swipedThisPhase_ && best)) {
        // Show the player can swipe: move the carousel a little, then choose again.
        const float y = best ? bestAt.y : engine::Screen::height() * 0.2f;
        swipedThisPhase_ = true;
        Swipe({width * 0.62f, y}, {width * 0.38f, y}, 0.3, "swipe the carousel");
        return true;
    }
    if (!best) {
        return SwitchCarousel(*selector);
    }
    // Tapping the same flask again keeps the time of the first tap. Otherwise each repeat would
    // put off the refusal test in PlayLaboratory.
    if (lastTapped_ != best) {
        lastTapped_ = best;
        lastTapTime_ = world_.time().unscaledTime();
    }
    ++injectionsThisPhase_;
    Tap(bestAt, "tap a flask");
    return true;
}

bool Autoplayer::SwitchCarousel(const IngredientSelector& selector) {
    // Nothing left to take here (the epic carousel's other flasks are closed, say): a person
    // taps the other tab, once or twice per phase.
    static constexpr int kMostSwitches = 2;
    UIScreens* screens = Screens();
    auto* tabs = screens ? screens->GetElement<IngredientsSwitchWidget>() : nullptr;
    if (!tabs || tabSwitchesThisPhase_ >= kMostSwitches) {
        return false;
    }
    // Stays false if no entry matches the active swiper, in which case the epic tab is the one
    // tapped.
    bool epicShown = false;
    for (const auto& entry : selector.swipers) {
        if (entry.ingredientSwiper.Get() == selector.ActiveIngredientSwiper()) {
            epicShown = entry.swiperType == IngredientSwiperType::Epic;
        }
    }
    engine::Button* other = epicShown ? tabs->commonButton.Get() : tabs->epicButton.Get();
    if (!TapButton(other,
                   epicShown ? "switch to the common flasks" : "switch to the epic flasks")) {
        return false;
    }
    // Only a tap that was sent uses up one of the switches, so a covered tab can be tried again.
    ++tabSwitchesThisPhase_;
    return true;
}

// Reports where a flask could be tapped without sending anything. It keeps to the tutorial's order
// like PickFlask, but after that takes the usable flask nearest the middle, with no regard to rank
// or refusals.
bool Autoplayer::FlaskTapPoint(engine::Vec2& screen) const {
    Laboratory* lab = CurrentLaboratory();
    IngredientSelector* selector = lab ? lab->IngredientSelector() : nullptr;
    IngredientsBox* box = lab ? lab->IngredientsBox() : nullptr;
    IngredientSwiper* swiper = selector ? selector->ActiveIngredientSwiper() : nullptr;
    IngredientPicker* picker = selector ? selector->IngredientPicker() : nullptr;
    if (!box || !swiper || !picker) {
        return false;
    }
    if (!IngredientPicker::IsTutorialShowed()) {
        const auto& flasks = box->SpawnedIngredients();
        const int index = picker->CountOfPickedIngredient;
        return !swiper->IsSwipeTutorial && index >= 0 && index < static_cast<int>(flasks.size()) &&
               flasks[index] && FlaskPointOf(*flasks[index], screen);
    }
    const float middle = static_cast<float>(engine::Screen::width()) * 0.5f;
    bool found = false;
    for (const auto& ref : swiper->PickableIngredients()) {
        const Ingredient* flask = ref.Get();
        engine::Vec2 at;
        if (!flask || flask->IsEmpty() || flask->ingredientType() == IngredientType::Closed ||
            !flask->gameObject()->activeInHierarchy() || !Usable(*flask) ||
            !FlaskPointOf(*flask, at)) {
            continue;
        }
        // Once one is found, screen holds the best point so far. Testing found first keeps the
        // caller's initial value out of the comparison.
        if (!found || std::abs(at.x - middle) < std::abs(screen.x - middle)) {
            screen = at;
            found = true;
        }
    }
    return found;
}

bool Autoplayer::FlaskPointOf(const Ingredient& flask, engine::Vec2& screen) const {
    // Aim at the middle of what the finger can hit (the flask's collider), not at its base.
    engine::Vec3 middle = flask.transform()->position();
    if (auto* box = flask.GetComponent<engine::BoxCollider>()) {
        // The collider's center is in the flask's local space and has to be turned into a world
        // position. Without a collider the flask's own position is used.
        middle = flask.transform()->TransformPoint(box->center);
    }
    // The box rests with its flasks above the bottom banner; lower, it is still on its way.
    return ScreenPointOf(middle, screen) &&
           screen.y >= static_cast<float>(engine::Screen::height()) * kFlaskBandBottom;
}

// The point is written even when it turns out to lie off the screen, so callers may use it only
// after a true result. A one-pixel margin is kept: a width of 1080 allows x from 1 to 1079.
bool Autoplayer::ScreenPointOf(const engine::Vec3& world, engine::Vec2& screen) const {
    engine::Camera* camera = engine::Camera::main(world_);
    if (!camera) {
        return false;
    }
    const engine::Vec3 point = camera->WorldToScreenPoint(world);
    // A depth of zero or less is at or behind the camera, where the projected x and y do not mark
    // a visible place.
    if (point.z <= 0.0f) {
        return false;
    }
    screen = engine::Vec2(point.x, point.y);
    return screen.x >= 1.0f && screen.y >= 1.0f &&
           screen.x <= static_cast<float>(engine::Screen::width()) - 1.0f &&
           screen.y <= static_cast<float>(engine::Screen::height()) - 1.0f;
}

// Climbs from the object the raycast hit through its parents, so a hit on a label inside a button
// still counts as the button. If something else takes the hit, the climb misses the target and the
// result is false.
bool Autoplayer::Reaches(const engine::Vec2& point, const engine::GameObject& target) const {
    const engine::UiSystem* ui = engine::UiSystem::Find(&world_);
    if (!ui) {
        return false;
    }
    for (const engine::GameObject* hit = ui->events().RaycastTarget(point); hit;) {
        if (hit == &target) {
            return true;
        }
        const engine::Transform* parent = hit->transform().parent();
        hit = parent ? parent->gameObject() : nullptr;
    }
    return false;
}

// Taps the center of the control, provided that very point reaches it. When it does not, the
// status says so and no pause is set, so the next turn can try again.
bool Autoplayer::TapControl(engine::RectTransform& control, const char* what, double pause) {
    const engine::Vec2 at = control.ScreenRect().center();
    if (!Reaches(at, *control.gameObject())) {
        Wait(std::string(what) + " (covered or out of reach)");
        return false;
    }
    Tap(at, what, pause);
    return true;
}

// Returns true only if a tap was sent, which lets callers chain alternatives. A missing, hidden or
// disabled button gives false without touching the status.
bool Autoplayer::TapButton(engine::Button* button, const char* what) {
    if (!button || !button->gameObject()->activeInHierarchy() || !button->interactable) {
        return false;
    }
    auto* rect = button->GetComponent<engine::RectTransform>();
    return rect && TapControl(*rect, what);
}

// The press lasts 0.05 seconds, and the pause counts from the moment the tap is queued.
void Autoplayer::Tap(const engine::Vec2& point, const std::string& what, double pause) {
    NoteGesture(what);
    input_.Tap(point, 0.05);
    status_ = what;
    engine::Log::Info("Autoplay: {0} at ({1:.0f}, {2:.0f})", what, point.x, point.y);
    nextActionAt_ = world_.time().unscaledTime() + pause;
}

void Autoplayer::Swipe(const engine::Vec2& from, const engine::Vec2& to, double seconds,
                       const std::string& what) {
    NoteGesture(what);
    // The step count corresponds to 60 a second: a swipe of 0.25 seconds has 15 steps.
    input_.Swipe(from, to, seconds, static_cast<int>(seconds * 60.0));
    status_ = what;
    engine::Log::Info("Autoplay: {0} from ({1:.0f}, {2:.0f}) to ({3:.0f}, {4:.0f})", what, from.x,
                      from.y, to.x, to.y);
    // The swipe's own length is added to the pause, so after one of 0.25 seconds the next turn
    // comes 1.25 seconds from now at the earliest.
    nextActionAt_ = world_.time().unscaledTime() + seconds + kAfterSwipe;
}

}  // namespace splice
