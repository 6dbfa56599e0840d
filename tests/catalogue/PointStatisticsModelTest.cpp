// The point statistics screen's model: ring sizes on both screen widths, the header's figures with blank
// ones as "0", each row's rates or " -- ", and the page a row opens (its statistics found by the id as sent).

#include <gtest/gtest.h>

#include "catalogue/PointStatisticsModel.h"
#include "platform/UsingPlatform.h"

namespace {

// Builds the model through inputsFrom; only topData varies. The chapters cover "1001" with one
// sub-point, "1004 " with a trailing space and an empty list, and 1008 with no list and rates only
// in subject 102, which subKey 101 does not choose.
PointStatisticsModel model(const Value& topData = Value()) {
    return PointStatisticsModel(PointStatisticsModel::inputsFrom(Value::dictionary({
        {"titleName", "初级会计实务"},
        {"topData", topData},
        {"dataArray", Value::fromJson(R"([
            {"id": "1001", "n": "会计概述", "points": [{"id": 1002, "n": "会计基本假设"}]},
            {"id": "1004 ", "n": "资产", "points": []},
            {"id": 1008, "n": "负债"}])")},
        {"percentArray", Value::fromJson(R"([
            {"k": "102", "points": [{"id": 1008, "exe_r": 1, "wro_r": 1}]},
            {"k": "101", "points": [{"id": 1001, "exe_r": 35, "wro_r": "", "points": [{"id": 1002}]},
                                    {"id": 1004, "exe_r": 80, "wro_r": 50}]}])")},
        {"subKey", "101"},
    })));
}

TEST(PointStatisticsModelTest, RingsAreSizedByTheScreensWidth) {
    EXPECT_TRUE(PointStatisticsModel::isNarrow(320));
    EXPECT_FALSE(PointStatisticsModel::isNarrow(375));
    // The five fields are compared as one vector so a single failure shows them all.
    const PointStatisticsModel::Ring narrow = PointStatisticsModel::ring(true);
    EXPECT_EQ((std::vector<double>{narrow.y, narrow.size, narrow.disc, narrow.figureFont, narrow.percentFont}),
              (std::vector<double>{55, 50, 40, 15, 9}));
    const PointStatisticsModel::Ring wide = PointStatisticsModel::ring(false);
    EXPECT_EQ((std::vector<double>{wide.y, wide.size, wide.disc, wide.figureFont, wide.percentFont}),
              (std::vector<double>{40, 70, 60, 24, 13}));
}

TEST(PointStatisticsModelTest, HeaderFiguresShowBlankOnesAsZero) {
    const PointStatisticsModel figures =
        model(Value::fromJson(R"({"exe_c": 40, "exe_s": "120", "exe_r": "35", "wro_c": "", "wro_t": 6})"));
    EXPECT_EQ(figures.practiseText(), "已练题40\n建议练题120");
    EXPECT_EQ(figures.consolidateText(), "巩固0\n错题总数6");
    EXPECT_EQ(figures.figure("exe_r"), "35");
    EXPECT_DOUBLE_EQ(figures.progress("exe_r"), 0.35);
    EXPECT_EQ(figures.figure("wro_r"), "0");
    EXPECT_EQ(figures.progress("wro_r"), 0);
    // With no topData, every figure in the texts falls back to 0.
    EXPECT_EQ(model().practiseText(), "已练题0\n建议练题0");
}

TEST(PointStatisticsModelTest, RowsShowTheirRatesAndOpenTheirSubPoints) {
    const PointStatisticsModel rows = model();
    ASSERT_EQ(rows.rowCount(), 3);
    struct Case {
        int row;
        const char* practised;
        const char* wrong;
    };
    // The second row's id carries a trailing space: the rates are found by the trimmed id; the third has no
    // entry in the subject.
    for (const Case& c : {Case{0, "35", ""}, Case{1, "80", "50"}, Case{2, " -- ", " -- "}}) {
        // Row 0's blank wro_r shows as an empty text; " -- " marks only a chapter without an entry
        // in the chosen subject.
        EXPECT_EQ(rows.practiseRate(c.row), c.practised) << c.row;
        EXPECT_EQ(rows.wrongRate(c.row), c.wrong) << c.row;
    }

    // A page's inputs carry the chapter's sub-points as dataArray and its statistics entry (exe_r
    // 35) as needotherData.
    const auto first = rows.pageInputs(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->dataArray[0]["n"], Value("会计基本假设"));
    EXPECT_EQ(first->needotherData["exe_r"], Value(35));
    EXPECT_FALSE(first->fatherData.exists()) << "nothing else of the page is set";
    const auto second = rows.pageInputs(1);
    ASSERT_TRUE(second) << "an empty list of sub-points still opens a page";
    EXPECT_FALSE(second->needotherData.exists()) << "the page's entry is found by the id as sent";
    // Row 2 has no points key, so it opens no page, and an index past the three rows gives none
    // either.
    EXPECT_FALSE(rows.pageInputs(2));
    EXPECT_FALSE(rows.pageInputs(7));
}

}  // namespace
