/*
 * Shows emojis during a runner race in answer to two events: a racer leaving a segment and a
 * message shown in the game. OnRunLevel gathers the racers and subscribes to their segment exits,
 * and the handlers pick an emoji type from the standings or from what each bot is doing. A head
 * emoji waits in DelayedEmoji, a screen emoji goes straight on, and both end in CreateEmoji. That
 * method reads emojiPosition, so the ShowEmoji overloads and ShowScreenEmoji must set it first.
 * From there one Follow routine per emoji moves it and destroys it when its time is up.
 */
#include "game/runner/EmotionsSystem.hpp"

#include <limits>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Vectors.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/flow/Level.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/NickNameWidget.hpp"
#include "game/runner/PathMovement.hpp"
#include "game/runner/PathSegment.hpp"
#include "game/runner/WallStopper.hpp"
#include "game/runner/behaviours/RoadBehaviour.hpp"

namespace splice {

void EmotionsSystem::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "types", types);
    engine::Field(v, "emojiSize", emojiSize);
    engine::Field(v, "emojiScreenSize", emojiScreenSize);
    engine::Field(v, "emojiLifeTime", emojiLifeTime);
    engine::Field(v, "enabledEmojiPlayer", enabledEmojiPlayer);
    engine::Field(v, "randomSeconds", randomSeconds);
}

void EmotionsSystem::OnEnable() {
    // The switch is tested before the base class is enabled, so with 0 this override returns
    // without running EnabledEventListener::OnEnable.
    if (Orvel::Kit().gameConfig().enabledEmoji == 0) {
        gameObject()->SetActive(false);
        return;
    }
    EnabledEventListener::OnEnable();
}

void EmotionsSystem::OnDisable() {
    EnabledEventListener::OnDisable();
    // The follow routines stop with this object; their emojis must not stay behind.
    for (const auto& emoji : activeEmojis) {
        if (emoji) {
            world()->Destroy(*emoji);
        }
    }
    activeEmojis.clear();
}

bool EmotionsSystem::EmojisShown() const {
    return Orvel::Kit().gameConfig().enabledEmoji == 1;
}

void EmotionsSystem::OnRunLevel(Level& level) {
    if (level.LevelType() != LevelType::Runner) {
        return;
    }
    // Dropping the earlier race's subscriptions first keeps a second run from reacting twice to
    // one segment exit.
    Forget();
    // This drops references and destroys nothing: a Follow routine holds its own reference to its
    // emoji and still ends it while this object stays active.
    activeEmojis.clear();
    layer_ = ScreenLayer::Find();
    canvasCamera = layer_.Camera();
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // Horizontally centred at three quarters of the height, in whole pixels: a 1080 x 1920 screen
    // gives (540, 1440).
    screenPosition =
        glm::vec2(static_cast<float>(width / 2), static_cast<float>(height - height / 4));
    for (const auto& entry : level.Controllers()) {
        auto* racer = dynamic_cast<DummyController*>(entry.Get());
        PathMovement* movement = racer ? racer->Movement() : nullptr;
        if (!movement) {
            continue;
        }
        subscriptions_.push_back(engine::Subscription::To(
            movement, movement->OnExitSegment,
            [this](PathMovement& m, PathSegment& s) { OnExitSegment(m, s); }));
        contollers.emplace_back(racer);
    }
}

void EmotionsSystem::OnLevelComplete(Level& level) {
    if (level.LevelType() != LevelType::Runner) {
        return;
    }
    // New segment exits no longer bring emojis, but those already showing or waiting out their
    // delay carry on.
    Forget();
}

void EmotionsSystem::Forget() {
    subscriptions_.clear();
    contollers.clear();
}

