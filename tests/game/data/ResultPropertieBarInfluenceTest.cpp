/*
 * Checks how the influences of several ingredients are summed per road segment type into one
 * result, and when that sum is held at a full bar of 1.
 */
#include <gtest/gtest.h>

#include "game/data/ResultPropertieBarInfluence.hpp"

using namespace splice;

namespace {

using Influences = ResultPropertieBarInfluence::Influences;

TEST(ResultPropertieBarInfluenceTest, LaterInfluencesAddUpAndAreCappedAtAFullBar) {
    Influences influences = {{{RoadSegmentType::Road, 0.3f}}};
    EXPECT_FLOAT_EQ(ResultPropertieBarInfluence(influences).resultInfluences[RoadSegmentType::Road],
                    0.3f);
    influences.push_back({{RoadSegmentType::Road, 0.5f}, {RoadSegmentType::Pool, 0.2f}});
    ResultPropertieBarInfluence two(influences);
    EXPECT_FLOAT_EQ(two.resultInfluences[RoadSegmentType::Road], 0.8f);
    EXPECT_FLOAT_EQ(two.resultInfluences[RoadSegmentType::Pool], 0.2f);
    // Road now sums to 0.3 + 0.5 + 0.4 = 1.2 and is cut to 1. The result has one entry per segment
    // type, while the three input lists are kept as given.
    influences.push_back({{RoadSegmentType::Road, 0.4f}});
    ResultPropertieBarInfluence three(influences);
    EXPECT_FLOAT_EQ(three.resultInfluences[RoadSegmentType::Road], 1.0f);
    EXPECT_EQ(three.resultInfluences.size(), 2u);
    EXPECT_EQ(three.initializedInfluences.size(), 3u);
}

TEST(ResultPropertieBarInfluenceTest, TheCapAppliesOnlyWhenAnInfluenceIsAdded) {
    // The first value for a type is stored as it is, so 1.5 stays. The cap comes with an addition,
    // even within one ingredient: 0.7 + 0.7 = 1.4 becomes 1.
    const Influences single = {{{RoadSegmentType::Wall, 1.5f}}};
    EXPECT_FLOAT_EQ(ResultPropertieBarInfluence(single).resultInfluences.at(RoadSegmentType::Wall),
                    1.5f);
    const Influences sameIngredient = {
        {{RoadSegmentType::Hole, 0.7f}, {RoadSegmentType::Hole, 0.7f}}};
    EXPECT_FLOAT_EQ(
        ResultPropertieBarInfluence(sameIngredient).resultInfluences.at(RoadSegmentType::Hole),
        1.0f);
}

TEST(ResultPropertieBarInfluenceTest, NoInputGivesAnEmptyResult) {
    // Both a null input and a list of empty influences are accepted.
    EXPECT_TRUE(ResultPropertieBarInfluence(nullptr).resultInfluences.empty());
    EXPECT_TRUE(ResultPropertieBarInfluence(Influences{{}, {}}).resultInfluences.empty());
}

}  // namespace
