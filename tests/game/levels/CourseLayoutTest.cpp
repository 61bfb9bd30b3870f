/*
 * Builds each listed level's course and checks its geometry and its graph of segments without
 * running a race. Segments link to the next ones through their child lists or, at a fork, through
 * the exits of a split, and the tests follow both kinds of link. They compare curve ends with
 * curve starts, probe the lane's width at each handover, walk all ways to the finishes and inspect
 * the fork cameras. Each course is destroyed before the next is built, because all of them share
 * the fixture's one world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/World.hpp"
#include "engine/path/PathCreator.hpp"
#include "engine/render/Camera.hpp"
#include "game/data/LevelsDatabase.hpp"
#include "game/flow/Level.hpp"
#include "game/flow/LevelData.hpp"
#include "game/flow/LevelsContainer.hpp"
#include "game/runner/FinishPedestals.hpp"
#include "game/runner/PathFinishPedestals.hpp"
#include "game/runner/PathSegment.hpp"
#include "game/runner/PathSplit.hpp"
#include "game/runner/PathStart.hpp"
#include "tests/game/support/ContentSuite.hpp"

using namespace engine;
using namespace splice;

namespace {

// Gives null for a missing child, so a caller can assert on it and name the segment concerned.
GameObject* ChildNamed(const GameObject& object, std::string_view name) {
    Transform* child = object.transform().Find(name);
    return child ? child->gameObject() : nullptr;
}

PathCreator* CurveOf(PathSegment& segment) {
    return segment.gameObject()->GetComponentInChildren<PathCreator>(true);
}

// Every course of the level lists, built in a headless world: how its segments join and where
// its ways lead.
class CourseLayoutTest : public test::ContentSuite {
protected:
    // Collects each course once, in list order, even when several containers share it. Without a
    // database the list is empty and a loop over it checks nothing, so a test that relies on it
    // needs a minimum count of its own.
    static std::vector<const LevelData*> ListedLevels() {
        std::vector<const LevelData*> levels;
        // The qualified name is needed because the local variable hides the suite's member of the
        // same name, even inside its own initializer.
        const auto* database = ContentSuite::database->Find<LevelsDatabase>("Levels");
        if (!database) {
            return levels;
        }
        for (const LevelsContainer& container : database->Datas()) {
            for (const auto& level : container.levels) {
                // Fight levels have no course, so they list no road elements either.
                if (level && !level->levelElements.empty() &&
                    std::find(levels.begin(), levels.end(), level.Get()) == levels.end()) {
                    levels.push_back(level.Get());
                }
            }
        }
        return levels;
    }

    // Returns null for a level without a template. The caller destroys the returned root when it
    // is done with the level.
    GameObject* Build(const LevelData& level) {
        if (!level.levelTemplate) {
            return nullptr;
        }
        return database->Instantiate(*level.levelTemplate, world);
    }

    World world;
};

TEST_F(CourseLayoutTest, EverySegmentStartsWhereItsParentsCurveEndsHeadingTheSameWay) {
    const auto levels = ListedLevels();
    // Guards against passing on an empty or shortened list, where the loop below would have little
    // or nothing to compare.
    ASSERT_GE(levels.size(), 15u);
    for (const LevelData* level : levels) {
        SCOPED_TRACE(level->name());
        GameObject* root = Build(*level);
        ASSERT_NE(root, nullptr);
        const auto segments = root->GetComponentsInChildren<PathSegment>(true);
        ASSERT_GE(segments.size(), 3u);
        int joins = 0;
        for (PathSegment* parent : segments) {
            PathCreator* curve = CurveOf(*parent);
            ASSERT_NE(curve, nullptr) << parent->gameObject()->name();
            ASSERT_GE(curve->anchors.size(), 2u) << parent->gameObject()->name();
            const auto& a = curve->anchors;
            // Each curve has to begin at its own origin and leave straight along +z. The segment's
            // placement alone then decides where the curve starts and which way it heads, which is
            // what lets segments be chained end to start.
            EXPECT_LT(glm::length(a.front()), 1e-4f) << parent->gameObject()->name();
            EXPECT_NEAR(a[1].x, 0.0f, 1e-4f) << parent->gameObject()->name();
            EXPECT_NEAR(a[1].y, 0.0f, 1e-4f) << parent->gameObject()->name();
            EXPECT_GT(a[1].z, 0.0f) << parent->gameObject()->name();
            // Equal heights of the last two anchors make the curve end level, matching the level
            // start that the next segment is required to have.
            EXPECT_NEAR(a[a.size() - 1].y, a[a.size() - 2].y, 1e-4f)
                << parent->gameObject()->name() << " ends tilted";
            const PathView view = curve->View();
            const glm::vec3 end = view.GetPointAtDistance(view.Length());
            const glm::vec3 heading = view.GetDirectionAtDistance(view.Length());

            // Gathers all successors, ordinary children and split exits alike, so a fork's
            // branches are held to the same join rules as a plain continuation.
            std::vector<PathSegment*> next;
            for (const auto& child : parent->childSegments) {
                next.push_back(child.Get());
            }
            if (auto* split = parent->gameObject()->GetComponent<PathSplit>()) {
                for (const auto& exit : split->exitPaths) {
                    next.push_back(exit.Get());
                }
            }
            for (PathSegment* child : next) {
                ASSERT_NE(child, nullptr) << parent->gameObject()->name();
                PathCreator* childCurve = CurveOf(*child);
                ASSERT_NE(childCurve, nullptr) << child->gameObject()->name();
                const PathView childView = childCurve->View();
                EXPECT_LT(glm::distance(childView.GetPointAtDistance(0.0f), end), 0.01f)
                    << child->gameObject()->name() << " after " << parent->gameObject()->name();
                // The dot product of two unit headings is the cosine of the angle between them.
                // Demanding more than cos(1 degree), about 0.99985, allows a kink of less than one
                // degree.
                EXPECT_GT(glm::dot(childView.GetDirectionAtDistance(0.0f), heading),
                          std::cos(glm::radians(1.0f)))
                    << child->gameObject()->name() << " after " << parent->gameObject()->name();
                ++joins;
            }
        }
        // A course where every segment but the start is entered once has one join fewer than
        // segments. The bound leaves room for one less: 10 segments need at least 8 joins. It
        // catches courses whose links are mostly empty, for which the checks above would hardly
        // run.
        EXPECT_GE(joins, static_cast<int>(segments.size()) - 2);
        world.DestroyImmediate(*root);
        world.StepFrames(1);
    }
}

TEST_F(CourseLayoutTest, ARacerAnywhereAcrossTheLaneFindsTheNextSegmentAtTheEnd) {
    for (const LevelData* level : ListedLevels()) {
        SCOPED_TRACE(level->name());
        GameObject* root = Build(*level);
        ASSERT_NE(root, nullptr);
        for (PathSegment* segment : root->GetComponentsInChildren<PathSegment>(true)) {
            auto* split = segment->gameObject()->GetComponent<PathSplit>();
            // A segment with neither children nor a split is the end of a way, so there is no
            // successor to find.
            if (segment->childSegments.empty() && !split) {
                continue;
            }
            const glm::vec2 clamp = segment->ClampSizeX();
            // Samples both edges, the middle and the quarter points of the lane. With limits of -2
            // and 2, for example, the share 0.25 gives x = -2 + 4 * 0.25 = -1.
            for (float across : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
                const float x = clamp.x + (clamp.y - clamp.x) * across;
                const glm::vec3 point = segment->GetRawPointAtTime(x, 0.0f, 1.0f);
                if (split) {
                    // Every racer follows the chosen branch from wherever it stands.
                    for (const auto& exit : split->exitPaths) {
                        // The point from the end of the enter segment is projected onto the start
                        // of each exit. It must lie inside the branch in both directions, since
                        // the choice of branch does not depend on where a racer stands.
                        const auto data = exit->GetProjectDataAtTime(point, 0.0f);
                        EXPECT_FALSE(data.isOutX || data.isOutY)
                            << exit->gameObject()->name() << " from x " << x;
                    }
                } else {
                    // On a plain segment the link is looked up from the racer's position, so a
                    // lane edge that overhangs the next segment would give no result here.
                    EXPECT_TRUE(segment->GetNearLinkedProjectData(point, {}).has_value())
                        << "a racer at x " << x << " stops at the end of "
                        << segment->gameObject()->name();
                }
            }
        }
        world.DestroyImmediate(*root);
    }
}

TEST_F(CourseLayoutTest, EveryWayFromTheStartLeadsToAFinishWithAPodium) {
    for (const LevelData* level : ListedLevels()) {
        SCOPED_TRACE(level->name());
        GameObject* root = Build(*level);
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->GetComponent<Level>(), nullptr);
        const auto segments = root->GetComponentsInChildren<PathSegment>(true);
        // Maps each segment to its successors. The loop below creates an entry for every segment,
        // including those with none, and an empty entry later marks the end of a way.
        std::map<PathSegment*, std::vector<PathSegment*>> next;
        std::set<PathSegment*> entered;
        for (PathSegment* segment : segments) {
            auto& list = next[segment];
            for (const auto& child : segment->childSegments) {
                list.push_back(child.Get());
            }
            if (auto* split = segment->gameObject()->GetComponent<PathSplit>()) {
                EXPECT_TRUE(segment->childSegments.empty())
                    << "the split's enter segment gets its way from the tap";
                EXPECT_EQ(split->enterPath.Get(), segment);
                ASSERT_EQ(split->exitPaths.size(), 2u);
                for (const auto& exit : split->exitPaths) {
                    list.push_back(exit.Get());
                }
            }
            for (PathSegment* child : list) {
                entered.insert(child);
            }
        }
        std::vector<PathSegment*> starts;
        for (PathSegment* segment : segments) {
            // A segment that no link enters can only be where a course begins. Two of these would
            // mean a piece cut off from the rest, and none would mean a closed loop.
            if (!entered.count(segment)) {
                starts.push_back(segment);
            }
        }
        ASSERT_EQ(starts.size(), 1u) << "one start";
        auto* start = starts[0]->gameObject()->GetComponent<PathStart>();
        ASSERT_NE(start, nullptr) << "the first segment carries the start";
        EXPECT_TRUE(start->dummyControllerTemplate);
        EXPECT_TRUE(start->behaviour);
        EXPECT_EQ(root->GetComponentsInChildren<PathStart>(true).size(), 1u);

        // Walks the graph depth first from the start, with the open list as a stack. The order of
        // visits does not matter, only which segments are reached and where the ways end.
        std::set<PathSegment*> reached;
        std::vector<PathSegment*> open{starts[0]};
        int finishes = 0;
        while (!open.empty()) {
            PathSegment* segment = open.back();
            open.pop_back();
            // The insertion fails for a segment already visited. Branches that join again are
            // therefore counted once, and a loop in the links cannot keep the walk going forever.
            if (!reached.insert(segment).second) {
                continue;
            }
            if (next[segment].empty()) {
                ++finishes;
                auto* finish = segment->gameObject()->GetComponent<PathFinishPedestals>();
                ASSERT_NE(finish, nullptr) << segment->gameObject()->name() << " is a dead end";
                GameObject* podium = ChildNamed(*segment->gameObject(), "Podium");
                ASSERT_NE(podium, nullptr) << segment->gameObject()->name();
                EXPECT_EQ(finish->finishPedestals.Get(), podium->GetComponent<FinishPedestals>());
                // Each bot spot stands for one racer and the player adds one more: three spots
                // need at least four finish behaviours.
                EXPECT_GE(finish->behaviours.size(), start->botSpotsOffset.size() + 1)
                    << "a place for every racer";
                // Just past the curve's end, ahead of the arriving racers.
                const PathView view = CurveOf(*segment)->View();
                const glm::vec3 end = view.GetPointAtDistance(view.Length());
                const glm::vec3 past = podium->transform().position() - end;
                // The projection on the final heading must exceed 0.5, which puts the podium ahead
                // of the end and not merely near it. The plain distance below then keeps it from
                // standing too far off in any direction.
                EXPECT_GT(glm::dot(past, view.GetDirectionAtDistance(view.Length())), 0.5f);
                EXPECT_LT(glm::length(past), 12.0f);
            }
            for (PathSegment* child : next[segment]) {
                open.push_back(child);
            }
        }
        // A smaller count of reached segments means some were built into the course but cannot be
        // entered from the start.
        EXPECT_EQ(reached.size(), segments.size()) << "segments no way leads to";
        EXPECT_GE(finishes, 1);
        world.DestroyImmediate(*root);
        world.StepFrames(1);
    }
}

TEST_F(CourseLayoutTest, ForkBranchesBendApartInFrontOfAnUnrenderedCameraAboveAndBehind) {
    int forks = 0;
    for (const LevelData* level : ListedLevels()) {
        SCOPED_TRACE(level->name());
        GameObject* root = Build(*level);
        ASSERT_NE(root, nullptr);
        for (PathSplit* split : root->GetComponentsInChildren<PathSplit>(true)) {
            ++forks;
            PathSegment* enter = split->enterPath.Get();
            ASSERT_NE(enter, nullptr);
            ASSERT_EQ(split->exitPaths.size(), 2u);
            const PathView view = CurveOf(*enter)->View();
            const glm::vec3 fork = view.GetPointAtDistance(view.Length());
            const glm::vec3 ahead = view.GetDirectionAtDistance(view.Length());
            // Up crossed with the heading points right here: heading along +z gives (0, 1, 0) x
            // (0, 0, 1) = (1, 0, 0). Swapping the operands would flip the sign and turn left into
            // right in the checks below.
            const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), ahead));
            float side[2] = {0.0f, 0.0f};
            for (int i = 0; i < 2; ++i) {
                PathSegment* exit = split->exitPaths[i].Get();
                ASSERT_NE(exit, nullptr);
                const PathView branch = CurveOf(*exit)->View();
                // Signed sideways distance of the branch's end from the fork, negative to the
                // left. Together with the bounds below it fixes the order of the exits: index 0 is
                // the left branch, index 1 the right.
                side[i] = glm::dot(branch.GetPointAtDistance(branch.Length()) - fork, right);
            }
            EXPECT_LT(side[0], -2.0f) << "the left branch bends left";
            EXPECT_GT(side[1], 2.0f) << "the right branch bends right";

            Camera* camera = split->cameraTarget.Get();
            ASSERT_NE(camera, nullptr);
            EXPECT_FALSE(camera->rendered);
            const glm::vec3 eye = camera->transform()->position();
            EXPECT_GT(eye.y, fork.y + 4.0f) << "above";
            // A negative projection on the heading places the camera on the near side of the fork,
            // so both branches open up in front of it.
            EXPECT_LT(glm::dot(eye - fork, ahead), 0.0f) << "behind";
            const glm::vec3 look = camera->transform()->forward();
            // The far end of each branch stands in for the branch as a whole. The angle is
            // measured from the view axis in all directions, so any height difference uses up part
            // of the 18 degrees too, which makes this stricter than a test of the width alone.
            for (const auto& exit : split->exitPaths) {
                const PathView branch = CurveOf(*exit)->View();
                const glm::vec3 toward =
                    glm::normalize(branch.GetPointAtDistance(branch.Length()) - eye);
                // Within a portrait frame's half width (about 18 degrees at a 60 degree lens).
                EXPECT_GT(glm::dot(toward, look), std::cos(glm::radians(18.0f)))
                    << exit->gameObject()->name() << " out of the split camera's view";
            }
        }
        world.DestroyImmediate(*root);
        world.StepFrames(1);
    }
    // Courses without a fork pass the loop unchecked, so this total makes sure enough forks were
    // really inspected.
    EXPECT_GE(forks, 8);
}

}  // namespace
