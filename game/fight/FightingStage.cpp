/*
 * Builds the fighters when a level begins to load and then runs the whole fight as one routine,
 * Battle. Battle paces itself with timed waits and with polls of the fighters' states, and it
 * drives the behaviours, the fighting screen, the saved counters and the end of the level. The
 * slots are the shared state: a slot whose fighter could not be made stays empty, and the later
 * steps skip it. Presses of the finish buttons arrive beside the routine and do not change its
 * timing.
 */
#include "game/fight/FightingStage.hpp"

#include <algorithm>

#include "engine/anim/AnimatorController.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/UI/TutorialsScreen.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/data/PlayerData.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/DummyCreator.hpp"
#include "game/dummy/Eye.hpp"
#include "game/fight/BotFighterBehaviour.hpp"
#include "game/fight/ComboMaker.hpp"
#include "game/fight/Fighter.hpp"
#include "game/fight/FightingScreen.hpp"
#include "game/fight/PlayerFighterBehaviour.hpp"
#include "game/flow/Level.hpp"
#include "game/flow/Runtime.hpp"
#include "game/progression/CounterWidget.hpp"

namespace splice {

namespace {

using State = Fighter::FighterState;

// Returns copies of the dummy's modifiers of the Fighting type, in their order. Null entries are
// skipped, repeated ones are kept, and a null dummy gives an empty list.
std::vector<PropertyLinkModifier> FightingModifiers(const Dummy* dummy) {
    std::vector<PropertyLinkModifier> found;
    if (!dummy) {
        return found;
    }
    for (const PropertyLinkModifier* modifier : dummy->properties) {
        if (modifier && modifier->PropertyType() == PropertyType::Fighting) {
            found.push_back(*modifier);
        }
    }
    return found;
}

}  // namespace

void FightingStage::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "fighterTemplate", fighterTemplate);
    engine::Field(v, "fighterSlots", fighterSlots);
    engine::Field(v, "startCameraPosition", startCameraPosition);
    engine::Field(v, "fightCameraPosition", fightCameraPosition);
    engine::Field(v, "fightingAnimatorController", fightingAnimatorController);
    engine::Field(v, "finishPS", finishPS);
    engine::Field(v, "comboMaker", comboMaker);
    engine::Field(v, "fightingScreen", fightingScreen);
    engine::Field(v, "level", level);
}

void FightingStage::OnEnable() {
    EnabledEventListener<>::OnEnable();
    BindFinishButtons();
}

// Called from both OnEnable and OnLevelBeginLoad, since the screen may not be found yet at the
// first call. The active() tests keep a second call from subscribing twice, so that one press is
// handled once.
void FightingStage::BindFinishButtons() {
    FightingScreen* screen = Screen();
    if (!screen) {
        return;
    }
    engine::Ref<FightingStage> self(this);
    if (screen->saveButton && !saveClick_.active()) {
        saveClick_ =
            engine::Subscription::To(screen->saveButton.Get(), screen->saveButton->onClick, [self] {
                if (self) {
                    self->OnSaveButtonPressed();
                }
            });
    }
    if (screen->killButton && !killClick_.active()) {
        killClick_ =
            engine::Subscription::To(screen->killButton.Get(), screen->killButton->onClick, [self] {
                if (self) {
                    self->OnKillButtonPressed();
                }
            });
    }
}

void FightingStage::OnDisable() {
    // Dropping both subscriptions lets the next OnEnable bind the buttons afresh.
    saveClick_.Reset();
    killClick_.Reset();
    EnabledEventListener<>::OnDisable();
}

// Looks the screen up on first need and keeps it. While none is found, each call tries again, so
// callers must expect null.
FightingScreen* FightingStage::Screen() {
    if (!fightingScreen) {
        if (UIScreens* screens = UIScreens::Instance()) {
            fightingScreen = engine::Ref<FightingScreen>(screens->GetElement<FightingScreen>());
        }
    }
    return fightingScreen.Get();
}

// The first slot of the player decides: if it is empty the result is null, without a look at later
// slots. BotFighter works the same way.
Fighter* FightingStage::PlayerFighter() const {
    for (const FighterSlot& slot : fighterSlots) {
        if (slot.isPlayer) {
            return slot.fighter.Get();
        }
    }
    return nullptr;
}

Fighter* FightingStage::BotFighter() const {
    for (const FighterSlot& slot : fighterSlots) {
        if (!slot.isPlayer) {
            return slot.fighter.Get();
        }
    }
    return nullptr;
}

