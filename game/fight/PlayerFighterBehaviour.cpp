/*
 * Turns taps and super-hit presses into attacks of the fighter, and shows a hint when the player
 * stays idle. Either input is checked at once and then carried out by a routine, which waits for
 * the fighter to be Waiting and for the opponent's combo to end before it strikes. Initialize has
 * to find the fighter and the combo maker first, since without them no attack comes about. The
 * flag isStart, set by Launch and cleared by Stop, gates both inputs.
 */
#include "game/fight/PlayerFighterBehaviour.hpp"

#include <optional>

#include "engine/ui/PointerEventData.hpp"
#include "game/UI/TutorialsScreen.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/fight/ComboMaker.hpp"
#include "game/fight/Fighter.hpp"
#include "game/fight/HitButton.hpp"
#include "game/laboratory/InputHandler.hpp"

namespace splice {

namespace {

using State = Fighter::FighterState;

// States other than DoingCombo and Dead count as free even when the fighter is not Waiting yet;
// the attack routines wait for that themselves.
bool IsFree(const Fighter& fighter) {
    return fighter.State() != State::DoingCombo && fighter.State() != State::Dead;
}

}  // namespace

void PlayerFighterBehaviour::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "fighter", fighter);
    engine::Field(v, "comboMaker", comboMaker);
    engine::Field(v, "isStart", isStart);
    engine::Field(v, "tapToHitTutorial", tapToHitTutorial);
    engine::Field(v, "timer", timer);
}

void PlayerFighterBehaviour::OnEnable() {
    // The handler holds a bare this, so the subscription is dropped again in OnDisable.
    tap_ = engine::Subscription::To<InputHandler>(
        nullptr, InputHandler::OnClickEvent,
        [this](const engine::PointerEventData& /*eventData*/) { OnTap(); });
}

void PlayerFighterBehaviour::OnDisable() {
    tap_.Reset();
    // A fight cut short (its level unloaded) takes its hint along.
    if (isStart) {
        Stop();
    }
}

void PlayerFighterBehaviour::Initialize() {
    fighter = engine::Ref<Fighter>(GetComponent<Fighter>());
    comboMaker = engine::Ref<ComboMaker>(GetComponentInParent<ComboMaker>(true));
}

void PlayerFighterBehaviour::Launch() {
    isStart = true;
    if (UIScreens* screens = UIScreens::Instance()) {
        tapToHitTutorial = engine::Ref<TutorialsScreen>(screens->GetElement<TutorialsScreen>());
    }
    // Stopping first leaves a single timer running if Launch is called twice.
    StopRoutine(idleTimer_);
    idleTimer_ = StartRoutine(IdleTimer());
}

void PlayerFighterBehaviour::Stop() {
    StopRoutine(idleTimer_);
    isStart = false;
    // A hint left on screen would ask for taps that no longer do anything.
    if (TutorialShowing()) {
        tapToHitTutorial->HideTutorial<TapToHitTutorialScreen>(false);
    }
}

engine::Routine PlayerFighterBehaviour::IdleTimer() {
    timer = 0.0f;
    // RefreshTutorial zeroes timer while this loop runs: with a tap at 7 s, the hint comes 10 s
    // after that tap, not 3.
    while (timer < kIdleHintSeconds) {
        co_await engine::Wait::NextFrame{};
        timer += world()->time().deltaTime();
    }
    if (TutorialsScreen* tutorials = tapToHitTutorial.Get()) {
        tutorials->ShowTutorial<TapToHitTutorialScreen>(false);
    }
}

bool PlayerFighterBehaviour::TutorialShowing() const {
    TutorialsScreen* tutorials = tapToHitTutorial.Get();
    if (!tutorials || !tutorials->gameObject()->activeInHierarchy()) {
        return false;
    }
    tutorials->InitializeTutorialScreens();
    for (const auto& screen : tutorials->tutorialScreens) {
        if (auto* hint = dynamic_cast<TapToHitTutorialScreen*>(screen.Get())) {
            return hint->IsShowing();
        }
    }
    return false;
}

