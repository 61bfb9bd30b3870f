#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/PropertyData.hpp"
#include "game/flow/EventSender.hpp"
#include "game/flow/Level.hpp"
#include "game/flow/LevelCallbacks.hpp"
#include "game/flow/Runtime.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/publisher/OrvelGameConfig.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/PathMovement.hpp"
#include "game/runner/PathSegment.hpp"
#include "game/runner/behaviours/IdleBehaviour.hpp"
#include "game/runner/behaviours/RoadBehaviour.hpp"
#include "tests/game/runner/PathTestWorld.hpp"

namespace splice::test {

// A kit whose interstitials and win reports the test sees; the interstitial's close callback is
// kept for the test to call.
class CourseKit final : public IOrvelKit {
public:
    bool interstitialShown = false;  // what showInterstitial answers
    std::vector<std::string> interstitials;
    std::function<void()> pendingClose;
    int chunksCompleted = 0;

    void init(const OrvelConfig&) override {}
    bool isInitialized() override { return true; }
    float initializedProgress() override { return 1.0f; }
    OrvelGameConfig& gameConfig() override { return config; }
    void trackLevelStarted(int) override {}
    void trackLevelCompleted(int, int) override {}
    void trackLevelFailed(int, int) override {}
    void trackChunkStarted(std::string_view, int) override {}
    void trackChunkCompleted() override { ++chunksCompleted; }
    void trackChunkFailed() override {}
    void trackEvent(std::string_view) override {}
    void trackRewardedOffer(std::string_view, std::string_view) override {}
    bool isRewardedAvailable(std::string_view) override { return false; }
    void showRewarded(std::string_view, std::function<void(bool)> onClose) override {
        onClose(false);
    }
    bool showInterstitial(std::string_view place, std::function<void()> onClose) override {
        interstitials.emplace_back(place);
        if (interstitialShown) {
            pendingClose = std::move(onClose);
        }
        return interstitialShown;
    }
    void hideBanner() override {}
    bool showCustomRateAppPopup(int) override { return false; }
    bool hasLocalizedMessage(std::string_view) override { return false; }
    std::string getLocalizedString(std::string_view, std::string_view, std::string_view,
                                   std::string_view, std::string_view, std::string_view) override {
        return {};
    }
    void changeLanguage(OrvelLanguage) override {}
    OrvelLanguage currentLanguage() override { return OrvelLanguage::English; }

    OrvelGameConfig config;
};

// Hears the level's news.
class LevelEar : public EnabledEventListener<>,
                 public ILevelComplete,
                 public ILevelSelectRoad,
                 public ILevelSplitRoadEnter {
public:
    int completes = 0;
    int splitEnters = 0;
    std::vector<RoadDirection> turns;
    void OnLevelComplete(Level&) override { ++completes; }
    void OnLevelSelectRoad(Level&, RoadDirection turn) override { turns.push_back(turn); }
    void OnLevelSplitRoadEnter(PathSplit&, Level&) override { ++splitEnters; }
};

// A headless race at 20 frames per second: straight segments along +Z (RoadRun at 4 units per
// second), racers built by hand (a PathMovement, a DummyController and a bare Dummy body), a
// level to register them with, a kit that records ads and wins, and a runtime whose win the
// kit counts.
class CourseTestWorld : public PathTestWorld {
protected:
    static constexpr float kFrame = 0.05f;
    static constexpr float kRoadSpeed = 4.0f;

    CourseTestWorld() : PathTestWorld(kFrame) {
        speed.defaultValue.value = kRoadSpeed;
        speed.defaultValue.propertyType = PropertyType::Speed;
    }

    void SetUp() override {
        EventSender::Global().Dispose();
        Orvel::Install(&kit);
        engine::GameObject& runtimeObject = world.CreateGameObject("Runtime");
        runtimeObject.AddComponent<Runtime>()->SetEnabled(false);  // no laboratory start
        ear = world.CreateGameObject("Ear").AddComponent<LevelEar>();
    }
    void TearDown() override {
        Orvel::Install(nullptr);
        EventSender::Global().Dispose();
    }

    // A straight road of `length` from `start`, under the level.
    PathSegment& Road(const std::string& name, glm::vec3 start, float length,
                      const std::function<void(engine::GameObject&)>& decorate = {}) {
        PathSegment& segment = MakeStraight(name, start, length, {4.0f, 0.0f}, decorate);
        segment.behaviour = &road;
        segment.usageProperty = &speed;
        segment.transform()->SetParent(level->transform(), true);
        return segment;
    }

    static void Link(PathSegment& from, PathSegment& to) { from.childSegments.emplace_back(&to); }

    // A racer standing on `segment` at `distance`, `lateral` across the lane (0.5 = centre),
    // registered with the level. `speedFactor` scales its speed.
    DummyController& Racer(const std::string& name, PathSegment& segment, float distance,
                           float lateral, bool player, float speedFactor = 1.0f) {
        engine::GameObject& object = world.CreateGameObject(name);
        const float t = distance / segment.Path()->Length();
        object.transform().SetPosition(segment.GetRawPointAtTime(lateral, 0.0f, t));
        object.AddComponent<PathMovement>();
        auto* controller = object.AddComponent<DummyController>();
        engine::GameObject& body = world.CreateGameObject(name + "Body");
        Dummy* dummy = body.AddComponent<Dummy>();
        controller->Initialize(*level, segment, *dummy, player);
        if (speedFactor != 1.0f) {
            auto factor = std::make_unique<PropertyModifier>();
            factor->value = speedFactor;
            controller->AddPropertyModify(*factor);
            factors_.push_back(std::move(factor));
        }
        level->RegisterContoller(*controller);
        return *controller;
    }

    void RunFor(float seconds) { world.StepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Steps until `done` holds, at most `seconds`; true when it held.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            if (done()) {
                return true;
            }
            world.StepFrames(1);
        }
        return done();
    }

    CourseKit kit;
    LevelEar* ear = nullptr;
    Level* level = world.CreateGameObject("Level").AddComponent<Level>();
    RoadBehaviour road;
    IdleBehaviour idle;
    PropertyData speed;

private:
    std::vector<std::unique_ptr<PropertyModifier>> factors_;
};

}  // namespace splice::test