bool EmotionsSystem::PlayerLeads() const {
    // Starting at minus infinity settles the missing cases: without a player the result is false,
    // and with a player but no bots it is true. A tie does not count as leading, so a player at
    // 120 against bots at 90 and 120 gives false.
    float player = -std::numeric_limits<float>::infinity();
    float bestBot = -std::numeric_limits<float>::infinity();
    for (const auto& racer : contollers) {
        PathMovement* movement = racer ? racer->Movement() : nullptr;
        if (!movement) {
            continue;
        }
        if (racer->IsPlayer()) {
            player = movement->distanceMowment;
        } else if (movement->distanceMowment > bestBot) {
            bestBot = movement->distanceMowment;
        }
    }
    return player > bestBot;
}

void EmotionsSystem::OnExitSegment(PathMovement& movement, PathSegment& segment) {
    const DummyBehaviour* behaviour = segment.behaviour.Get();
    // Segments without a behaviour are ignored as well, and the cast also matches classes derived
    // from RoadBehaviour.
    if (!behaviour || dynamic_cast<const RoadBehaviour*>(behaviour) != nullptr) {
        return;
    }
    auto* racer = movement.GetComponent<DummyController>();
    if (!racer) {
        return;
    }
    // The standings are taken at the moment of the exit; a bot's delayed emoji keeps this choice
    // even if the order changes before it pops.
    const bool leads = PlayerLeads();
    if (!racer->IsPlayer()) {
        ShowEmoji(leads ? TypeEmoji::NegativeBot : TypeEmoji::PositiveBot, *RacerHeadAnchor(*racer),
                  true);
    } else if (enabledEmojiPlayer) {
        ShowEmoji(leads ? TypeEmoji::Positive : TypeEmoji::Negative, *RacerHeadAnchor(*racer),
                  false);
    }
}

void EmotionsSystem::OnShowMessage(DummyController& /*controller*/,
                                   const PropertyData& /*property*/) {
    for (const auto& racer : contollers) {
        if (!racer || racer->IsPlayer()) {
            continue;
        }
        // HasBehaviour searches the whole stack, so a wall behaviour lying below the active entry
        // counts too.
        const bool punching = racer->HasBehaviour<WallStopper::WallStopperBehaviour>();
        ShowEmoji(punching ? TypeEmoji::NegativeBot : TypeEmoji::PositiveBot,
                  *RacerHeadAnchor(*racer), true);
    }
}

void EmotionsSystem::ShowEmoji(TypeEmoji typeEmoji, engine::Transform& moveablePart,
                               bool isFoloverPosition) {
    if (!isFoloverPosition) {
        ShowScreenEmoji(typeEmoji);
        return;
    }
    // Rolled anew on each call, which spreads out the emojis of several bots. The routine gets the
    // value as its own parameter, so the next roll does not alter a delay already running.
    randomSeconds = world()->random().Range(kMinDelay, kMaxDelay);
    StartRoutine(DelayedEmoji(typeEmoji, &moveablePart, randomSeconds));
}

engine::Routine EmotionsSystem::DelayedEmoji(TypeEmoji typeEmoji,
                                             engine::Ref<engine::Transform> anchor, float delay) {
    co_await engine::Wait::Seconds{delay};
    // The racer may have gone during the wait; the reference is then empty and nothing pops.
    if (anchor) {
        ShowEmoji(typeEmoji, *anchor);
    }
}

void EmotionsSystem::ShowEmoji(TypeEmoji typeEmoji, engine::Transform& socket) {
    if (!EmojisShown()) {
        return;
    }
    // Projected after the delay, so the emoji starts where the head is now and not where it was
    // when the event came.
    emojiPosition = MainCameraScreenPoint(*world(), socket.position());
    CreateEmoji(typeEmoji, emojiSize, &socket);
}

void EmotionsSystem::ShowScreenEmoji(TypeEmoji typeEmoji) {
    if (!EmojisShown()) {
        return;
    }
    emojiPosition = screenPosition;
    // Screen emojis stay where they appear: they follow the screen layer itself.
    CreateEmoji(typeEmoji, emojiScreenSize, nullptr);
}

