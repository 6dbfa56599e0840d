#include "review/AnalysisPaging.h"

#include <gtest/gtest.h>

#include "platform/UsingPlatform.h"

namespace {

using Build = AnalysisPaging::Build;

// Infos: 0..n-1, each a plain question, except `material` (three questions), and an empty material at
// `empty` when given.
Value infos(std::size_t count, std::size_t material, std::optional<std::size_t> empty = std::nullopt) {
    Value list = Value::array();
    long long no = 1;
    for (std::size_t i = 0; i < count; ++i) {
        Value questions = Value::array();
        const std::size_t shown = i == material ? 3 : (empty && i == *empty ? 0 : 1);
        for (std::size_t q = 0; q < shown; ++q) {
            questions.append(Value::dictionary({{"qid", 100 + no}, {"no", no}, {"no_g", no}}));
            ++no;
        }
        list.append(Value::dictionary(
            {{"info_status", i == material || (empty && i == *empty)}, {"info", "资料"}, {"questions", questions}}));
    }
    return list;
}

TEST(AnalysisPagingTest, WithoutAStartItOpensOnTheFirstQuestionWithTheNextTwoPages) {
    AnalysisPaging paging(infos(6, 99));
    EXPECT_EQ(paging.open(std::nullopt), (std::vector<Build>{{0, false}, {1, false}, {2, false}}));
    EXPECT_EQ(paging.currentPage(), 0u);
    EXPECT_EQ(paging.shownQuestion(), 0u);
    EXPECT_EQ(paging.questionCount(), 6u);
}

// The reports open at a question: its page, two on either side (those on the left at their last
// question), a material page at the question asked for.
TEST(AnalysisPagingTest, AStartInTheMiddleBuildsTwoPagesEitherSideLeftOnesAtTheirLastQuestion) {
    AnalysisPaging paging(infos(7, 2));  // pages 0, 1, 2 (material: questions 2, 3, 4), 3 … 6 (5 … 8)
    EXPECT_EQ(paging.open(AnalysisStart{4, 0}),
              (std::vector<Build>{{4, false}, {3, true}, {5, false}, {2, true}, {6, false}}));
    EXPECT_EQ(paging.shownQuestion(), 6u);
    EXPECT_EQ(paging.shownOn(2), 4u) << "the material, built from the right, shows its last question";
    EXPECT_EQ(paging.shownOn(3), 5u);
    EXPECT_FALSE(paging.isBuilt(1));

    AnalysisPaging material(infos(7, 2));
    material.open(AnalysisStart{2, 1});
    EXPECT_EQ(material.currentPage(), 2u);
    EXPECT_EQ(material.shownQuestion(), 3u) << "the material's second question";
    EXPECT_EQ(material.shownOn(1), 1u);
}

// Positions from outside are clamped into the list; an info without questions has no page, so its start
// moves on to the next page.
TEST(AnalysisPagingTest, StartPositionsOutsideTheListAreClamped) {
    struct Case {
        const char* name;
        AnalysisStart start;
        std::size_t page;
        std::size_t question;
    };
    for (const Case& c :
         {Case{"past the last info", {40, 0}, 5, 7}, Case{"past the material's questions", {2, 9}, 2, 4},
          Case{"the empty material", {4, 1}, 4, 6}}) {
        AnalysisPaging paging(infos(7, 2, 4));  // info 4 is an empty material: six pages
        ASSERT_EQ(paging.pageCount(), 6u);
        paging.open(c.start);
        EXPECT_EQ(paging.currentPage(), c.page) << c.name;
        EXPECT_EQ(paging.shownQuestion(), c.question) << c.name;
    }
    AnalysisPaging none(Value::array());
    EXPECT_TRUE(none.open(AnalysisStart{3, 3}).empty());
    EXPECT_FALSE(none.shownQuestion());
}

// Only a page inside the list, other than the one shown, counts; built pages are never built again and
// keep the question they show.
TEST(AnalysisPagingTest, PagingBuildsMissingNeighboursOnlyForPagesInsideTheList) {
    AnalysisPaging paging(infos(6, 3));
    paging.open(std::nullopt);
    EXPECT_FALSE(paging.pagedTo(0)) << "the page shown";
    EXPECT_FALSE(paging.pagedTo(6)) << "one past the last page";
    EXPECT_FALSE(paging.pagedTo(600));
    EXPECT_EQ(paging.currentPage(), 0u);

    EXPECT_EQ(paging.pagedTo(2), (std::vector<Build>{{3, false}}));
    EXPECT_EQ(paging.pagedTo(3), (std::vector<Build>{{4, false}}));
    paging.pagedInPage(3, 2);
    EXPECT_EQ(paging.shownQuestion(), 5u);
    paging.pagedInPage(3, 3);  // no fourth question
    EXPECT_EQ(paging.shownQuestion(), 5u);
    EXPECT_EQ(paging.pagedTo(1), (std::vector<Build>{}));
    EXPECT_EQ(paging.pagedTo(3), (std::vector<Build>{}));
    EXPECT_EQ(paging.shownQuestion(), 5u) << "the material keeps the question it was left on";
}

}  // namespace
