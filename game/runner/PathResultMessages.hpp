#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/tween/Sequence.hpp"
#include "game/dummy/MorphData.hpp"
#include "game/dummy/MoveModifier.hpp"
#include "game/flow/EnabledEventListener.hpp"
#include "game/flow/LevelCallbacks.hpp"
#include "game/runner/ScreenLayer.hpp"

namespace engine {
class Camera;
}

namespace splice {

class DummyController;
class PathMovement;
class PathSegment;

// A short text message that pops up on screen during a runner race: when the player leaves a
// segment whose ability is listed (and active) in `moveScenarios`, or breaks a brick wall
// (OnShowMessage). Positive when one of the player's upgradeable morphs (a record with upgrade
// records) carries a modifier linked to that ability, negative otherwise. The message is a
// random entry of its list except the last one (a one-entry list always shows that entry); it
// scales up, dips, comes back and shrinks away over 1.4 s. A new message replaces the one on
// screen at once.
//
// The remote switch `pathResultMessages` at 0 deactivates the system.
class PathResultMessages : public EnabledEventListener<>,
                           public ILevelRun,
                           public ILevelComplete,
                           public IGameMessage {
public:
    static constexpr float kGrowSeconds = 0.3f;
    static constexpr float kDipSeconds = 0.4f;
    static constexpr float kBackSeconds = 0.4f;
    static constexpr float kShrinkSeconds = 0.3f;
    static constexpr float kDip = 0.3f;

    PathResultMessages() { receivesTicks_ = false; }

    engine::Ref<DummyController> controller;
    glm::vec2 screenPosition{0.0f};
    std::vector<engine::Ref<engine::Template>> positiveMesages;
    std::vector<engine::Ref<engine::Template>> negativeMesages;
    float emojiScreenSize = 1.0f;
    float posZ = 12.0f;
    float heigtPosition = 9.0f;
    std::vector<MoveModifier> moveScenarios;
    std::vector<engine::Ref<MorphData>> morphDatas;
    engine::Ref<engine::GameObject> objectMesage;
    engine::Ref<engine::Camera> canvasCamera;

    void OnRunLevel(Level& level) override;
    void OnLevelComplete(Level& level) override;
    void OnShowMessage(DummyController& controller, const PropertyData& property) override;

    // Whether a player's upgradeable morph is prepared for the ability.
    bool IsPrepared(const PropertyData& property) const;
    void ShowMessage(bool positive);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnExitSegment(PathMovement& movement, PathSegment& segment);
    void RemoveMessage();

    ScreenLayer layer_;
    engine::Subscription exitSubscription_;
    engine::Sequence sequence_;
};

}  // namespace splice
