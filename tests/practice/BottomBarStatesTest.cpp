#include <gtest/gtest.h>

#include "practice/BottomBarStates.h"

namespace {

// Decision: the bottom bar's state belongs to the page where it changed and goes with the set of pages
// (the practice screen's group, the analysis pager's list, the timed test's pages).
TEST(BottomBarStatesTest, StateIsKeptPerPageAndClearedWithTheSetOfPages) {
    BottomBarStates states;
    states.reset(3);
    states.set(1, true);
    EXPECT_TRUE(states.isHidden(1));
    EXPECT_FALSE(states.isHidden(2));
    EXPECT_FALSE(states.isHidden(0)) << "a page never visited shows the bar";
    states.set(7, true);
    EXPECT_FALSE(states.isHidden(7)) << "no such page";
    states.set(1, false);
    EXPECT_FALSE(states.isHidden(1));

    states.set(1, true);
    states.reset(2);
    EXPECT_FALSE(states.isHidden(0));
    EXPECT_FALSE(states.isHidden(1)) << "page 1 of the next group opens with its bar";
}

}  // namespace