void FightingStage::OnLevelBeginLoad(Level& loaded) {
    // Stored first because Battle reaches the level through this field, long after this call has
    // returned.
    level = engine::Ref<Level>(&loaded);
    BindFinishButtons();
    CreateFighters(loaded);
    if (Eye* eye = Eye::Instance(); eye && startCameraPosition) {
        eye->DoCamera(*startCameraPosition, 0.0f, true);
    }
    if (UIScreens* screens = UIScreens::Instance()) {
        screens->GoToScreen(TypeScreen::FIGHTING_SCREEN, false);
    }
    // A battle left from an earlier load is ended before the new one starts, so that two routines
    // never drive the same slots.
    StopRoutine(battle_);
    battle_ = StartRoutine(Battle());
}

// Nothing to do here: Battle calls Level::Run itself and launches the behaviours straight
// afterwards.
void FightingStage::OnRunLevel(Level& /*level*/) {}

void FightingStage::OnLevelComplete(Level& /*level*/) {
    Stop();
}

// Stops the fighters but not the battle routine, which still has to call WinLevel and hide the
// screen after it completes the level.
void FightingStage::Stop() {
    for (const FighterSlot& slot : fighterSlots) {
        if (Fighter* fighter = slot.fighter.Get()) {
            fighter->Stop();
        }
    }
}

void FightingStage::CreateFighters(Level& loaded) {
    DummyCreator* creator = GetComponent<DummyCreator>();
    if (!creator) {
        creator = gameObject()->AddComponent<DummyCreator>();
    }
    // A second load starts over with new fighters.
    if (ComboMaker* maker = comboMaker.Get()) {
        maker->DestroyButtons();
        maker->datasPlayer.clear();
        maker->datasEnemy.clear();
    }
    // All slots are emptied before any is filled, so no new fighter is built next to one from the
    // earlier load.
    for (FighterSlot& slot : fighterSlots) {
        if (Fighter* old = slot.fighter.Get()) {
            world()->Destroy(*old->gameObject());
        }
        slot.fighter = nullptr;
        slot.fighterBehaviour = nullptr;
    }
    // Only logged, not fatal: CreateFighter then leaves each slot empty, and Battle still runs
    // through to the end of the level.
    if (!fighterTemplate) {
        engine::Log::Error("FightingStage on '{0}': fighterTemplate is not set; nobody fights",
                           gameObject()->name());
    }
    for (FighterSlot& slot : fighterSlots) {
        CreateFighter(slot, loaded, creator);
    }
    // Opponents are linked last because each side needs the other's fighter to exist.
    SetOpponents();
}

// Fills one slot, or leaves it empty on failure. The fighter is stored only after its body was
// made and Initialize was called, so the other methods never meet a half-built one.
void FightingStage::CreateFighter(FighterSlot& slot, Level& loaded, DummyCreator* creator) {
    slot.fighter = nullptr;
    slot.fighterBehaviour = nullptr;
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    if (!fighterTemplate || !assets) {
        return;
    }
    engine::GameObject* made = assets->Instantiate(*fighterTemplate, *world(), nullptr);
    Fighter* fighter = made ? made->GetComponent<Fighter>() : nullptr;
    if (!fighter) {
        engine::Log::Error("FightingStage: fighterTemplate {0} has no Fighter at its root",
                           fighterTemplate->name());
        if (made) {
            world()->Destroy(*made);
        }
        return;
    }
    made->SetName(slot.isPlayer ? "PlayerFighter" : "BotFighter");
    // Parented before it is placed, so that startPoint counts from the stage and not from the
    // world's origin.
    made->transform().SetParent(transform(), true);
    made->transform().SetLocalPosition(slot.startPoint);

    Dummy* dummy = slot.isPlayer ? creator->CreatePlayerDummy(loaded) : creator->CreateBotDummy();
    if (!dummy) {
        // A side without a body does not fight; the other side wins.
        engine::Log::Error("FightingStage: the {0} dummy could not be made; that side is out",
                           slot.isPlayer ? "player's" : "bot's");
        world()->Destroy(*made);
        return;
    }
    fighter->Initialize(dummy, slot.fighterStats, fightingAnimatorController.Get(), slot.isPlayer);
    slot.fighter = engine::Ref<Fighter>(fighter);

    IFighterBehaviour* behaviour = nullptr;
    if (slot.isPlayer) {
        auto* player = made->AddComponent<PlayerFighterBehaviour>();
        if (auto* maker = GetComponent<ComboMaker>()) {
            comboMaker = engine::Ref<ComboMaker>(maker);
        }
        if (ComboMaker* maker = comboMaker.Get()) {
            // The parent is handed over before the super hits are set up, so it is already known
            // when that call runs.
            if (FightingScreen* screen = Screen(); screen && screen->SuperHitButtons()) {
                maker->SetButtonsParent(screen->SuperHitButtons()->transform());
            }
            std::vector<PropertyLinkModifier> abilities = FightingModifiers(dummy);
            maker->InitializeSuperHitsType(abilities, player);
        }
        behaviour = player;
    } else {
        // The player's branch may be what fills comboMaker. If nothing has set it before, a bot
        // slot finds it only when it comes after the player's slot; otherwise the count is 0.
        const int count =
            comboMaker ? comboMaker->InitializeSuperHitsEnemy(FightingModifiers(dummy)) : 0;
        slot.superHitComplite = false;
        // A count of 4 gives 65 and a count of 2 gives 25. With 0 or 1 the slot keeps the chance
        // it already has.
        if (count >= 3) {
            slot.superHitСhance = kThreeAbilitiesChance;
        } else if (count == 2) {
            slot.superHitСhance = kTwoAbilitiesChance;
        }
        behaviour = made->AddComponent<BotFighterBehaviour>();
    }
    slot.fighterBehaviour = engine::Ref<IFighterBehaviour>(behaviour);
    // The behaviour is only prepared here; Battle launches it after the count-in.
    behaviour->Initialize();
    behaviour->SetSuperHitСhance(slot.superHitСhance);
}