void PlayerFighterBehaviour::RefreshTutorial() {
    timer = 0.0f;
    // Once the hint is up, IdleTimer has run to its end, so zeroing timer is not enough and the
    // routine is started anew.
    if (TutorialShowing()) {
        tapToHitTutorial->HideTutorial<TapToHitTutorialScreen>(false);
        StopRoutine(idleTimer_);
        idleTimer_ = StartRoutine(IdleTimer());
    }
}

void PlayerFighterBehaviour::OnTap() {
    if (!isStart) {
        return;
    }
    Fighter* self = fighter.Get();
    Fighter* opponent = self ? self->Opponent() : nullptr;
    // The opponent must be Waiting at the moment of the tap. A tap at another time is not queued,
    // but still counts as activity for the hint below.
    if (self && opponent && IsFree(*self) && opponent->State() == State::Waiting) {
        StartRoutine(HitRoutine());
        if (ComboMaker* maker = comboMaker.Get()) {
            maker->UpdateButtonsState();
        }
    }
    RefreshTutorial();
}

engine::Routine PlayerFighterBehaviour::HitRoutine() {
    co_await engine::Wait::Until{[this] { return fighter && fighter->State() == State::Waiting; }};
    // The opponent may have begun a combo since the tap, so its end is awaited before the hit is
    // chosen.
    co_await engine::Wait::While{[this] {
        return fighter && fighter->Opponent() && fighter->Opponent()->State() == State::DoingCombo;
    }};
    Fighter* self = fighter.Get();
    ComboMaker* maker = comboMaker.Get();
    const ComboMaker::Hit* hit = maker ? maker->GetRandomHit() : nullptr;
    if (!self || !hit) {
        co_return;
    }
    self->DoHit(*hit);
    co_await engine::Wait::Until{[this] { return !fighter || fighter->State() == State::Waiting; }};
    co_await engine::Wait::Seconds{kAfterHitSeconds};
}

void PlayerFighterBehaviour::SuperHit(HitButton& hitButton) {
    RefreshTutorial();
    Fighter* self = fighter.Get();
    Fighter* opponent = self ? self->Opponent() : nullptr;
    // Unlike a tap, a press is accepted while the opponent is in a combo; SuperHitRoutine waits
    // for that to end.
    if (!isStart || !self || !opponent || !IsFree(*self) || opponent->State() == State::Dead) {
        return;
    }
    StartRoutine(SuperHitRoutine(engine::Ref<HitButton>(&hitButton)));
}

engine::Routine PlayerFighterBehaviour::SuperHitRoutine(engine::Ref<HitButton> hitButton) {
    co_await engine::Wait::Until{[this] { return fighter && fighter->State() == State::Waiting; }};
    // The reference is followed only after the wait, since the button may have been destroyed
    // meanwhile.
    HitButton* button = hitButton.Get();
    if (!button) {
        co_return;
    }
    ComboMaker* maker = comboMaker.Get();
    const ComboMaker::SuperHit* found = maker ? maker->GetSuperHit(*button) : nullptr;
    // Taken now: the button is destroyed when the fight is decided during the wait below.
    std::optional<ComboMaker::SuperHit> superHit;
    if (found) {
        superHit = *found;
    }
    // Emptying the button before the second wait makes further presses do nothing while the
    // opponent finishes its combo.
    button->ResetState();
    co_await engine::Wait::While{[this] {
        return fighter && fighter->Opponent() && fighter->Opponent()->State() == State::DoingCombo;
    }};
    Fighter* self = fighter.Get();
    if (!self || !superHit) {
        co_return;
    }
    self->DoFatality(*superHit);
    co_await engine::Wait::Until{[this] { return !fighter || fighter->State() == State::Waiting; }};
    co_await engine::Wait::Seconds{kAfterHitSeconds};
}

}  // namespace splice
