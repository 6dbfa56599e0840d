/*
 * Checks TestTabModel without any screen. loadViewWithData turns a reply into one page and one
 * segment title per test type, and returns false, leaving needsLoad true, when the reply has no
 * usable type list. The openers build TestSuitRequest params from the chosen key and title the
 * test with the chosen name. pagerRestedAt places a pager offset on a segment or rejects it.
 * clearView and generation let picture loads from before an updatesub be told apart from newer
 * ones.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "catalogue/TestTabModel.h"

namespace {

// The first type has categories and becomes a Category page. The second has none and carries intro
// fields, so it becomes an Intro page.
const char* kBaseInfo = R"({"test_type": [
    {"n": "章节测试", "key": "zjcs", "has_category": true,
     "category": [{"n": "第一章 会计概述", "key": "zjcs_1"}, {"n": "第二章 资产", "key": "zjcs_2"}]},
    {"n": "模拟考试", "key": "mnks", "has_category": false, "img": "http://127.0.0.1/img/img/test_intro.png",
     "title": "全真模拟考试", "desc": "限时作答，交卷后查看成绩", "btn_text": "开始考试"}
]})";

TEST(TestTabModelTest, AReplyWithoutTypesBuildsNothingSoTheNextAppearanceAsksAgain) {
    // A missing key, an empty array, a string and JSON null each build no pages and keep needsLoad
    // true.
    for (const char* data : {"{}", R"({"test_type": []})", R"({"test_type": "none"})", "null"}) {
        SCOPED_TRACE(data);
        TestTabModel tab;
        EXPECT_FALSE(tab.loadViewWithData(Value::fromJson(data)));
        EXPECT_TRUE(tab.needsLoad());
        EXPECT_EQ(tab.pageCount(), 0u);
        EXPECT_TRUE(tab.menuArray().empty());
    }
}

TEST(TestTabModelTest, BuildsCategoryAndIntroPagesNamedByTheSegments) {
    TestTabModel tab;
    ASSERT_TRUE(tab.loadViewWithData(Value::fromJson(kBaseInfo)));
    EXPECT_FALSE(tab.needsLoad());
    EXPECT_EQ(tab.menuArray(), (std::vector<std::string>{"章节测试", "模拟考试"}));
    EXPECT_EQ(tab.pageKind(0), TestTabModel::PageKind::Category);
    EXPECT_EQ(tab.pageKind(1), TestTabModel::PageKind::Intro);
    // Asking for the kind of a page past the last one gives nothing.
    EXPECT_FALSE(tab.pageKind(2));
    EXPECT_EQ(tab.categories(0)[1]["n"].text(), "第二章 资产");
    // An intro page reports zero categories rather than failing.
    EXPECT_EQ(tab.categories(1).count(), 0u);
    const TestTypeModel& intro = tab.dataArray()[1];
    EXPECT_EQ(intro.img(), "http://127.0.0.1/img/img/test_intro.png");
    EXPECT_EQ(intro.title(), "全真模拟考试");
    EXPECT_EQ(intro.desc(), "限时作答，交卷后查看成绩");
    EXPECT_EQ(intro.btn_text(), "开始考试");

    // A second reply while the pages stand leaves them with the list they were built from.
    EXPECT_FALSE(tab.loadViewWithData(Value::fromJson(R"({"test_type": [{"n": "其他", "key": "x"}]})")));
    EXPECT_EQ(tab.menuArray(), (std::vector<std::string>{"章节测试", "模拟考试"}));
}

TEST(TestTabModelTest, OpenersSendTheChosenKeyAndTitleTheTestWithItsName) {
    TestTabModel tab;
    ASSERT_TRUE(tab.loadViewWithData(Value::fromJson(kBaseInfo)));

    const auto category = tab.openCategory(0, 1);
    ASSERT_TRUE(category);
    EXPECT_EQ(category->params().toJson(), R"({"test_type":"zjcs_2","test_option":""})");
    // A category test is titled with the category's name, while a type test is titled with the
    // type's name.
    EXPECT_EQ(category->titName(), "第二章 资产");

    const auto mock = tab.openType(1);
    ASSERT_TRUE(mock);
    EXPECT_EQ(mock->params().toJson(), R"({"test_type":"mnks","test_option":""})");
    EXPECT_EQ(mock->titName(), "模拟考试");

    // Each of these gives nothing: a category past the end, a category on an intro page, a type
    // that has categories, and a type past the end.
    EXPECT_FALSE(tab.openCategory(0, 2));
    EXPECT_FALSE(tab.openCategory(1, 0));
    EXPECT_FALSE(tab.openType(0));
    EXPECT_FALSE(tab.openType(5));

    // The category list screen opens its rows the same way.
    const auto row = TestSuitRequest::forEntry(Value::fromJson(R"({"n": "第三章 负债", "key": 1008})"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->params()["test_type"].text(), "1008");
    EXPECT_FALSE(TestSuitRequest::forEntry(Value()));
}

TEST(TestTabModelTest, SegmentAndPagerStayInStepAndOffsetsAreChecked) {
    TestTabModel tab;
    ASSERT_TRUE(tab.loadViewWithData(Value::fromJson(kBaseInfo)));
    struct Rest {
        double offset;
        std::optional<std::size_t> selected;
    };
    // With 375-point pages, 375 rests on segment 1 and 10 on segment 0. 375.9, 750 (past the last
    // of two pages) and −375 give nothing.
    for (const Rest& rest :
         {Rest{375, 1}, Rest{375.9, std::nullopt}, Rest{10, 0}, Rest{750, std::nullopt}, Rest{-375, std::nullopt}}) {
        SCOPED_TRACE(rest.offset);
        EXPECT_EQ(tab.pagerRestedAt(rest.offset, 375), rest.selected);
    }
    // A zero page width places no offset at all.
    EXPECT_FALSE(tab.pagerRestedAt(375, 0));
    EXPECT_TRUE(tab.selectSegment(1));
    EXPECT_EQ(tab.currenIndex(), 1u);
    // A segment past the last page is refused, and the current index stays 1.
    EXPECT_FALSE(tab.selectSegment(2));
    EXPECT_EQ(tab.currenIndex(), 1u);
}

TEST(TestTabModelTest, UpdatesubDropsTheTypesAndEveryPictureAskedForBefore) {
    TestTabModel tab;
    ASSERT_TRUE(tab.loadViewWithData(Value::fromJson(kBaseInfo)));
    ASSERT_TRUE(tab.selectSegment(1));
    // A picture load keeps the generation current when it started, and acceptsPicture compares
    // against it.
    const unsigned before = tab.generation();
    EXPECT_TRUE(tab.acceptsPicture(before, 1));
    EXPECT_FALSE(tab.acceptsPicture(before, 0));  // a category page takes no picture

    // After clearView, a load is needed again and the index is back at 0. The reload that follows
    // no longer accepts the earlier generation.
    tab.clearView();
    EXPECT_TRUE(tab.needsLoad());
    EXPECT_EQ(tab.currenIndex(), 0u);
    ASSERT_TRUE(tab.loadViewWithData(Value::fromJson(kBaseInfo)));
    EXPECT_FALSE(tab.acceptsPicture(before, 1));
    EXPECT_TRUE(tab.acceptsPicture(tab.generation(), 1));
}

}  // namespace