// The player faces the first bot, and each bot faces the player. If a side is missing, the other
// gets a null opponent.
void FightingStage::SetOpponents() {
    Fighter* player = PlayerFighter();
    Fighter* bot = BotFighter();
    for (const FighterSlot& slot : fighterSlots) {
        if (Fighter* fighter = slot.fighter.Get()) {
            fighter->SetOpponent(slot.isPlayer ? bot : player);
        }
    }
}

// Counts the fighters that exist and are not dead. An empty slot counts as fallen, so with two
// slots and one of them empty the fight is decided at the first check.
bool FightingStage::FightDecided() const {
    int standing = 0;
    for (const FighterSlot& slot : fighterSlots) {
        if (const Fighter* fighter = slot.fighter.Get();
            fighter && fighter->State() != State::Dead) {
            ++standing;
        }
    }
    // Both falling at once also ends the fight.
    return standing <= 1;
}

// Takes a FighterState cast to int. Empty slots never match, so without fighters the answer is
// false for any state.
bool FightingStage::AnyFighterIn(int state) const {
    for (const FighterSlot& slot : fighterSlots) {
        if (const Fighter* fighter = slot.fighter.Get();
            fighter && static_cast<int>(fighter->State()) == state) {
            return true;
        }
    }
    return false;
}

