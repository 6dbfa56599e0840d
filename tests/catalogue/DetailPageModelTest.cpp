// The knowledge-point page's figures, and the statistics each nested page is opened with.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/DetailPageModel.h"
#include "catalogue/PointRowLayout.h"

namespace {

using Texts = std::vector<std::string>;

// Chapter 资产 as home holds it: the exam structure's record, the user's statistics, the stored record.
const Value kChapter = Value::fromJson(R"({"id":1004,"n":"资产","kp":5,"points":[
    {"id":1005,"n":"货币资金"},
    {"id":1007,"n":"存货","points":[{"id":10071,"n":"存货的计价"}]}]})");
// The chapter's entry holds the figures of each level of the tree, and its entry for 存货 carries
// its id as text ("1007") while the chapter record uses the number 1007; the test still expects
// row 1 to find that entry, with tot_r 90.
const Value kSubjectStatistics = Value::fromJson(R"([{"id":1004,"exe_c":12,"tot_r":40,"wro_t":5,"wro_c":2,"points":[
    {"id":1005,"exe_c":3,"exe_r":20,"wro_r":10,"tot_r":30,"wro_t":0,"wro_c":0},
    {"id":"1007","exe_c":9,"exe_r":80,"wro_r":"","tot_r":90,"wro_t":4,"wro_c":4,"points":[
        {"id":10071,"exe_c":2,"tot_r":55,"wro_t":3,"wro_c":1}]}]}])");
// The stored records give the 建议 figure of each page: es 40 for the chapter, 20 for 存货 and 8 for
// 存货的计价, each read from the entry at its own depth.
const Value kStoredChapters = Value::fromJson(R"([{"id":1004,"es":40,"points":[
    {"id":1005,"es":15},{"id":1007,"es":20,"points":[{"id":10071,"es":8}]}]}])");

// Walks down the tree from the chapter to 存货 to 存货的计价, opening each page with the childInputs of
// the page above, and checks that each page reads its own entry rather than its parent's.
TEST(DetailPageModelTest, EachNestedPageShowsItsOwnStatistics) {
    const DetailPageModel chapter(DetailPageModel::inputsFor(kChapter, kSubjectStatistics, kStoredChapters));
    EXPECT_EQ(chapter.name(), "资产");
    // The percent is the chapter entry's tot_r of 40.
    EXPECT_EQ(chapter.percentText(), "40%");
    // 练题量 is exe_c, 12, and 建议 is the stored record's es, 40.
    EXPECT_EQ(chapter.practiseDetail(), (Texts{"练题量 : ", "12", "        建议 : ", "40"}));
    // 待巩固 is wro_t minus wro_c, 5 − 2 = 3, and 已巩固 is wro_c itself, 2; with 3 pending the drill is
    // open.
    EXPECT_EQ(chapter.wrongDetail(), (Texts{"待巩固 : ", "3", "        已巩固 : ", "2"}));
    EXPECT_TRUE(chapter.canConsolidate());
    EXPECT_EQ(chapter.sectionTitle(), "下级考点");
    ASSERT_EQ(chapter.rowCount(), 2u);
    EXPECT_EQ(chapter.rowPoint(1)["n"], Value("存货"));
    EXPECT_EQ(chapter.rowStatistics(1)["tot_r"], Value(90)) << "the row finds its sub-point's entry";
    // The chapter has only two sub-points, so index 2 yields no inputs.
    EXPECT_FALSE(chapter.childInputs(2).has_value());

    const DetailPageModel stock(*chapter.childInputs(1));
    EXPECT_EQ(stock.name(), "存货");
    EXPECT_EQ(stock.percentText(), "90%");
    EXPECT_EQ(stock.practiseDetail(), (Texts{"练题量 : ", "9", "        建议 : ", "20"}));
    // For 存货, wro_t 4 minus wro_c 4 leaves 0 pending, and the drill is closed.
    EXPECT_EQ(stock.wrongDetail(), (Texts{"待巩固 : ", "0", "        已巩固 : ", "4"}));
    EXPECT_FALSE(stock.canConsolidate()) << "all four wrong questions consolidated";
    ASSERT_EQ(stock.rowCount(), 1u);

    const DetailPageModel pricing(*stock.childInputs(0));
    EXPECT_EQ(pricing.percentText(), "55%");
    EXPECT_EQ(pricing.practiseDetail(), (Texts{"练题量 : ", "2", "        建议 : ", "8"}));
    // 3 − 1 = 2 pending, so this page's drill is open.
    EXPECT_EQ(pricing.wrongDetail(), (Texts{"待巩固 : ", "2", "        已巩固 : ", "1"}));
    EXPECT_TRUE(pricing.canConsolidate());
    // A point with no "points" array gets the title 无下级考点 and no rows, and even index 0 yields no
    // child inputs.
    EXPECT_EQ(pricing.sectionTitle(), "无下级考点");
    EXPECT_EQ(pricing.rowCount(), 0u);
    EXPECT_FALSE(pricing.childInputs(0).has_value());
}

