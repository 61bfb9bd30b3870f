/*
 * Gives each racer other than the player a speed multiplier and refreshes it every tick from where
 * that racer stands along the player's direction of movement. OnRunLevel creates the modifiers and
 * registers them with the racers, Update rewrites their values in place, and RemoveProperties
 * withdraws them on completion, on disabling and before a new run. The handler owns the modifiers,
 * so racers must let go of them before the list is cleared.
 */
#include "game/runner/SpeedBalanceHandler.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "game/flow/Level.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/runner/CourseLevel.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/PathMovement.hpp"
#include "game/runner/VectorUtility.hpp"

namespace splice {

SpeedBalanceHandler::SpeedBalanceProperty::SpeedBalanceProperty(DummyController& bot)
    : contoller(&bot), id_(bot.GetInstanceID()) {}

void SpeedBalanceHandler::OnEnable() {
    if (Orvel::gameConfig().speedBalanceSystem == 0) {
        gameObject()->SetActive(false);
        return;
    }
    EnabledEventListener<>::OnEnable();
}

void SpeedBalanceHandler::OnDisable() {
    RemoveProperties();
    EnabledEventListener<>::OnDisable();
}

void SpeedBalanceHandler::OnRunLevel(Level& level) {
    // A run may start without the previous one having completed; clearing first keeps a bot from
    // carrying two balancing modifiers.
    RemoveProperties();
    playerController = PlayerRacerOf(level);
    for (DummyController* racer : RacersOf(level)) {
        if (racer->IsPlayer()) {
            continue;
        }
        auto property = std::make_unique<SpeedBalanceProperty>(*racer);
        // The racer refers to the heap object itself, so growth of the vector, which moves only
        // the owning pointers, leaves that reference valid.
        racer->AddPropertyModify(*property);
        balanceProperties.push_back(std::move(property));
    }
}

void SpeedBalanceHandler::Update() {
    if (!playerController) {
        return;
    }
    for (const auto& property : balanceProperties) {
        DummyController* bot = property->contoller.Get();
        const PathMovement* movement = bot ? bot->Movement() : nullptr;
        if (movement) {
            property->value = GetCalculatedSpeedMultiplier(*movement) * botBaseModifySpeed;
        }
    }
}

float SpeedBalanceHandler::GetCalculatedSpeedMultiplier(const PathMovement& pathMovement) const {
    DummyController* player = playerController.Get();
    PathMovement* playerMovement = player ? player->Movement() : nullptr;
    if (!playerMovement) {
        return 1.0f;
    }
    const glm::vec3 p = player->transform()->position();
    const glm::vec3 step = playerMovement->MoveDirection();
    float distanceToLine = 0.0f;
    float along = 0.0f;
    // The player sits at the middle of this line, so `along` is 0.5 level with the player, less
    // behind and more ahead. With the default fields, a bot 3 units behind gets min(3 + 1, 2) = 2,
    // and one 0.5 ahead gets 1 / 1.5 = 0.67. A zero move direction collapses the line onto the
    // player, giving d = 0 and a factor of 1.
    const glm::vec3 foot =
        VectorUtility::ProjectPointLine(pathMovement.transform()->position(), p - step * 100.0f,
                                        p + step * 100.0f, distanceToLine, along);
    const float d = glm::length(foot - p);
    float m = 1.0f;
    if (along < 0.5f) {
        m = std::clamp(DistanceInfluence * d + 1.0f, 1.0f, maxBoost);
    } else if (along > 0.5f) {
        m = std::clamp(1.0f / (DistanceInfluence * d + 1.0f), 1.0f / maxBoost, 1.0f);
    }
    // An influence of 1 keeps m and 0 gives 1; with 0.25, an m of 2 becomes 1.25.
    return engine::Mathf::Lerp(m, 1.0f, 1.0f - influence);
}

void SpeedBalanceHandler::RemoveProperties() {
    for (const auto& property : balanceProperties) {
        if (DummyController* bot = property->contoller.Get()) {
            bot->RemovePropertyModify(*property);
        }
    }
    balanceProperties.clear();
}

void SpeedBalanceHandler::OnLevelComplete(Level& /*level*/) {
    RemoveProperties();
    playerController = nullptr;
}

void SpeedBalanceHandler::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "botBaseModifySpeed", botBaseModifySpeed);
    engine::Field(v, "influence", influence);
    engine::Field(v, "DistanceInfluence", DistanceInfluence);
    engine::Field(v, "maxBoost", maxBoost);
}

}  // namespace splice