// Each co_await hands control back to the game, and objects may go away meanwhile. Pointers to the
// screen, widgets and fighters are therefore fetched again after a wait instead of being carried
// across it.
engine::Routine FightingStage::Battle() {
    // 1. The approach.
    for (const FighterSlot& slot : fighterSlots) {
        if (Fighter* fighter = slot.fighter.Get()) {
            fighter->Launch();
        }
    }
    if (Eye* eye = Eye::Instance(); eye && fightCameraPosition) {
        eye->DoCamera(*fightCameraPosition, kCameraSeconds, false);
    }
    // The wait lasts as long as the camera move, which runs beside it together with the approach.
    co_await engine::Wait::Seconds{kCameraSeconds};

    // 2. The count-in.
    UIScreens* screens = UIScreens::Instance();
    if (CounterWidget* counter = screens ? screens->GetElement<CounterWidget>() : nullptr) {
        counter->Show(false);
        counter->StartCounting(kCountFrom, CounterWidget::WordType::Fight,
                               CounterWidget::AnchorType::Center);
    }
    // The time is fixed and does not depend on the widget, so the fight starts after 4 s even when
    // there is no counter.
    co_await engine::Wait::Seconds{kCountSeconds};

    // 3. The fight.
    if (Level* current = level.Get()) {
        current->Run();
    }
    if (FightingScreen* screen = Screen()) {
        screen->Show(false);
    }
    for (const FighterSlot& slot : fighterSlots) {
        if (IFighterBehaviour* behaviour = slot.fighterBehaviour.Get()) {
            behaviour->Launch();
        }
    }
    // The flag is saved only once the fight has been decided, so a first fight that is broken off
    // shows the hint again next time.
    if (!PlayerData::Instance().tutorials.Value().fightingTutorialShowed) {
        screens = UIScreens::Instance();
        if (TutorialsScreen* tutorials =
                screens ? screens->GetElement<TutorialsScreen>() : nullptr) {
            tutorials->ShowTutorial<TapToHitTutorialScreen>(false);
        }
    }
    co_await engine::Wait::Until{[this] { return FightDecided(); }};

    // 4. Decided.
    FightingScreen* screen = Screen();
    for (const FighterSlot& slot : fighterSlots) {
        if (screen && screen->SuperHitButtons()) {
            screen->SuperHitButtons()->gameObject()->SetActive(false);
        }
        if (IFighterBehaviour* behaviour = slot.fighterBehaviour.Get()) {
            behaviour->Stop();
        }
    }
    if (ComboMaker* maker = comboMaker.Get()) {
        maker->DestroyButtons();
    }
    // The behaviours were stopped above; a combo already under way is allowed to play out before
    // the result is recorded.
    co_await engine::Wait::Until{
        [this] { return !AnyFighterIn(static_cast<int>(State::DoingCombo)); }};

    // 5. The record.
    PlayerData& data = PlayerData::Instance();
    // Counted once per decided fight. A battle stopped earlier by a new load does not get here and
    // leaves the counter alone.
    data.fightingData.Modify([](PlayerData::FightingData& fighting) { ++fighting.fightsCount; });
    if (!data.tutorials.Value().fightingTutorialShowed) {
        data.tutorials.Modify(
            [](PlayerData::Tutorial& tutorial) { tutorial.fightingTutorialShowed = true; });
    }
    co_await engine::Wait::Seconds{kAfterFightSeconds};

    // 6, 7. The winner dances.
    Fighter* player = PlayerFighter();
    if (player && player->State() != State::Dead) {
        if (FightingScreen* finish = Screen()) {
            finish->ShowFinishButtons();
        }
        player->ChangeState(State::Dancing);
    } else {
        PlayerData::Instance().fightingData.Modify(
            [](PlayerData::FightingData& fighting) { ++fighting.botWinsCount; });
        co_await engine::Wait::Seconds{kBotWinSeconds};
        for (const FighterSlot& slot : fighterSlots) {
            if (Fighter* fighter = slot.fighter.Get(); fighter && !slot.isPlayer) {
                fighter->ChangeState(State::Dancing);
            }
        }
    }

    // 8. Passes at once unless every fighter is gone.
    co_await engine::Wait::Until{[this] {
        // With no fighters at all neither search can match, so the last test is what lets the
        // routine go on to complete the level.
        return AnyFighterIn(static_cast<int>(State::Dancing)) ||
               AnyFighterIn(static_cast<int>(State::Dead)) || (!PlayerFighter() && !BotFighter());
    }};

    // 9, 10. The finish.
    if (finishPS) {
        finishPS->Play();
    }
    // Waits the full 5 s with or without the effect. The finish buttons can be pressed during this
    // time.
    co_await engine::Wait::Seconds{kFinishSeconds};
    if (Level* current = level.Get()) {
        current->Complete();
    }
    if (Runtime* runtime = Runtime::Instance()) {
        runtime->WinLevel();
    }
    if (FightingScreen* hide = Screen()) {
        hide->Hide(false);
    }
}

void FightingStage::OnSaveButtonPressed() {
    // With a screen, a press counts only while the buttons are shown. Hiding them below clears
    // that flag, so a second press does nothing.
    FightingScreen* screen = Screen();
    if (screen && !screen->FinishButtonsShown()) {
        return;
    }
    // Every fighter is told to dance, the beaten one included.
    for (const FighterSlot& slot : fighterSlots) {
        if (Fighter* fighter = slot.fighter.Get()) {
            fighter->ChangeState(State::Dancing);
        }
    }
    if (screen) {
        screen->HideFinishButtons();
    }
}

// Only puts the buttons away; the fighters keep the states they are in.
void FightingStage::OnKillButtonPressed() {
    FightingScreen* screen = Screen();
    if (screen && screen->FinishButtonsShown()) {
        screen->HideFinishButtons();
    }
}

}  // namespace splice
