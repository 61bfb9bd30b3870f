#pragma once

#include <string>
#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Texture.hpp"
#include "game/dummy/PropertyData.hpp"
#include "game/dummy/PropertyLinkModifier.hpp"
#include "game/fight/IFighterBehaviour.hpp"

namespace engine {
class Template;
}  // namespace engine

namespace splice {

class HitButton;

// The fight's catalogue of moves and the owner of the player's super-hit buttons.
//
// Every ordinary attack draws one of `hitsList`; a super hit belongs to one ability
// (`propertyData`) and is available to a dummy that wears a Fighting modifier of that ability.
// The player gets one circular button per ability, at most three, in random order, created
// under the fighting screen's button container; every attempted hit charges each button by its
// super hit's `openedDelay`. The bot only keeps its ability list to draw a super hit from.
// An ability without a super-hit record gets no button (and is logged); a bot with no
// abilities never draws a super hit.
class ComboMaker : public engine::Component {
public:
    struct Hit {
        int id = 0;
        // The fighting animation's trigger.
        std::string animationName;
        // Factor on the attacker's attackStrength.
        float damageMultiplier = 1.0f;
        // The longest wait, in seconds, for the animation's impact frame.
        float duration = 0.5f;

        void VisitFields(engine::FieldVisitor& v) {
            engine::Field(v, "id", id);
            engine::Field(v, "animationName", animationName);
            engine::Field(v, "damageMultiplier", damageMultiplier);
            engine::Field(v, "duration", duration);
        }
    };

    struct SuperHit {
        engine::Ref<PropertyData> propertyData;
        std::string animationName;
        // How much one attempted hit charges the button, in fill units of 0 to 1.
        float openedDelay = 0.25f;
        float damageMultiplier = 3.0f;
        // The button's icon.
        engine::Ref<engine::Texture> sprite;
        float duration = 1.0f;

        void VisitFields(engine::FieldVisitor& v) {
            engine::Field(v, "propertyData", propertyData);
            engine::Field(v, "animationName", animationName);
            engine::Field(v, "openedDelay", openedDelay);
            engine::Field(v, "damageMultiplier", damageMultiplier);
            engine::Field(v, "sprite", sprite);
            engine::Field(v, "duration", duration);
        }
    };

    static constexpr int kMaxButtons = 3;

    ComboMaker() { receivesTicks_ = false; }

    engine::Ref<engine::Template> templateButton;
    std::vector<Hit> hitsList;
    std::vector<SuperHit> superHitsList;
    std::vector<engine::Ref<HitButton>> buttons;
    std::vector<PropertyLinkModifier> datasPlayer;
    std::vector<PropertyLinkModifier> datasEnemy;
    engine::Ref<IFighterBehaviour> fighterPlayer;

    // `type`: the player dummy's Fighting modifiers, a fresh list that is shuffled in place.
    // Creates the buttons and routes their presses to `fighter`.
    void InitializeSuperHitsType(std::vector<PropertyLinkModifier>& type,
                                 IFighterBehaviour* fighter);
    // Keeps one entry per ability of the bot; returns the size of `type`, duplicates included.
    int InitializeSuperHitsEnemy(const std::vector<PropertyLinkModifier>& type);
    // One attempted hit of the player: charges every button.
    void UpdateButtonsState();
    void DestroyButtons();

    // The first super hit of the button's ability, or null.
    const SuperHit* GetSuperHit(const HitButton& hitButton) const;
    // A super hit of one of the bot's abilities drawn at random, or null when it has none.
    const SuperHit* GetRandomSuperHit();
    // One of `hitsList` at random, or null when the list is empty.
    const Hit* GetRandomHit();
    // The first super hit of `property`, or null.
    const SuperHit* FindSuperHit(const PropertyData* property) const;

    // Where the buttons go: the fighting screen's container, else the stage itself.
    void SetButtonsParent(engine::Transform* parent) { buttonsParent_ = parent; }

    void VisitFields(engine::FieldVisitor& v) override;
    // The buttons live on the interface, not with the stage: they go with the combo maker.
    void OnDestroy() override { DestroyButtons(); }

private:
    engine::Transform* ButtonsParent() const;

    engine::Ref<engine::Transform> buttonsParent_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace splice
