/*
 * Checks the order in which a world destroys its systems. Two systems look each other up from
 * their destructors and log what they find; the one added last goes first and still finds the
 * other, which then finds nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameSystem.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

struct Base : FrameSystem {};
struct Later : FrameSystem {
    Later(World& world, std::vector<std::string>& log) : world(world), log(log) {}
    ~Later() override {
        // Asks for the base type, so the lookup has to find First through Base.
        log.push_back(world.GetSystem<Base>() ? "later sees base" : "later alone");
    }
    World& world;
    std::vector<std::string>& log;
};
struct First : Base {
    First(World& world, std::vector<std::string>& log) : world(world), log(log) {}
    ~First() override {
        log.push_back(world.GetSystem<Later>() ? "first sees later" : "first alone");
    }
    World& world;
    std::vector<std::string>& log;
};

}  // namespace

TEST(WorldTeardownTest, SystemsGoLastFirstAndALookupWhileGoingFindsOnlyLiveOnes) {
    // Declared outside the block because the destructors write to it while the world goes away at
    // the closing brace.
    std::vector<std::string> log;
    {
        World world;
        world.AddSystem(std::make_unique<First>(world, log));
        world.AddSystem(std::make_unique<Later>(world, log));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"later sees base", "first alone"}));
}
