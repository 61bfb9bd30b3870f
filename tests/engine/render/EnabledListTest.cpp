// The list of enabled components keeps the order they were enabled in through any mix of
// enables and disables, however many holes a teardown leaves between two reads.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/EnabledList.hpp"

namespace {

struct Item {
    int id = 0;
};

// Each test uses its own item type, so the lists (one per type, for the whole program) start
// empty.
template <int>
struct Tagged : Item {};

template <typename T>
std::vector<int> Ids() {
    std::vector<int> ids;
    for (const T* item : engine::EnabledList<T>::items()) {
        ids.push_back(item->id);
    }
    return ids;
}

TEST(EnabledListTest, KeepsEnableOrderIgnoresRepeatsAndPutsAReenabledItemLast) {
    using T = Tagged<0>;
    using List = engine::EnabledList<T>;
    T items[5];
    for (int i = 0; i < 5; ++i) {
        items[i].id = i;
        List::Add(&items[i]);
    }
    List::Add(&items[2]);  // already in: no second entry, no move
    List::Remove(&items[1]);
    List::Remove(&items[1]);  // already out
    EXPECT_EQ(Ids<T>(), (std::vector<int>{0, 2, 3, 4}));
    List::Remove(&items[3]);
    List::Add(&items[1]);
    EXPECT_EQ(Ids<T>(), (std::vector<int>{0, 2, 4, 1}));
    List::Remove(&items[1]);  // its slot is the new one, after the holes were closed
    List::Add(&items[3]);
    EXPECT_EQ(Ids<T>(), (std::vector<int>{0, 2, 4, 3}));
    for (T& item : items) {
        List::Remove(&item);
    }
    EXPECT_TRUE(List::items().empty());
}

TEST(EnabledListTest, ATeardownBetweenTwoReadsLeavesTheSurvivorsInOrder) {
    using T = Tagged<1>;
    using List = engine::EnabledList<T>;
    std::vector<T> items(3000);
    for (int i = 0; i < 3000; ++i) {
        items[i].id = i;
        List::Add(&items[i]);
    }
    // Without a read in between the holes are closed while removing; the slots must follow.
    std::vector<int> expected;
    for (int i = 0; i < 3000; ++i) {
        if (i % 7 == 3) {
            expected.push_back(i);
        } else {
            List::Remove(&items[i]);
        }
    }
    EXPECT_EQ(Ids<T>(), expected);
    List::Remove(&items[expected.front()]);
    List::Remove(&items[expected.back()]);
    expected.erase(expected.begin());
    expected.pop_back();
    List::Add(&items[0]);
    expected.push_back(0);
    EXPECT_EQ(Ids<T>(), expected);
}

}  // namespace
