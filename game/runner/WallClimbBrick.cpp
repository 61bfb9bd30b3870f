/*
 * Makes copies of the same wall look different by hiding some bricks and then turning, scaling and
 * shifting the listed ones, hidden ones included. The numbers come from the world's shared
 * generator, so adding, dropping or reordering a draw changes every later result for the same
 * seed.
 */
#include "game/runner/WallClimbBrick.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"

namespace splice {

namespace {

constexpr float kMaxTurn = 90.0f;
constexpr float kMinScale = 0.5f;
constexpr float kMaxScale = 1.0f;
constexpr float kMaxShift = 0.05f;

}  // namespace

void WallClimbBrick::Awake() {
    engine::Random& random = world()->random();
    const int count = static_cast<int>(bricks.size());
    // An empty list has no index to draw from, so no number is drawn.
    if (count > 0) {
        for (int i = 0; i < hideBricksCount; ++i) {
            if (engine::GameObject* brick = bricks[random.Range(0, count)].Get()) {
                brick->SetActive(false);
            }
        }
    }
    for (const engine::Ref<engine::GameObject>& ref : bricks) {
        engine::GameObject* brick = ref.Get();
        if (!brick) {
            continue;
        }
        engine::Transform& pose = brick->transform();
        const float turn = random.Range(-kMaxTurn, kMaxTurn);
        // Multiplying on the right applies the turn in the brick's own frame, on top of its
        // authored rotation.
        pose.SetLocalRotation(pose.localRotation() *
                              glm::angleAxis(glm::radians(turn), glm::vec3(0.0f, 0.0f, 1.0f)));
        pose.SetLocalScale(glm::vec3(random.Range(kMinScale, kMaxScale)));
        // Separate statements fix the order of the two draws; C++ leaves the evaluation order of
        // constructor arguments in parentheses open.
        const float dx = random.Range(-kMaxShift, kMaxShift);
        const float dy = random.Range(-kMaxShift, kMaxShift);
        pose.SetLocalPosition(pose.localPosition() + glm::vec3(dx, dy, 0.0f));
    }
}

}  // namespace splice
