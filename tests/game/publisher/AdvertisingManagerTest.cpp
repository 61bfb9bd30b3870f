/*
 * Checks the banner that AdvertisingManager creates when a level runs: whether it appears, which
 * object carries it, when it slides in or out and what becomes of it at the finish. Tests lay
 * short roads in the course world, add a racer and run the level; then either the race drives the
 * manager or the test calls its segment callbacks itself. The player's level and the asset
 * database are set before a manager is made, and the banner is read only after level->Run(). Its
 * position is compared in its parent's space.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/DataAsset.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "game/data/ScopedPlayerData.hpp"
#include "game/publisher/AdvertisingManager.hpp"
#include "game/runner/FinishBehaviour.hpp"
#include "game/runner/PathFinish.hpp"
#include "game/runner/PathSplit.hpp"
#include "tests/game/runner/CourseTestWorld.hpp"

using namespace splice;

namespace {

// Show and hide differ only in x, so x alone tells how far a slide has come; the finish position
// differs from both on every axis.
const glm::vec3 kShow{1.0f, 0.0f, 0.5f};
const glm::vec3 kHide{6.0f, 0.0f, 0.5f};
const glm::vec3 kFinish{-1.0f, 0.5f, 1.0f};

class AdvertisingManagerTest : public test::CourseTestWorld {
protected:
    void SetUp() override {
        CourseTestWorld::SetUp();
        // The current database is a global pointer. TearDown puts the old one back while `assets`
        // still exists, so that it never points at a destroyed member.
        previous_ = engine::AssetDatabase::Current();
        engine::AssetDatabase::SetCurrent(&assets);
        // Level 2 is the lowest at which a race gets a banner, so tests that say nothing about the
        // level have one.
        playerData.data().level.SetValue(2);
        climb.SetName("Climb");
        swim.SetName("Swim");
        road.SetName("Run");
    }
    void TearDown() override {
        engine::AssetDatabase::SetCurrent(previous_);
        CourseTestWorld::TearDown();
    }

    // The manager, authored as the race scene holds it.
    AdvertisingManager& Manager(std::vector<DummyBehaviour*> busy = {}) {
        engine::GameObject& object = world.CreateGameObject("AdvertisingManager");
        // The object stays inactive until its fields are filled, so that whatever the manager does
        // on activation finds them set. With ads off it is already inactive again when this helper
        // returns.
        object.SetActive(false);
        auto* made = object.AddComponent<AdvertisingManager>();
        made->banerTemplate = &bannerTemplate;
        made->showPosition = kShow;
        made->hidePosition = kHide;
        made->finishPositionBaner = kFinish;
        made->rotationBaner = {0.0f, 20.0f, 0.0f};
        made->rotationBanerFinish = {0.0f, -30.0f, 0.0f};
        for (DummyBehaviour* b : busy) {
            made->behaviours.emplace_back(b);
        }
        object.SetActive(true);
        return *made;
    }

    // The banner's local rotation is the one the Euler angles give.
    void ExpectTurnedTo(const AdvertisingManager& manager, const glm::vec3& euler) {
        // A probe object lets the engine turn the angles into a quaternion, so the test does not
        // repeat the engine's rotation order.
        engine::GameObject& probe = world.CreateGameObject("Probe");
        probe.transform().SetLocalEulerAngles(euler);
        const glm::quat expected = probe.transform().localRotation();
        const glm::quat actual = manager.BanerObject()->transform().localRotation();
        // A quaternion and its negative are the same rotation, hence the absolute value. A dot
        // product of 0.9999 allows about 1.6 degrees of difference.
        EXPECT_GT(std::abs(glm::dot(expected, actual)), 0.9999f);
        world.DestroyImmediate(probe);
    }

    // Needs a banner to exist, because the pointer is used without a check: run the level first.
    glm::vec3 BannerAt(const AdvertisingManager& manager) const {
        return manager.BanerObject()->transform().localPosition();
    }

    ScopedPlayerData playerData;
    engine::AssetDatabase assets;
    // The template holds nothing but a name, so the parent and pose the tests see come from the
    // manager.
    engine::Template bannerTemplate{"Banner", "test", "/templates/0",
                                    nlohmann::json{{"name", "Banner"}}};
    // Segment behaviours that run like a road but carry the names of busy stretches.
    RoadBehaviour climb;
    RoadBehaviour swim;

private:
    engine::AssetDatabase* previous_ = nullptr;
};

TEST_F(AdvertisingManagerTest, TheBannerComesOnlyInRaceLevelsFromLevelTwo) {
    struct Case {
        int storedLevel;
        LevelType type;
        bool banner;
    };
    // Both conditions must hold: level 1 fails in a race, and level 3 fails in a fight although
    // the level is high enough.
    const Case cases[] = {{1, LevelType::Runner, false},
                          {2, LevelType::Runner, true},
                          {7, LevelType::Runner, true},
                          {3, LevelType::Fight, false}};
    // One manager serves all four runs, so the loop also covers a new banner being made after an
    // earlier one has left.
    AdvertisingManager& manager = Manager();
    PathSegment& start = Road("Start", {0, 0, 0}, 20.0f);
    DummyController& player = Racer("Player", start, 1.0f, 0.5f, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedLevel);
        playerData.data().level.SetValue(c.storedLevel);
        level->levelType = c.type;
        level->Run();
        ASSERT_EQ(manager.BanerObject() != nullptr, c.banner);
        if (c.banner) {
            engine::Transform& banner = manager.BanerObject()->transform();
            EXPECT_EQ(banner.parent(), player.transform()) << "it travels with the player";
            test::ExpectNear(banner.localPosition(), kHide);
            ExpectTurnedTo(manager, {0.0f, 20.0f, 0.0f});
            EXPECT_FALSE(manager.Showed());
            // The manager lets go of the banner about half a second after completion. Running 0.6
            // s gets past that, otherwise the fight case would still find the banner of level 7.
            level->Complete();
            RunFor(0.6f);
        }
    }
}

TEST_F(AdvertisingManagerTest, WithCameraParentTheBannerHangsUnderTheMainCamera) {
    engine::GameObject& cameraObject = world.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    AdvertisingManager& manager = Manager();
    // Set after the manager was activated and still in time, because the parent is chosen when the
    // level runs.
    manager.cameraParent = true;
    Racer("Player", Road("Start", {0, 0, 0}, 20.0f), 1.0f, 0.5f, true);
    level->Run();
    ASSERT_NE(manager.BanerObject(), nullptr);
    EXPECT_EQ(manager.BanerObject()->transform().parent(), &cameraObject.transform());
}

TEST_F(AdvertisingManagerTest, TheBannerSlidesInOnPlainRoadAndOutOnABusyStretchAfterASecond) {
    AdvertisingManager& manager = Manager({&climb});
    PathSegment& start = Road("Start", {0, 0, -4}, 4.0f);
    PathSegment& plain = Road("Plain", {0, 0, 0}, 8.0f);
    PathSegment& beforeWall = Road("BeforeWall", {0, 0, 8}, 8.0f);
    PathSegment& wall = Road("Wall", {0, 0, 16}, 40.0f);
    wall.behaviour = &climb;
    // Gives Plain a parent so that it does not count as the first segment. The rule for a first
    // segment looks two segments ahead; from Plain it would find the climb on Wall and keep the
    // banner hidden.
    plain.parentSegments.emplace_back(&start);
    Link(plain, beforeWall);
    Link(beforeWall, wall);
    Racer("Player", plain, 0.0f, 0.5f, true);
    level->Run();

    world.StepFrames(1);  // the centre of a plain segment with a plain one ahead: show
    EXPECT_TRUE(manager.Showed());
    RunFor(0.3f);
    // The path runs from x = 6 to x = 1. Being more than 0.1 away from both ends shows a slide
    // under way and not a jump.
    const glm::vec3 halfway = BannerAt(manager);
    EXPECT_GT(halfway.x, kShow.x + 0.1f);
    EXPECT_LT(halfway.x, kHide.x - 0.1f);
    RunFor(0.3f);
    test::ExpectNear(BannerAt(manager), kShow);

    // At 4 units per second the racer reaches the segment before the wall after 2 s.
    ASSERT_TRUE(RunUntil([&] { return !manager.Showed(); }, 5.0f));
    // Showed() turns false at once, but the banner itself rests for about a second before it
    // slides: still in place after 0.95 s, out after 1.65 s.
    RunFor(0.95f);
    test::ExpectNear(BannerAt(manager), kShow);
    RunFor(0.7f);
    test::ExpectNear(BannerAt(manager), kHide);
}

TEST_F(AdvertisingManagerTest, ShowingAgainDuringTheHideDelayKeepsTheBannerIn) {
    AdvertisingManager& manager = Manager();
    Racer("Player", Road("Start", {0, 0, 0}, 20.0f), 1.0f, 0.5f, true);
    level->Run();
    manager.ShowBaner();
    RunFor(0.6f);
    manager.HideBaner();
    // Half a second lies inside the hide delay, so the banner has not moved when it is shown
    // again.
    RunFor(0.5f);
    manager.ShowBaner();
    // Delay and slide together take less than 1.65 s, so a hide that ShowBaner failed to cancel
    // would have moved the banner out by now.
    RunFor(2.0f);
    EXPECT_TRUE(manager.Showed());
    test::ExpectNear(BannerAt(manager), kShow);
}

// The segment rule on a hand-made graph around S; `before` is the banner's state beforehand.
struct RuleCase {
    const char* what;
    bool busyS;            // S itself is a climb
    bool busyChild;        // S's child is a climb
    bool noChildren;       // S has no children
    bool split;            // S carries a path split
    bool firstSegment;     // S has no parents
    bool busyGrandchild;   // a child of S's child is a climb
    bool emptyBehaviours;  // the busy list is empty
    bool before;
    bool after;
};

TEST_F(AdvertisingManagerTest, TheSegmentRuleHidesNearBusyStretchesAndShowsElsewhere) {
    // Where the rule changes the state, `before` is the opposite of `after`, so a callback that
    // did nothing would fail. The two rows with no child and no split start from both states,
    // because there the rule leaves the banner as it is. An empty busy list is decided first: it
    // shows the banner even on a climb or at a dead end. Only a first segment looks as far as its
    // grandchildren.
    const RuleCase cases[] = {
        {"busy segment", true, false, false, false, false, false, false, true, false},
        {"busy child", false, true, false, false, false, false, false, true, false},
        {"plain child", false, false, false, false, false, false, false, false, true},
        {"no child, split", false, false, true, true, false, false, false, true, false},
        {"no child, no split, shown", false, false, true, false, false, false, false, true, true},
        {"no child, no split, hidden", false, false, true, false, false, false, false, false,
         false},
        {"first segment, busy grandchild", false, false, false, false, true, true, false, true,
         false},
        {"later segment, busy grandchild", false, false, false, false, false, true, false, false,
         true},
        {"empty list, busy segment", true, true, false, false, false, false, true, false, true},
        {"empty list, no child", false, false, true, false, false, false, true, false, true},
    };
    int n = 0;
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The name takes n before the increment and z takes it after: the first case is "0" at z =
        // 100, the last "9" at z = 1000. A case covers z - 10 to z + 30, so neighbouring cases
        // never touch.
        const std::string tag = std::to_string(n++);
        const float z = 100.0f * static_cast<float>(n);
        AdvertisingManager& manager = c.emptyBehaviours ? Manager() : Manager({&swim, &climb});
        // Built in every case because the racer stands on it; it becomes S's parent only when S is
        // not to be the first segment.
        PathSegment& before = Road("Before" + tag, {0, 0, z - 10.0f}, 10.0f);
        PathSegment& s = Road("S" + tag, {0, 0, z}, 10.0f, [&](engine::GameObject& object) {
            if (c.split) {
                object.AddComponent<PathSplit>();
            }
        });
        if (!c.firstSegment) {
            s.parentSegments.emplace_back(&before);
        }
        if (c.busyS) {
            s.behaviour = &climb;
        }
        // Without children the flags for a busy child or grandchild have no effect.
        if (!c.noChildren) {
            PathSegment& child = Road("Child" + tag, {0, 0, z + 10.0f}, 10.0f);
            PathSegment& grandchild = Road("Grandchild" + tag, {0, 0, z + 20.0f}, 10.0f);
            if (c.busyChild) {
                child.behaviour = &climb;
            }
            if (c.busyGrandchild) {
                grandchild.behaviour = &climb;
            }
            Link(s, child);
            Link(child, grandchild);
        }
        DummyController& player = Racer("Player" + tag, before, 0.0f, 0.5f, true);
        player.AddBehaviour(idle);
        level->Run();
        // The state flips inside ShowBaner, so there is no need to wait for the slide before
        // applying the rule.
        if (c.before) {
            manager.ShowBaner();
        }
        manager.OnCenterSegment(s);
        EXPECT_EQ(manager.Showed(), c.after);
        // All cases share one level. The banner is given time to leave, then the racer is
        // unregistered and the manager switched off, so that neither takes part in the next case's
        // run.
        level->Complete();
        RunFor(0.6f);
        level->UnregisterContoller(player);
        manager.gameObject()->SetActive(false);
    }
}

TEST_F(AdvertisingManagerTest, AtTheFinishTheBannerMovesToItsFinishPoseAndLeavesWithTheLevel) {
    AdvertisingManager& manager = Manager();
    FinishBehaviour place;
    PathSegment& plain = Road("Plain", {0, 0, 0}, 4.0f);
    PathSegment& end = Road("Finish", {0, 0, 4}, 4.0f, [&](engine::GameObject& object) {
        object.AddComponent<PathFinish>()->behaviours = {&place};
    });
    Link(plain, end);
    Racer("Player", plain, 0.0f, 0.5f, true);
    level->Run();
    ASSERT_TRUE(
        RunUntil([&] { return end.GetComponent<PathFinish>()->FinishOrder().size() == 1; }, 5.0f));
    // Kept now because the manager forgets the banner later, while the object itself lives on,
    // inactive, under the level.
    engine::GameObject* banner = manager.BanerObject();
    ASSERT_NE(banner, nullptr);
    RunFor(0.45f);  // the level completed with the arrival: the banner is still there
    EXPECT_TRUE(banner->activeSelf());
    // Now 0.55 s after the arrival; together with the check at 0.45 s this pins the half second
    // for which the banner stays.
    RunFor(0.1f);
    EXPECT_EQ(banner->transform().parent(), level->transform());
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_EQ(manager.BanerObject(), nullptr);
}

TEST_F(AdvertisingManagerTest, TheFinishMoveTakesTwoSecondsAndTheEndBeforeASplitHides) {
    AdvertisingManager& manager = Manager();
    PathSegment& finishSegment = Road("Finish", {0, 0, 0}, 4.0f, [&](engine::GameObject& object) {
        object.AddComponent<PathFinish>();
    });
    PathSegment& enter = Road("Enter", {0, 0, 10}, 4.0f);
    DummyController& player = Racer("Player", finishSegment, 0.0f, 0.5f, true);
    player.AddBehaviour(idle);
    level->Run();

    manager.ShowBaner();
    RunFor(0.6f);
    // Enter has neither a finish nor children. The hide here has no delay: 0.6 s is enough to be
    // out, whereas on a busy stretch the banner has not moved after 0.95 s.
    manager.OnEndSegments(enter);
    EXPECT_FALSE(manager.Showed()) << "out of sight before a split, ready to come back";
    RunFor(0.6f);
    test::ExpectNear(BannerAt(manager), kHide);

    // The finish move also starts from the hidden position, about 7 units from kFinish.
    manager.OnEndSegments(finishSegment);
    // The ordinary slide of 0.6 s would have arrived by now, so still being away from the target
    // proves that the finish move is the slower one.
    RunFor(1.0f);
    const glm::vec3 halfway = BannerAt(manager);
    EXPECT_GT(glm::length(halfway - kFinish), 0.1f);
    RunFor(1.05f);
    test::ExpectNear(BannerAt(manager), kFinish);
    ExpectTurnedTo(manager, {0.0f, -30.0f, 0.0f});
}

TEST_F(AdvertisingManagerTest, WithAdsSwitchedOffTheManagerStandsDown) {
    // Must come before Manager(), which activates the object and so makes the manager act on the
    // setting.
    kit.config.adsEnabled = 0;
    AdvertisingManager& manager = Manager();
    EXPECT_FALSE(manager.gameObject()->activeSelf());
    Racer("Player", Road("Start", {0, 0, 0}, 20.0f), 1.0f, 0.5f, true);
    level->Run();
    EXPECT_EQ(manager.BanerObject(), nullptr);
}

TEST_F(AdvertisingManagerTest, AMissingBannerTemplateIsAnErrorAndTheRaceGoesOn) {
    engine::LogCapture log;
    AdvertisingManager& manager = Manager();
    // Cleared after activation, so the error comes from running the level and not from the
    // manager's start.
    manager.banerTemplate = nullptr;
    PathSegment& start = Road("Start", {0, 0, 0}, 20.0f);
    DummyController& player = Racer("Player", start, 1.0f, 0.5f, true);
    level->Run();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "banerTemplate is not set"));
    // With no banner to move, both calls must pass without harm.
    manager.ShowBaner();
    manager.OnCenterSegment(start);
    RunFor(1.0f);
    // At 4 units per second a second of racing covers about 4 units, so more than 3 means that the
    // error did not hold up the race.
    EXPECT_GT(player.Movement()->GetDistance(), 3.0f);
    EXPECT_EQ(manager.BanerObject(), nullptr);
}

}  // namespace
