/*
 * Checks PracticeSummary, built from a zero-based group index, the group count, the right count
 * and the question total. It covers the rounded rate text and the texts shown after a middle group
 * and after the last group.
 */
#include <gtest/gtest.h>

#include "practice/PracticeSummary.h"

namespace {

TEST(PracticeSummaryTest, RateIsRoundedAsPrintedAndZeroWithoutQuestions) {
    struct Case {
        std::size_t right, total;
        const char* rate;
    };
    // The halves 1/8 = 12.5 and 3/8 = 37.5 are expected as 12 and 38, so ties are not all rounded
    // up; 0 of 0 is expected as "0".
    const Case cases[] = {{1, 2, "50"}, {0, 4, "0"},  {2, 3, "67"},  {1, 3, "33"},
                          {1, 8, "12"}, {3, 8, "38"}, {4, 4, "100"}, {0, 0, "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(PracticeSummary(0, 1, c.right, c.total).rateText(), c.rate) << c.right << " / " << c.total;
}

TEST(PracticeSummaryTest, TextsOfAGroupAndOfTheLastGroup) {
    const PracticeSummary first(0, 3, 2, 4);
    EXPECT_EQ(first.heading() + first.headingGroups(), "第1组答题完成  (共3组)");
    EXPECT_EQ(first.rightText() + first.outOfText(), "2 / 4 道");
    EXPECT_EQ(first.submitTitle(), "继续第2组练习 (共3组)");
    EXPECT_EQ(first.sideTitle(), "继续练习");
    EXPECT_FALSE(first.allRight());

    const PracticeSummary last(2, 3, 4, 4);
    EXPECT_EQ(last.heading(), "第3组答题完成");
    EXPECT_EQ(last.submitTitle(), "查看练习报告");
    EXPECT_EQ(last.sideTitle(), "查看报告");
    EXPECT_TRUE(last.allRight());
}

}  // namespace
