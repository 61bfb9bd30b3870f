#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Subscription.hpp"
#include "game/fight/Fighter.hpp"
#include "game/fight/FighterStats.hpp"
#include "game/fight/IFighterBehaviour.hpp"
#include "game/flow/EnabledEventListener.hpp"
#include "game/flow/LevelCallbacks.hpp"

namespace engine {
class AnimatorController;
class Camera;
class ParticleSystem;
class Template;
}  // namespace engine

namespace splice {

class ComboMaker;
class DummyCreator;
class FightingScreen;
class Level;

// The fight of a fight level. At begin-load it builds one fighter per slot (the player's
// dummy from the level's morphs, the bot's at random, both from the stage's DummyCreator),
// gives each its behaviour, prepares the player's super-hit buttons and the bot's super-hit
// chance, and starts the battle:
//   1. the fighters walk to each other while the camera moves to the fight pose (2 s);
//   2. the counter widget counts 3, 2, 1, "Fight" (4 s);
//   3. Level.Run, the fighting screen, the behaviours launched, the tap-to-hit hint on the
//      first fight; until one fighter is dead (or no fighter is left standing against one);
//   4. buttons gone, behaviours stopped, until no fighter is attacking;
//   5. fightsCount + 1 saved, the hint flag saved, 0.5 s;
//   6. a living player dances and gets the finish buttons; else botWinsCount + 1 saved, 1 s,
//      and the bot dances;
//   7. the finishing effect, 5 s, Level.Complete, Runtime.WinLevel (once), the screen hides.
// The level is won whoever wins. A side whose dummy cannot be built fights without a body; a
// side missing altogether loses at once, so the fight still ends.
class FightingStage : public EnabledEventListener<>,
                      public ILevelBeginLoad,
                      public ILevelRun,
                      public ILevelComplete {
public:
    struct FighterSlot {
        engine::Ref<Fighter> fighter;
        engine::Ref<IFighterBehaviour> fighterBehaviour;
        bool isPlayer = false;
        glm::vec3 startPoint{0.0f};
        splice::FighterStats fighterStats;
        glm::vec4 color{1.0f};
        bool superHitComplite = false;
        int superHitСhance = 10;

        void VisitFields(engine::FieldVisitor& v) {
            engine::Field(v, "fighter", fighter);
            engine::Field(v, "fighterBehaviour", fighterBehaviour);
            engine::Field(v, "isPlayer", isPlayer);
            engine::Field(v, "startPoint", startPoint);
            engine::Field(v, "fighterStats", fighterStats);
            engine::Field(v, "color", color);
            engine::Field(v, "superHitComplite", superHitComplite);
            engine::Field(v, "superHitСhance", superHitСhance);
        }
    };

    static constexpr float kCameraSeconds = 2.0f;
    static constexpr int kCountFrom = 3;
    static constexpr float kCountSeconds = 4.0f;
    static constexpr float kAfterFightSeconds = 0.5f;
    static constexpr float kBotWinSeconds = 1.0f;
    static constexpr float kFinishSeconds = 5.0f;
    // The bot's chance by its number of Fighting modifiers: 2 -> 25, 3 or more -> 65.
    static constexpr int kTwoAbilitiesChance = 25;
    static constexpr int kThreeAbilitiesChance = 65;

    FightingStage() { receivesTicks_ = false; }

    engine::Ref<engine::Template> fighterTemplate;
    std::vector<FighterSlot> fighterSlots;
    engine::Ref<engine::Camera> startCameraPosition;
    engine::Ref<engine::Camera> fightCameraPosition;
    engine::Ref<engine::AnimatorController> fightingAnimatorController;
    engine::Ref<engine::ParticleSystem> finishPS;
    engine::Ref<ComboMaker> comboMaker;
    engine::Ref<FightingScreen> fightingScreen;
    engine::Ref<Level> level;

    std::vector<FighterSlot>& FighterSlots() { return fighterSlots; }
    // The fighter of the player's slot / of the first bot slot, or null.
    Fighter* PlayerFighter() const;
    Fighter* BotFighter() const;
    // Whether the battle routine is still running.
    bool IsBattleRunning() const { return battle_.IsRunning(); }

    void OnLevelBeginLoad(Level& level) override;
    void OnRunLevel(Level& level) override;
    void OnLevelComplete(Level& level) override;
    void Stop();
    void OnSaveButtonPressed();
    void OnKillButtonPressed();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreateFighters(Level& level);
    void CreateFighter(FighterSlot& slot, Level& level, DummyCreator* creator);
    void SetOpponents();
    FightingScreen* Screen();
    void BindFinishButtons();
    engine::Routine Battle();
    bool FightDecided() const;
    bool AnyFighterIn(int state) const;

    engine::RoutineHandle battle_;
    engine::Subscription saveClick_;
    engine::Subscription killClick_;
};

}  // namespace splice
