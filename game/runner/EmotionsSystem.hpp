#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Subscription.hpp"
#include "game/flow/EnabledEventListener.hpp"
#include "game/flow/LevelCallbacks.hpp"
#include "game/runner/ScreenLayer.hpp"
#include "game/runner/TypeEmoji.hpp"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace splice {

class DummyController;
class PathMovement;
class PathSegment;

// Short emoji pops during a runner race.
// - A racer leaves a special segment (its behaviour is not the running one): a bot shows
//   NegativeBot over its head when the player has covered more distance than the best bot, else
//   PositiveBot; the player (only with `enabledEmojiPlayer`) gets Positive or Negative on screen
//   by the same comparison.
// - The player breaks a brick wall (OnShowMessage): every bot still punching its own wall shows
//   NegativeBot, the others PositiveBot.
// Emojis over heads pop after their own random delay in [0.01, 0.3] s, then follow the head for
// `emojiLifeTime` seconds and go.
//
// The remote switch `enabledEmoji` decides: 0 deactivates the system; any non-zero value runs
// it, but only 1 actually shows emojis.
class EmotionsSystem : public EnabledEventListener<>,
                       public ILevelRun,
                       public ILevelComplete,
                       public IGameMessage {
public:
    struct EmojiType {
        TypeEmoji type = TypeEmoji::PositiveBot;
        std::vector<engine::Ref<engine::Template>> emoji;

        void VisitFields(engine::FieldVisitor& v) {
            engine::Field(v, "type", type);
            engine::Field(v, "emoji", emoji);
        }
    };

    static constexpr float kEmojiDepth = 5.0f;
    static constexpr float kFollowDelay = 0.1f;
    static constexpr float kFollowSmoothTime = 0.01f;
    static constexpr float kMinDelay = 0.01f;
    static constexpr float kMaxDelay = 0.3f;

    EmotionsSystem() { receivesTicks_ = false; }

    std::vector<EmojiType> types;
    float emojiSize = 1.0f;
    float emojiScreenSize = 1.0f;
    float emojiLifeTime = 2.0f;
    bool enabledEmojiPlayer = false;
    glm::vec2 screenPosition{0.0f};
    engine::Ref<engine::Camera> canvasCamera;
    std::vector<engine::Ref<engine::GameObject>> activeEmojis;
    glm::vec2 emojiPosition{0.0f};
    glm::vec3 refFactor{0.0f};
    float randomSeconds = 0.1f;
    std::vector<engine::Ref<DummyController>> contollers;

    void OnRunLevel(Level& level) override;
    void OnLevelComplete(Level& level) override;
    void OnShowMessage(DummyController& controller, const PropertyData& property) override;

    void ShowScreenEmoji(TypeEmoji typeEmoji);
    void ShowEmoji(TypeEmoji typeEmoji, engine::Transform& socket);
    // Follow: after a random delay, over `moveablePart`; otherwise on screen at once.
    void ShowEmoji(TypeEmoji typeEmoji, engine::Transform& moveablePart, bool isFoloverPosition);
    void SetEmojiWorldPosition(const glm::vec3& position);
    void SetEmojiScreenPosition(const glm::vec2& position) { emojiPosition = position; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnExitSegment(PathMovement& movement, PathSegment& segment);
    // P > B: the player has covered more distance than every bot.
    bool PlayerLeads() const;
    bool EmojisShown() const;
    void CreateEmoji(TypeEmoji typeEmoji, float scale, engine::Transform* follow);
    engine::Routine DelayedEmoji(TypeEmoji typeEmoji, engine::Ref<engine::Transform> anchor,
                                 float delay);
    engine::Routine Follow(engine::Ref<engine::GameObject> emoji,
                           engine::Ref<engine::Transform> anchor);
    void Forget();

    ScreenLayer layer_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace splice
