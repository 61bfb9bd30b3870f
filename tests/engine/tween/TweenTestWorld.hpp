#pragma once

#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/tween/Tweens.hpp"

namespace engine::testing {

// A world stepped with 0.1 s frames, an object to tween and a float to tween.
class TweenTestWorld : public ::testing::Test {
protected:
    World world{WorldOptions{.seed = 1, .fixedFrameTime = 0.1f}};
    GameObject& object = world.CreateGameObject("tweened");
    Transform& transform = object.transform();
    float value = 0.0f;

    Tween ValueTo(float end, float duration) {
        return Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, end,
                                 duration)
            .SetEase(Ease::Linear);
    }
};

}  // namespace engine::testing
