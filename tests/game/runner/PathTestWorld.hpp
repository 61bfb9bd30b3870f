#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/core/World.hpp"
#include "engine/path/PathCreator.hpp"
#include "game/runner/PathModificators.hpp"
#include "game/runner/PathSegment.hpp"

namespace splice::test {

// Adds `extra` to the length of the segment on its object, like a finish line past the curve.
class ExtraLength : public engine::Component, public IPathModificatorLength {
public:
    float extra = 0.0f;
    float ModifyLenght(float lenght, PathSegment& /*segment*/) override { return lenght + extra; }
};

// A headless world with helpers that lay out path segments: an object with a PathCreator
// through `anchors` (local space), whatever `decorate` adds, then the PathSegment, all enabled
// together so the segment collects the modificators in component order.
class PathTestWorld : public ::testing::Test {
protected:
    explicit PathTestWorld(float frameTime = 1.0f / 60.0f)
        : world(engine::WorldOptions{.seed = 1, .fixedFrameTime = frameTime}) {}

    PathSegment& MakeSegment(const std::string& name, std::vector<glm::vec3> anchors,
                             glm::vec2 size = {4.0f, 0.0f},
                             const std::function<void(engine::GameObject&)>& decorate = {}) {
        engine::GameObject& object = world.CreateGameObject(name);
        object.SetActive(false);
        object.AddComponent<engine::PathCreator>()->SetAnchors(std::move(anchors));
        if (decorate) {
            decorate(object);
        }
        PathSegment* segment = object.AddComponent<PathSegment>();
        segment->size = size;
        object.SetActive(true);
        return *segment;
    }

    // A straight segment from `start` running `length` units along +Z.
    PathSegment& MakeStraight(const std::string& name, glm::vec3 start, float length,
                              glm::vec2 size = {4.0f, 0.0f},
                              const std::function<void(engine::GameObject&)>& decorate = {}) {
        PathSegment& segment =
            MakeSegment(name, {glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, length)}, size, decorate);
        segment.transform()->SetPosition(start);
        return segment;
    }

    engine::World world;
};

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected,
                       float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace splice::test
