#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/events/Event.hpp"
#include "game/UI/IScreenElement.hpp"
#include "game/data/RoadSegmentType.hpp"

namespace splice {

class IngredientData;
class ResultPropertieBarInfluence;

// One ability bar. CONTRACT HEADER: the owner of the laboratory screen fills in the rest;
// these operations keep their signatures.
class DummyAbilityScreenElement : public engine::Component {
public:
    // Raised whenever UpgradeProcess is set, with the new value.
    engine::Event<bool> OnProgressUpgradeComplete;

    bool UpgradeProcess() const { return upgradeInProgress; }
    void SetUpgradeProcess(bool value) {
        upgradeInProgress = value;
        OnProgressUpgradeComplete.Invoke(value);
    }
    void Initialize(RoadSegmentType segmentType) { (void)segmentType; }
    void UpgradeFutureFill(float influenceValue) { (void)influenceValue; }
    void Upgrade(float influenceValue) { (void)influenceValue; }
    void QuickUpgrade(float influenceValue) { (void)influenceValue; }

protected:
    bool upgradeInProgress = false;
};

// The panel of ability bars. CONTRACT HEADER, as above.
class DummyAbilityScreen : public engine::Component, public IScreenElement {
public:
    void Show(bool immediately) override { (void)immediately; }
    void Hide(bool immediately) override { (void)immediately; }
    void InitializeAbility(IngredientData& ingredientData) { (void)ingredientData; }
    void FutureInfluence(const ResultPropertieBarInfluence& influence) { (void)influence; }
    void UpgradeAbilityByType(const ResultPropertieBarInfluence& influence) { (void)influence; }
    void QuickUpgradeAbilityByType(const ResultPropertieBarInfluence& influence) {
        (void)influence;
    }
    const std::vector<engine::Ref<DummyAbilityScreenElement>>& AbilityElements() const {
        return abilityElements;
    }

protected:
    std::vector<engine::Ref<DummyAbilityScreenElement>> abilityElements;
};

}  // namespace splice