TEST(DetailPageModelTest, APointWithoutStatisticsShowsZerosAndCannotConsolidate) {
    const DetailPageModel chapter(DetailPageModel::inputsFor(kChapter, kSubjectStatistics, kStoredChapters));
    const DetailPageModel cash(*chapter.childInputs(0));
    // The point is absent from both the null statistics and the null stored records, so every
    // figure falls back to 0.
    const DetailPageModel empty(
        DetailPageModel::inputsFor(Value::fromJson(R"({"id":2001,"n":"总论"})"), Value(), Value()));
    EXPECT_EQ(empty.percentText(), "0%");
    EXPECT_EQ(empty.practiseDetail(), (Texts{"练题量 : ", "0", "        建议 : ", "0"}));
    EXPECT_EQ(empty.wrongDetail(), (Texts{"待巩固 : ", "0", "        已巩固 : ", "0"}));
    EXPECT_FALSE(empty.canConsolidate());
    EXPECT_EQ(empty.sectionTitle(), "无下级考点");

    // A sub-point with an entry of no wrong questions.
    EXPECT_EQ(cash.percentText(), "30%");
    // 货币资金's entry exists but has wro_t 0 and wro_c 0, which gives the same zeros and a closed
    // drill as a missing entry.
    EXPECT_EQ(cash.wrongDetail(), (Texts{"待巩固 : ", "0", "        已巩固 : ", "0"}));
    EXPECT_FALSE(cash.canConsolidate());
}

TEST(DetailPageModelTest, PendingWrongQuestionsAndWhetherTheDrillIsOpen) {
    struct Case {
        Value total;
        Value consolidated;
        const char* pending;
        const char* shown;
        bool open;
    };
    // Each case gives wro_t and wro_c and the pending and consolidated texts expected. The pending
    // count is not clamped (5 − 7 shows "-2"). A missing total shows "0" pending, not −3. A total
    // given as text counts as a number. The drill is open only in the two cases whose pending
    // count is positive.
    const Case cases[] = {
        {Value(5), Value(2), "3", "2", true},    {Value(5), Value(5), "0", "5", false},
        {Value(5), Value(7), "-2", "7", false},  {Value(), Value(3), "0", "3", false},
        {Value("5"), Value(""), "5", "0", true}, {Value(0), Value(), "0", "0", false},
    };
    for (const Case& c : cases) {
        DetailPageModel::Inputs inputs;
        // wrongDetail and canConsolidate read wro_t and wro_c straight from needotherData, so a
        // bare dictionary is enough here.
        inputs.needotherData = Value::dictionary({{"wro_t", c.total}, {"wro_c", c.consolidated}});
        const DetailPageModel page(inputs);
        // Prints the case's JSON with any failure inside the loop.
        SCOPED_TRACE(inputs.needotherData.toJson());
        EXPECT_EQ(page.wrongDetail(), (Texts{"待巩固 : ", c.pending, "        已巩固 : ", c.shown}));
        EXPECT_EQ(page.canConsolidate(), c.open);
    }
}

// The point's id "1005 " carries a trailing space; the percent is found through the trimmed id,
// which matches the entry's "1005" and gives 30.
TEST(DetailPageModelTest, ANestedPageFindsItsPercentByTheTrimmedId) {
    const Value statistics = Value::fromJson(R"([{"id":"1005","tot_r":30}])");
    const auto inputs =
        DetailPageModel::inputsFor(Value::fromJson(R"({"id":"1005 ","n":"货币资金"})"), statistics, Value());
    EXPECT_EQ(inputs.fatherPercent, 30);
    // needotherData stays missing because the entry lookup keeps the untrimmed id, which matches
    // no entry.
    EXPECT_FALSE(inputs.needotherData.exists()) << "the entry itself is looked up by the id as sent";

    // An id found nowhere in the statistics gives a fatherPercent that shows as 0%.
    const auto missing = DetailPageModel::inputsFor(Value::fromJson(R"({"id":"9"})"), statistics, Value());
    EXPECT_EQ(DetailPageModel(missing).percentText(), "0%");
}

TEST(DetailPageModelTest, StarsAndButtonPlaces) {
    struct Case {
        Value kp;
        long long stars;
    };
    // The star count follows kp. A missing, zero or negative kp gives 0, kp as text "4" gives 4,
    // and a huge kp is held to 11 at a width of 375.
    for (const Case& c : {Case{Value(3), 3}, Case{Value(), 0}, Case{Value(0), 0}, Case{Value(-2), 0},
                          Case{Value("4"), 4}, Case{Value(1000000000), 11}}) {
        DetailPageModel::Inputs inputs;
        inputs.fatherData = Value::dictionary({{"kp", c.kp}});
        EXPECT_EQ(DetailPageModel(inputs).starCount(375), c.stars) << c.kp.toJson();
    }
    // The three cases fit the larger of 160 and the argument plus 20: 105 → 160, 140 → 160, 150 →
    // 170.
    EXPECT_EQ(DetailPageModel::buttonsTop(105), 160);
    EXPECT_EQ(DetailPageModel::buttonsTop(140), 160);
    EXPECT_EQ(DetailPageModel::buttonsTop(150), 170);
    EXPECT_EQ(DetailPageModel::headerHeight(170), 377);
}

}  // namespace
