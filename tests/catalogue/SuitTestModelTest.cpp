// The question-suite project's model: suite rows with their figures and colour bands, what a reply changes,
// the tabs' tables, the wrong-question summary's buttons and the pools' bars, and the practice starts.
// Heights come from the fixed-metrics measurer (a character as wide as its font size, a line 1.2 × as tall).

#include <gtest/gtest.h>

#include "catalogue/SuitTestModel.h"
#include "core/Theme.h"
#include "platform/text/FixedMetricsMeasurer.h"
#include "platform/UsingPlatform.h"

namespace {

using Row = SuitTestModel::SuiteRow;

// One measurer for the row heights; with it a line of 15-point text is 18 tall.
const FixedMetricsMeasurer measurer;

// A project with id 7 and, unless given, a blank expiry.
Value project(const char* expiry = "") {
    return Value::dictionary({{"id", 7}, {"title", "2027 冲刺卷"}, {"qb_num", 500}, {"expiry", expiry}});
}

// Builds a wrong list from three counts and three rates, each in the order t, k, c; it always
// holds two pools, id 11 at 50 / 0 / 50 with 4 questions and id 12 at all zeros.
Value wrongList(const Value& rates, const Value& counts = Value::fromJson(R"([3, 0, 2])")) {
    return Value::dictionary({{"wro_t", counts[0]},
                              {"wro_k", counts[1]},
                              {"wro_c", counts[2]},
                              {"wro_tr", rates[0]},
                              {"wro_kr", rates[1]},
                              {"wro_cr", rates[2]},
                              {"wrongs", Value::fromJson(R"([
                                  {"id": 11, "title": "会计概述", "total": 4, "wro_tr": 50, "wro_kr": 0, "wro_cr": 50},
                                  {"id": 12, "title": "资产", "total": 2, "wro_tr": 0, "wro_kr": 0, "wro_cr": 0}])")}});
}

// A model after one reply with exe_num 12, the given suites and, by default, no wrong list.
SuitTestModel loaded(const Value& suites, const Value& wrong = Value()) {
    SuitTestModel model(project());
    model.apply(Value::dictionary({{"exe_num", 12}, {"suit_list", suites}, {"wrong_list", wrong}}));
    return model;
}

TEST(SuitTestModelTest, SuiteRowsShowTheirFiguresInTheirBands) {
    struct Case {
        Value practised;
        Value wrong;
        Row row;
    };
    // Practised rates band as 0 or missing → fontcolor_7, 1–9 → fontcolor_8, 10–79 → fontcolor_3
    // and 80 up → fontcolor_9, always shown with "%" (missing or null as "0%"); wrong rates use
    // the same bands except that 0 shows "0%" in fontcolor_8, while blank, missing or null show
    // "--" in fontcolor_7. Numeric strings band as their numbers.
    const Case cases[] = {
        {Value(0), Value(""), {"卷", "0%", Theme::fontcolor_7, "--", Theme::fontcolor_7}},
        {Value(85), Value(9), {"卷", "85%", Theme::fontcolor_9, "9%", Theme::fontcolor_8}},
        {Value(1), Value(0), {"卷", "1%", Theme::fontcolor_8, "0%", Theme::fontcolor_8}},
        {Value(9), Value(10), {"卷", "9%", Theme::fontcolor_8, "10%", Theme::fontcolor_3}},
        {Value("10"), Value("79"), {"卷", "10%", Theme::fontcolor_3, "79%", Theme::fontcolor_3}},
        {Value(79), Value(80), {"卷", "79%", Theme::fontcolor_3, "80%", Theme::fontcolor_9}},
        {Value(80), Value(), {"卷", "80%", Theme::fontcolor_9, "--", Theme::fontcolor_7}},
        {Value(), Value(nullptr), {"卷", "0%", Theme::fontcolor_7, "--", Theme::fontcolor_7}},
    };
    for (const Case& c : cases) {
        const SuitTestModel model = loaded(Value::array(
            {Value::dictionary({{"id", 1}, {"title", "卷"}, {"exe_r", c.practised}, {"wro_r", c.wrong}})}));
        EXPECT_EQ(model.suiteRow(0), c.row) << c.practised.toJson() << " / " << c.wrong.toJson();
    }
}

TEST(SuitTestModelTest, ARepliesFiguresFillTheHeaderAndAnEmptyOneShowsNoData) {
    SuitTestModel model(project("2027-06-30"));
    EXPECT_TRUE(model.showsIndicator());
    // Before a reply the indicator shows, and the request sends the project's numeric id 7 as the
    // string "7".
    EXPECT_EQ(model.requestParams().toJson(), R"({"pid":"7"})");

    // A project without expiry: neither caption nor value.
    SuitTestModel::Reply reply = model.apply(Value::fromJson(
        R"({"exe_num": 12, "expiry": "", "suit_list": [{"id": 301, "title": "卷一"}], "wrong_list": []})"));
    // A reply with suites is not empty; exe_num shows with " 道", and a blank expiry hides both
    // caption and value.
    EXPECT_FALSE(reply.noData);
    EXPECT_EQ(reply.practised, "12 道");
    EXPECT_EQ(reply.expiryCaption, "");
    EXPECT_EQ(reply.expiry, "");
    EXPECT_TRUE(model.hasSuites());
    EXPECT_FALSE(model.showsIndicator()) << "a later load is silent";
    EXPECT_FALSE(model.wrongDic().exists()) << "a wrong list that is no dictionary is not taken";

    // With expiry; an empty suite list keeps the suites shown and says there is no data.
    reply = model.apply(Value::fromJson(R"({"exe_num": "3", "expiry": "2027-06-30", "suit_list": []})"));
    // An empty suit_list marks noData but keeps the suites of the earlier reply; exe_num may
    // arrive as a string.
    EXPECT_TRUE(reply.noData);
    EXPECT_EQ(reply.practised, "3 道");
    EXPECT_EQ(reply.expiryCaption, "有效期 :");
    EXPECT_EQ(reply.expiry, "2027-06-30");
    EXPECT_EQ(model.suitArray().count(), 1u);

    // Replies that are empty or not a dictionary mark noData and leave the rest of the reply
    // unset, while dataSource keeps the last good reply, as the check on exe_num "3" shows.
    for (const Value& empty : {Value::dictionary(), Value::array(), Value("x")}) {
        reply = model.apply(empty);
        EXPECT_TRUE(reply.noData) << empty.toJson();
        EXPECT_FALSE(reply.practised) << "nothing else changes";
    }
    EXPECT_EQ(model.dataSource()["exe_num"], Value("3"));

    // reset returns the model to its state before any load: nothing loaded, no suites, indicator
    // on, empty dataSource.
    model.reset();
    EXPECT_FALSE(model.loadSuccess());
    EXPECT_FALSE(model.hasSuites());
    EXPECT_TRUE(model.showsIndicator());
    EXPECT_EQ(model.dataSource().count(), 0u);
}

TEST(SuitTestModelTest, TheTabsTablesAndTheirEmptyStates) {
    SuitTestModel model(project());
    // Before any reply: the pools' tab has no sections at all, and nothing is known to be empty.
    EXPECT_FALSE(model.selectTab(SuitTestModel::Pools));
    EXPECT_EQ(model.numberOfSections(), 0);
    // A reply without wrong_list leaves the shown tab empty, and a section without a footer
    // reports a height of 0.01.
    model.apply(Value::fromJson(R"({"exe_num": 0, "suit_list": []})"));
    EXPECT_TRUE(model.shownTabIsEmpty()) << "loaded without a wrong list";
    EXPECT_TRUE(model.selectTab(SuitTestModel::Suites));
    EXPECT_FALSE(model.hasFooter(0));
    EXPECT_DOUBLE_EQ(model.footerHeight(0, 40), 0.01);

    const std::string longTitle = "二〇二七年初级会计实务全真模拟冲刺卷（第一套）";  // 24 characters
    model.apply(Value::dictionary({{"exe_num", 1},
                                   {"suit_list", Value::array({Value::dictionary({{"id", 1}, {"title", longTitle}})})},
                                   {"wrong_list", wrongList(Value::fromJson("[50, 0, 50]"))}}));
    EXPECT_FALSE(model.shownTabIsEmpty());
    EXPECT_EQ(model.numberOfSections(), 1);
    EXPECT_EQ(model.numberOfRows(0), 1);
    // 24 characters of 15 points wrap at 320 - 53 = 267 (17 a line) into two lines of 18.
    EXPECT_DOUBLE_EQ(model.rowHeight(0, 0, 320, measurer), 36 + 52);
    EXPECT_DOUBLE_EQ(model.headerHeight(0), 0.01);
    EXPECT_TRUE(model.hasFooter(0));
    // Once a suite exists, section 0 has a footer, 70 tall.
    EXPECT_DOUBLE_EQ(model.footerHeight(0, 40), 70);

    EXPECT_FALSE(model.selectTab(SuitTestModel::Pools));
    // The pools tab has the summary in section 0 and one section per pool, so 3 sections for the
    // two pools; section 3 is past them and has no rows.
    EXPECT_EQ(model.numberOfSections(), 3);
    EXPECT_EQ(model.numberOfRows(2), 1);
    EXPECT_EQ(model.numberOfRows(3), 0);
    EXPECT_DOUBLE_EQ(model.rowHeight(0, 0, 320, measurer), 120);
    EXPECT_DOUBLE_EQ(model.rowHeight(1, 0, 320, measurer), 18 + 47);
    EXPECT_DOUBLE_EQ(model.headerHeight(0), 0.01);
    // Only the first section's header is 0.01; later ones are 8.
    EXPECT_DOUBLE_EQ(model.headerHeight(1), 8);
    EXPECT_FALSE(model.hasFooter(0));

    // The segmented control moves into the navigation bar from 185 on.
    EXPECT_FALSE(SuitTestModel::segmentInNavigation(184));
    EXPECT_TRUE(SuitTestModel::segmentInNavigation(185));
}

TEST(SuitTestModelTest, SummaryButtonsAreNeverNarrowerThan60AndPoolBarsShareTheirRoom) {
    struct Case {
        const char* what;
        Value rates;
        std::vector<double> widths;
    };
    // U = 320 - 214 = 106.
    const Case cases[] = {
        {"all 0", Value::fromJson("[0, 0, 0]"), {60, 60, 60}},
        {"shares", Value::fromJson("[50, 25, 25]"), {113, 86.5, 86.5}},
        {"blank and negative", Value::fromJson(R"(["", -30, "x"])"), {60, 60, 60}},
        {"above the whole", Value::fromJson("[150, 50, 0]"), {166, 60, 60}},
    };
    // Each button is 60 + rate / 100 × U: 50 gives 60 + 53 = 113 and 25 gives 60 + 26.5 = 86.5;
    // rates above 100 stop at 100 (166 = 60 + 106), and blank, negative or non-numeric rates give
    // 60.
    for (const Case& c : cases) {
        const SuitTestModel model = loaded(Value::array(), wrongList(c.rates));
        EXPECT_EQ(model.summaryWidths(320), c.widths) << c.what;
    }
    const SuitTestModel model = loaded(Value::array(), wrongList(Value::fromJson("[0, 0, 0]")));
    // Counts come back as strings in the order t, k, c.
    EXPECT_EQ(model.summaryCounts(), (std::vector<std::string>{"3", "0", "2"}));

    // A pool at 50, 0 and 50: two bars (W - 117) / 2 wide, 2 apart from x 15, under its title.
    const std::vector<Rect> halves = model.poolBars(1, 320, 18);
    // Pool 11's two nonzero parts split the room: (320 - 117) / 2 = 101.5 each, the first at x 15
    // and the last at 15 + 101.5 + 2 = 118.5, the zero part 0 wide; y 46 is 28 below the 18-point
    // title.
    EXPECT_EQ(halves[0], Rect(15, 46, 101.5, 3));
    EXPECT_EQ(halves[1].width(), 0);
    EXPECT_EQ(halves[2], Rect(118.5, 46, 101.5, 3));
    for (const Rect& bar : model.poolBars(2, 320, 18)) EXPECT_EQ(bar.width(), 0) << "all three at 0: none";
}

TEST(SuitTestModelTest, StartsSendTheirKindsAndAStateWithoutQuestionsSendsNothing) {
    const SuitTestModel model = loaded(Value::fromJson(R"([{"id": 301, "title": "卷一"}])"),
                                       wrongList(Value::fromJson("[60, 0, 40]"), Value::fromJson(R"([3, 0, "2"])")));
    // A suite starts qtlx with its id as a one-element JSON list; index 1 is past the only suite.
    EXPECT_EQ(model.suiteStart(0)->toJson(), R"({"exercises_type":"qtlx","exercises_option":"[301]"})");
    EXPECT_FALSE(model.suiteStart(1));
    // Pool rows start in section 1: row 1 is pool 11, sent as ctgg_ap with the project's id as
    // apid.
    EXPECT_EQ(model.poolStart(1)->toJson(), R"({"exercises_type":"ctgg_ap","apid":"7","exercises_option":"[11]"})");
    EXPECT_FALSE(model.poolStart(0)) << "the summary row starts nothing";
    // Index 3 is past the two pools.
    EXPECT_FALSE(model.poolStart(3));

    struct Case {
        int tag;
        const char* type;
        const char* nothing;
    };
    // Tags 1000, 2000 and 3000 take the t, k and c states and send types "0", "1" and "2", a count
    // such as "2" counting as its number. A state whose count and rate are both 0 sends nothing
    // and gives its own nothing text, which differs between 2000 and 3000.
    for (const Case& c : {Case{3000, "2", ""}, Case{2000, nullptr, "暂无将消灭错题"}, Case{1000, "0", ""}}) {
        const SuitTestModel::StateStart start = model.stateStart(c.tag);
        EXPECT_EQ(start.nothingText, c.nothing) << c.tag;
        if (!c.type) {
            EXPECT_FALSE(start.params) << c.tag;
            continue;
        }
        ASSERT_TRUE(start.params) << c.tag;
        EXPECT_EQ(start.params->toJson(),
                  std::string(R"({"type":")") + c.type + R"(","apid":"7","exercises_type":"ctgg_ap"})");
    }
    // Here only k has questions, so 2000 sends type "1" and 3000 has nothing to send.
    const SuitTestModel three =
        loaded(Value::array(), wrongList(Value::fromJson("[0, 100, 0]"), Value::fromJson("[0, 3, 0]")));
    EXPECT_EQ((*three.stateStart(2000).params)["type"], Value("1"));
    EXPECT_EQ(three.stateStart(3000).nothingText, "暂无待消灭错题");
}

}  // namespace
