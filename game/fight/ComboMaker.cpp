/*
 * Turns the abilities of both fighters into usable super hits and hands out the moves they attack
 * with. For the player, abilities are shuffled, matched to super-hit records and given buttons,
 * whose presses go through a subscription to fighterPlayer. For the bot, abilities are only
 * collected, and later draws pick from them. The moves returned are pointers into hitsList and
 * superHitsList, so they hold only while those vectors are left unchanged.
 */
#include "game/fight/ComboMaker.hpp"

#include <algorithm>
#include <utility>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "game/fight/HitButton.hpp"

namespace splice {

namespace {

// Entries match by the property object they link to, so two modifiers that differ in other ways
// still count as one ability.
bool HasAbility(const std::vector<PropertyLinkModifier>& list, const PropertyData* ability) {
    return std::any_of(list.begin(), list.end(), [ability](const PropertyLinkModifier& entry) {
        return entry.linkProperty.Get() == ability;
    });
}

}  // namespace

void ComboMaker::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "templateButton", templateButton);
    engine::Field(v, "hitsList", hitsList);
    engine::Field(v, "superHitsList", superHitsList);
    engine::Field(v, "buttons", buttons);
    engine::Field(v, "datasPlayer", datasPlayer);
    engine::Field(v, "datasEnemy", datasEnemy);
    engine::Field(v, "fighterPlayer", fighterPlayer);
}

engine::Transform* ComboMaker::ButtonsParent() const {
    return buttonsParent_ ? buttonsParent_.Get() : transform();
}

const ComboMaker::SuperHit* ComboMaker::FindSuperHit(const PropertyData* property) const {
    if (!property) {
        return nullptr;
    }
    for (const SuperHit& superHit : superHitsList) {
        if (superHit.propertyData.Get() == property) {
            return &superHit;
        }
    }
    return nullptr;
}

void ComboMaker::InitializeSuperHitsType(std::vector<PropertyLinkModifier>& type,
                                         IFighterBehaviour* fighter) {
    fighterPlayer = engine::Ref<IFighterBehaviour>(fighter);
    engine::Random& random = world()->random();
    // A Fisher-Yates shuffle from the back: with three entries, i is 2 and j is drawn from 0 to 2,
    // then i is 1 and j is drawn from 0 to 1. Lists of zero or one entry skip the loop.
    for (size_t i = type.size(); i-- > 1;) {
        const int j = random.Range(0, static_cast<int>(i) + 1);
        std::swap(type[i], type[static_cast<size_t>(j)]);
    }
    for (const PropertyLinkModifier& entry : type) {
        // The limit counts buttons made, not entries seen, so an ability that ends without a
        // button does not use up one of the three places.
        if (static_cast<int>(buttons.size()) >= kMaxButtons) {
            break;
        }
        PropertyData* ability = entry.linkProperty.Get();
        if (!ability || HasAbility(datasPlayer, ability)) {
            continue;
        }
        // Recorded before the button is attempted, so a second modifier of the same ability is
        // skipped even if the first one failed.
        datasPlayer.push_back(entry);
        const SuperHit* superHit = FindSuperHit(ability);
        if (!superHit) {
            engine::Log::Error("ComboMaker: there is no super hit for the ability {0}",
                               ability->name());
            continue;
        }
        engine::AssetDatabase* assets = engine::AssetDatabase::Current();
        if (!templateButton || !assets) {
            engine::Log::Error("ComboMaker: templateButton is not set");
            continue;
        }
        engine::GameObject* made = assets->Instantiate(*templateButton, *world(), ButtonsParent());
        HitButton* button = made ? made->GetComponent<HitButton>() : nullptr;
        if (!button) {
            engine::Log::Error("ComboMaker: templateButton {0} has no HitButton at its root",
                               templateButton->name());
            // The instance already exists in the world, so it is removed rather than left behind
            // without a button component.
            if (made) {
                world()->Destroy(*made);
            }
            continue;
        }
        buttons.emplace_back(button);
        button->SetIcon(superHit->sprite.Get());
        button->SetProperty(ability);
        // The callback holds a Ref and tests it on each press instead of using a bare this. It
        // reads fighterPlayer at press time, so a later change of fighter also applies to existing
        // buttons.
        engine::Ref<ComboMaker> self(this);
        subscriptions_.push_back(
            engine::Subscription::To(button, button->OnEnterEvent, [self](HitButton* pressed) {
                if (self && pressed && self->fighterPlayer) {
                    self->fighterPlayer->SuperHit(*pressed);
                }
            }));
    }
}

int ComboMaker::InitializeSuperHitsEnemy(const std::vector<PropertyLinkModifier>& type) {
    for (const PropertyLinkModifier& entry : type) {
        // Keeping one entry per ability gives each ability the same chance in GetRandomSuperHit.
        // Three modifiers over two new abilities add two entries, yet the result is 3.
        if (entry.linkProperty && !HasAbility(datasEnemy, entry.linkProperty.Get())) {
            datasEnemy.push_back(entry);
        }
    }
    return static_cast<int>(type.size());
}

void ComboMaker::UpdateButtonsState() {
    for (const auto& button : buttons) {
        if (!button) {
            continue;
        }
        if (const SuperHit* superHit = FindSuperHit(button->Property())) {
            // At the default openedDelay of 0.25, four attempted hits add up to a full charge of
            // 1.
            button->UpdateDelay(superHit->openedDelay);
        }
    }
}

void ComboMaker::DestroyButtons() {
    // Subscriptions go first, so no press can reach the fighter while the buttons are being
    // destroyed.
    subscriptions_.clear();
    engine::World* current = world();
    for (const auto& button : buttons) {
        if (button && current) {
            current->Destroy(*button->gameObject());
        }
    }
    buttons.clear();
}

const ComboMaker::SuperHit* ComboMaker::GetSuperHit(const HitButton& hitButton) const {
    return FindSuperHit(hitButton.Property());
}

const ComboMaker::SuperHit* ComboMaker::GetRandomSuperHit() {
    if (datasEnemy.empty()) {
        return nullptr;
    }
    const int index = world()->random().Range(0, static_cast<int>(datasEnemy.size()));
    // This can be null even when the list has entries, because abilities without a super-hit
    // record are kept in it too; callers must check.
    return FindSuperHit(datasEnemy[static_cast<size_t>(index)].linkProperty.Get());
}

const ComboMaker::Hit* ComboMaker::GetRandomHit() {
    if (hitsList.empty()) {
        return nullptr;
    }
    const int index = world()->random().Range(0, static_cast<int>(hitsList.size()));
    return &hitsList[static_cast<size_t>(index)];
}

}  // namespace splice