void EmotionsSystem::SetEmojiWorldPosition(const glm::vec3& position) {
    emojiPosition = MainCameraScreenPoint(*world(), position);
}

void EmotionsSystem::CreateEmoji(TypeEmoji typeEmoji, float scale, engine::Transform* follow) {
    if (types.empty()) {
        engine::Log::Warning("EmotionsSystem: no emoji types are authored");
        return;
    }
    // The first authored entry stands in for a type that has none of its own; among entries of the
    // same type the first one wins.
    const EmojiType* entry = &types.front();
    for (const EmojiType& candidate : types) {
        if (candidate.type == typeEmoji) {
            entry = &candidate;
            break;
        }
    }
    if (entry->emoji.empty()) {
        return;
    }
    const int pick = world()->random().Range(0, static_cast<int>(entry->emoji.size()));
    const engine::Template* source = entry->emoji[static_cast<size_t>(pick)].Get();
    // The layer found at the start of the run may be missing or no longer valid, so it is looked
    // up once more before giving up.
    if (!layer_.IsValid()) {
        layer_ = ScreenLayer::Find();
        canvasCamera = layer_.Camera();
    }
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    if (!source || !assets || !layer_.IsValid()) {
        return;
    }
    engine::GameObject* emoji = assets->Instantiate(*source, *world(), layer_.Parent());
    if (!emoji) {
        return;
    }
    layer_.Adopt(emoji->transform());
    activeEmojis.emplace_back(emoji);
    if (auto* particles = emoji->GetComponent<engine::ParticleSystem>()) {
        // Ties the particles' lifetime to the time Follow keeps the object.
        particles->startLifetime = emojiLifeTime;
    }
    emoji->transform().SetLocalScale(glm::vec3(scale));
    layer_.Place(emoji->transform(), emojiPosition, kEmojiDepth);
    // Started last, once the emoji is listed, scaled and placed. A null `follow` makes the routine
    // a plain timer.
    StartRoutine(Follow(emoji, follow));
}

engine::Routine EmotionsSystem::Follow(engine::Ref<engine::GameObject> emoji,
                                       engine::Ref<engine::Transform> anchor) {
    // This wait comes on top of the lifetime: with emojiLifeTime at 2.0 the emoji is removed after
    // roughly 2.1 s.
    co_await engine::Wait::Seconds{kFollowDelay};
    const bool follows = anchor.Get() != nullptr;
    glm::vec3 velocity(0.0f);
    float elapsed = 0.0f;
    while (elapsed < emojiLifeTime && emoji) {
        const float dt = world()->time().deltaTime();
        // If the head disappears midway, the emoji stays at its last point and still runs out its
        // time.
        if (follows && anchor) {
            // The goal is worked out again each frame through the main camera, because both the
            // head and that camera can move. SmoothDamp carries its speed from frame to frame in
            // `velocity`, which is local so that emojis do not disturb one another; refFactor just
            // receives a copy.
            const glm::vec2 screen = MainCameraScreenPoint(*world(), anchor->position());
            const glm::vec3 goal = layer_.PointOf(screen, kEmojiDepth);
            const glm::vec3 current = layer_.PointOf(emoji->transform());
            layer_.SetPoint(emoji->transform(), engine::Vectors::SmoothDamp(current, goal, velocity,
                                                                            kFollowSmoothTime, dt));
            refFactor = velocity;
        }
        co_await engine::Wait::NextFrame{};
        // Read after resuming, so it adds the length of the new frame.
        elapsed += world()->time().deltaTime();
    }
    // The loop also ends when something else has destroyed the emoji, and then there is nothing
    // left to remove. Erasing invalidates the iterator, hence the break straight after it.
    if (emoji) {
        for (auto it = activeEmojis.begin(); it != activeEmojis.end(); ++it) {
            if (it->Get() == emoji.Get()) {
                activeEmojis.erase(it);
                break;
            }
        }
        world()->Destroy(*emoji);
    }
}

}  // namespace splice
