/*
 * Builds a panel of ability bars and passes influences on to them. InitializeAbility adds a bar
 * for each segment kind that has none yet, and the preview and commit calls all go through Apply,
 * which differs only in the bar method it is given. The two lists hold the same bars, one plain
 * and one keyed by kind, and are filled and emptied together. Show clears them, so bars have to be
 * added after it.
 */
#include "game/dummy/DummyAbilityScreen.hpp"

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/GroupFade.hpp"
#include "game/data/IngredientData.hpp"
#include "game/data/ResultPropertieBarInfluence.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

void DummyAbilityScreen::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "group", group);
    engine::Field(visitor, "abilityTemplate", abilityTemplate);
    engine::Field(visitor, "abilitySpawnParent", abilitySpawnParent);
}

engine::CanvasGroup& DummyAbilityScreen::Group() {
    return FadedGroupOf(*this, group);
}

void DummyAbilityScreen::Show(bool immediately) {
    // Show and Hide share one tween. Without this, a fade-out still running could reach its end
    // later and deactivate the panel that has just been shown.
    tweener.Kill();
    if (Orvel::gameConfig().roadElementsWidgetEnabled > 0) {
        gameObject()->SetActive(true);
    }
    if (immediately) {
        Group().alpha = 1.0f;
    } else {
        tweener = FadeGroup(*world(), Group(), 1.0f, kFadeDuration, nullptr);
    }
    ClearAbilities();
}

void DummyAbilityScreen::Hide(bool immediately) {
    tweener.Kill();
    // The fade can outlast the panel, so its end callback holds a reference and tests it instead
    // of using `this`.
    engine::Ref<DummyAbilityScreen> self(this);
    auto end = [self] {
        if (DummyAbilityScreen* screen = self.Get()) {
            screen->Group().alpha = 0.0f;
            screen->gameObject()->SetActive(false);
        }
    };
    if (immediately) {
        end();
    } else {
        tweener = FadeGroup(*world(), Group(), 0.0f, kFadeDuration, end);
    }
}

void DummyAbilityScreen::ClearAbilities() {
    for (const engine::Ref<DummyAbilityScreenElement>& element : abilityElements) {
        if (DummyAbilityScreenElement* bar = element.Get()) {
            // Out of sight now; gone at the end of the frame.
            bar->gameObject()->SetActive(false);
            world()->Destroy(*bar->gameObject());
        }
    }
    // The bars live on until the end of the frame, but with the lists emptied now Ability no
    // longer finds them and new bars can be added in the same frame.
    abilityElements.clear();
    abilities.clear();
}

DummyAbilityScreenElement* DummyAbilityScreen::Ability(RoadSegmentType segmentType) const {
    for (const auto& [kind, element] : abilities) {
        if (kind == segmentType) {
            return element.Get();
        }
    }
    return nullptr;
}

void DummyAbilityScreen::InitializeAbility(IngredientData& ingredientData) {
    for (const IngredientPropertieBarInfluence& influence : ingredientData.propertyBarInflueces) {
        // A kind gets one bar however often it occurs: an ingredient that lists Road twice, or a
        // second ingredient with Road, still gives a single Road bar. The size of the influence
        // plays no part here.
        if (Ability(influence.segmentType)) {
            continue;
        }
        engine::AssetDatabase* assets = engine::AssetDatabase::Current();
        engine::Template* source = abilityTemplate.Get();
        if (!source || !assets) {
            engine::Log::Error("DummyAbilityScreen: {0}", source ? "no asset database to build bars"
                                                                 : "abilityTemplate is not set");
            // The remaining influences would need the same template and database, so the loop ends
            // here; bars built earlier stay.
            return;
        }
        engine::RectTransform* parent = abilitySpawnParent.Get();
        engine::GameObject* root =
            assets->Instantiate(*source, *world(), parent ? parent->transform() : transform());
        DummyAbilityScreenElement* bar =
            root ? root->GetComponent<DummyAbilityScreenElement>() : nullptr;
        if (!bar) {
            engine::Log::Error(
                "DummyAbilityScreen: the root of template '{0}' has no "
                "DummyAbilityScreenElement",
                source->name());
            if (root) {
                world()->Destroy(*root);
            }
            return;
        }
        bar->Initialize(influence.segmentType);
        abilityElements.emplace_back(bar);
        abilities.emplace_back(influence.segmentType, engine::Ref<DummyAbilityScreenElement>(bar));
    }
}

// The first pass hands each given value to the bar of its kind and ignores kinds without a bar.
// The second gives 0 to the bars whose kind has no entry, which sends them back towards their
// start fill. With bars for Road and one other kind and an influence of 0.2 on Road alone, Road
// receives 0.2 and the other bar 0.
void DummyAbilityScreen::Apply(const ResultPropertieBarInfluence& influence,
                               void (DummyAbilityScreenElement::*operation)(float)) {
    for (const auto& [kind, value] : influence.resultInfluences) {
        if (DummyAbilityScreenElement* bar = Ability(kind)) {
            (bar->*operation)(value);
        }
    }
    for (const auto& [kind, element] : abilities) {
        if (DummyAbilityScreenElement* bar = element.Get();
            bar && influence.resultInfluences.find(kind) == influence.resultInfluences.end()) {
            (bar->*operation)(0.0f);
        }
    }
}

void DummyAbilityScreen::FutureInfluence(const ResultPropertieBarInfluence& influence) {
    Apply(influence, &DummyAbilityScreenElement::UpgradeFutureFill);
}

void DummyAbilityScreen::UpgradeAbilityByType(const ResultPropertieBarInfluence& influence) {
    Apply(influence, &DummyAbilityScreenElement::Upgrade);
}

void DummyAbilityScreen::QuickUpgradeAbilityByType(const ResultPropertieBarInfluence& influence) {
    Apply(influence, &DummyAbilityScreenElement::QuickUpgrade);
}

}  // namespace splice
