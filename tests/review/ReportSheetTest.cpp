/*
 * Checks how ReportSheet turns a practice or timed-test hand-in into report groups, per-question
 * marks, a renumbered analysis list, per-group wrong lists and pager start positions, and how
 * ReportLayout sizes the report's rows, buttons and header. One fixed practice suite, built by the
 * helpers below, feeds most cases, so every expected count and number can be traced back to it.
 * Answer records are matched to questions by the text of `no`. The sheet builds its lists on
 * copies, so the hand-in it was given stays unchanged.
 */
#include "review/ReportSheet.h"

#include <gtest/gtest.h>

#include "platform/text/FixedMetricsMeasurer.h"
#include "practice/PracticeHandIn.h"
#include "practice/TestHandIn.h"
#include "review/ReportLayout.h"
#include "platform/UsingPlatform.h"

namespace {

// Builds a question by splicing JSON text, so `correct` must already be a JSON literal (an array
// here). The qid is 500 + no, so question 4 gets qid 504.
Value question(long long no, long long type, const char* correct) {
    return Value::fromJson(R"({"qid": )" + std::to_string(500 + no) + R"(, "no": )" + std::to_string(no) +
                           R"(, "type": )" + std::to_string(type) + R"(, "correct": )" + correct + "}");
}

// info_status true marks a material and false a plain info. Every info carries the same text,
// which the wrong-list test compares against.
Value info(bool material, const std::vector<Value>& questions) {
    return Value::dictionary({{"info_status", material}, {"info", "资料"}, {"questions", Value::array(questions)}});
}

// Group 1: two plain infos (q1, q2; the second plain info carries a stray second question); group 2: a
// material with q3, q4, q5 and a plain q6.
PracticeHandIn handIn(Value answers) {
    // Answers are set last, so each test supplies its own records while sharing this one layout.
    PracticeHandIn handIn;
    handIn.title = "会计概述 专项练习";
    handIn.groups = Value::array(
        {Value::dictionary(
             {{"infos", Value::array({info(false, {question(1, 1, R"(["A"])")}),
                                      info(false, {question(2, 1, R"(["B"])"), question(99, 1, R"(["B"])")})})}}),
         Value::dictionary(
             {{"infos", Value::array({info(true, {question(3, 1, R"(["A"])"), question(4, 2, R"(["A", "C"])"),
                                                  question(5, 3, R"(["t"])")}),
                                      info(false, {question(6, 1, R"(["D"])")})})}})});
    handIn.answers = std::move(answers);
    return handIn;
}

// Each `no` is stored as text, never as a number, so the marking test can check that a numeric
// question number finds a textual record.
Value records(std::initializer_list<std::pair<const char*, const char*>> answers) {
    Value list = Value::array();
    for (const auto& [no, answer] : answers) list.append(Value::dictionary({{"no", no}, {"answer", answer}}));
    return list;
}

// Marks come from AnswerMarking on the record found by the text of `no`: a multiple choice right in
// another order than `correct`, "不会" wrong, a later record replacing an earlier one, no record
// unanswered.
TEST(ReportSheetTest, MarksFollowTheAnswerRecordsByNumber) {
    // Question 3 has no record, and question 5 has two records, "f" and then "t". Only the later
    // one may decide question 5's mark.
    const ReportSheet sheet = ReportSheet::forPractice(
        handIn(records({{"1", "A"}, {"2", "?"}, {"4", "C,A"}, {"5", "f"}, {"5", "t"}, {"6", "A"}})));
    const Value q1 = question(1, 1, R"(["A"])");
    EXPECT_EQ(sheet.mark(q1), ReportSheet::Mark::Right);
    EXPECT_EQ(sheet.mark(question(2, 1, R"(["B"])")), ReportSheet::Mark::Wrong) << "不会";
    // With no record the mark is Unanswered rather than Wrong.
    EXPECT_EQ(sheet.mark(question(3, 1, R"(["A"])")), ReportSheet::Mark::Unanswered);
    EXPECT_EQ(sheet.mark(question(4, 2, R"(["A", "C"])")), ReportSheet::Mark::Right) << "keys in another order";
    EXPECT_EQ(sheet.mark(question(4, 2, R"(["C", "A"])")), ReportSheet::Mark::Right) << "correct in another order";
    EXPECT_EQ(sheet.mark(question(5, 3, R"(["t"])")), ReportSheet::Mark::Right) << "the later record counts";
    EXPECT_EQ(sheet.mark(question(6, 1, R"(["D"])")), ReportSheet::Mark::Wrong);
    // A question whose `no` is the string "6" is marked against the record "6" / "A". With correct
    // ["A"] it is Right, while question 6 with correct ["D"] (the line above) is Wrong against
    // that same record.
    EXPECT_EQ(sheet.mark(Value::fromJson(R"({"no": "6", "type": 1, "correct": ["A"]})")), ReportSheet::Mark::Right)
        << "6 and \"6\" meet";
    // A question without `no` meets no record, so it is Unanswered.
    EXPECT_EQ(sheet.mark(Value::fromJson(R"({"type": 1, "correct": ["A"]})")), ReportSheet::Mark::Unanswered);

    ASSERT_EQ(sheet.groupCount(), 2u);
    EXPECT_EQ(sheet.group(0).title, "第1组");
    EXPECT_EQ(sheet.group(1).title, "第2组");
    // Group 1 keeps q1 and q2 and drops the stray q99. Group 2 keeps the material's three
    // questions plus the plain q6, making 4.
    EXPECT_EQ(sheet.group(0).questions.count(), 2u) << "a plain info shows its first question only";
    EXPECT_EQ(sheet.group(1).questions.count(), 4u);
    // An out-of-range group index yields an empty group instead of failing.
    EXPECT_EQ(sheet.group(7).questions.count(), 0u);
}

// The whole suite, one page per info, renumbered 1 … N on copies; built once.
TEST(ReportSheetTest, TheAnalysisListOfTheWholeSuiteIsBuiltOnceOnCopies) {
    PracticeHandIn given = handIn(records({}));
    ReportSheet sheet = ReportSheet::forPractice(given);
    const Value& all = sheet.allQuestionItems();
    // Four pages: the two plain infos of group 1, the material, and the plain info holding q6.
    ASSERT_EQ(all.count(), 4u);
    // Page 1 holds q2 alone; the stray q99 is dropped here too.
    EXPECT_EQ(all[1]["questions"].count(), 1u);
    EXPECT_EQ(all[2]["questions"].count(), 3u);
    std::vector<long long> numbers;
    for (const Value& page : all.items()) {
        const Value questions = page["questions"];
        for (const Value& q : questions.items()) numbers.push_back(q["no_g"].intValue());
    }
    // no_g counts across groups in page order: q1 → 1, q2 → 2, q3 … q5 → 3 … 5, q6 → 6.
    EXPECT_EQ(numbers, (std::vector<long long>{1, 2, 3, 4, 5, 6}));
    // sameObject compares identity, so a second call must hand back the cached list rather than an
    // equal rebuild.
    EXPECT_TRUE(sheet.allQuestionItems().sameObject(all)) << "kept, not rebuilt";
    // The original suite has no no_g and still holds both questions of its second info, so the
    // renumbering and trimming happened on copies.
    EXPECT_TRUE(given.groups[0]["infos"][0]["questions"][0]["no_g"].isMissing()) << "the suite is not changed";
    EXPECT_EQ(given.groups[0]["infos"][1]["questions"].count(), 2u);
}

// Found by the text of `no`: the material's second question opens page 2 at its question 1; a number no
// question has opens the first page.
TEST(ReportSheetTest, ThePagerStartsAtTheQuestionWithThatNumber) {
    ReportSheet sheet = ReportSheet::forPractice(handIn(records({})));
    // startFor answers {page, question on page}. q4 is the material's second question, on page 2
    // after the two plain pages, so {2, 1}. The text "6" finds q6 alone on page 3.
    EXPECT_EQ(sheet.startFor(Value(4)), (AnalysisStart{2, 1}));
    EXPECT_EQ(sheet.startFor(Value("6")), (AnalysisStart{3, 0}));
    // q99 has no page, so it falls back to {0, 0}, as do 0 and an empty Value.
    EXPECT_EQ(sheet.startFor(Value(99)), (AnalysisStart{0, 0})) << "the stray question has no page";
    EXPECT_EQ(sheet.startFor(Value(0)), (AnalysisStart{0, 0}));
    EXPECT_EQ(sheet.startFor(Value()), (AnalysisStart{0, 0}));
}

// A group's wrong list: a material keeps its wrong and unanswered questions (2 of 3 here), numbered on; a
// plain info stays only when its question is not right; nothing left, nothing listed.
TEST(ReportSheetTest, AGroupsWrongListKeepsWrongAndUnansweredQuestions) {
    // Marks here: q1 and q2 right, q3 wrong ("B" against "A"), q4 right, q5 and q6 without a
    // record.
    const ReportSheet sheet =
        ReportSheet::forPractice(handIn(records({{"1", "A"}, {"2", "B"}, {"3", "B"}, {"4", "A,C"}})));
    // Group 1 has only right questions, so it lists no page at all.
    EXPECT_EQ(sheet.wrongQuestionItems(0).count(), 0u) << "every question of group 1 right";
    const Value wrong = sheet.wrongQuestionItems(1);
    // Two pages: the material keeps q3 (wrong) and q5 (unanswered) and drops the right q4; the
    // plain q6 stays as unanswered.
    ASSERT_EQ(wrong.count(), 2u);
    ASSERT_EQ(wrong[0]["questions"].count(), 2u);
    EXPECT_EQ(wrong[0]["questions"][0]["no"].intValue(), 3);
    EXPECT_EQ(wrong[0]["questions"][1]["no"].intValue(), 5);
    // no_g restarts at 1 within the wrong list (q3 → 1, q5 → 2, q6 → 3), while `no` keeps the
    // suite's numbers.
    EXPECT_EQ(wrong[0]["questions"][0]["no_g"].intValue(), 1);
    EXPECT_EQ(wrong[0]["questions"][1]["no_g"].intValue(), 2);
    EXPECT_EQ(wrong[1]["questions"][0]["no"].intValue(), 6);
    EXPECT_EQ(wrong[1]["questions"][0]["no_g"].intValue(), 3);
    EXPECT_EQ(wrong[0]["info"], Value("资料"));
    EXPECT_EQ(sheet.wrongQuestionItems(5).count(), 0u);
}

// The test report takes its groups' titles and questions as the timed test laid them out.
TEST(ReportSheetTest, TheTestReportsGroupsAreTheTestsOwn) {
    TestHandIn test;
    test.groups = handIn(records({})).groups;
    // Intros are keyed by the group index as text. Title 7 is a number and must still come out as
    // the title "7".
    test.groupIntros = Value::fromJson(R"({"0": {"is_intr": true, "title": "一、单项选择题"}, "1": {"title": 7}})");
    // Group "1" is given a string instead of an array of questions.
    test.groupQuestions = Value::dictionary({{"0", Value::array({question(1, 1, R"(["A"])")})}, {"1", "oops"}});
    // Only q1 is answered, with its correct key.
    test.answers = records({{"1", "A"}});
    const ReportSheet sheet = ReportSheet::forTest(test);
    ASSERT_EQ(sheet.groupCount(), 2u);
    EXPECT_EQ(sheet.group(0).title, "一、单项选择题");
    EXPECT_EQ(sheet.group(1).title, "7");
    EXPECT_EQ(sheet.group(0).questions.count(), 1u);
    EXPECT_EQ(sheet.group(1).questions.count(), 0u) << "a list that is not one shows no question";
    EXPECT_EQ(sheet.mark(sheet.group(0).questions[0]), ReportSheet::Mark::Right);
}

TEST(ReportLayoutTest, RowHeightsAndTheGrid) {
    struct Case {
        std::size_t questions;
        double height;
    };
    // Heights step by 70 per five questions: 0 to 5 questions give 105, 6 to 10 give 175, and 11
    // gives 245.
    for (const Case& c : {Case{0, 105}, Case{5, 105}, Case{6, 175}, Case{10, 175}, Case{11, 245}, Case{4, 105}})
        EXPECT_DOUBLE_EQ(ReportLayout::groupRowHeight(c.questions), c.height) << c.questions;

    // With 3 groups the test style has 6 rows: the conclusion, the three groups, the suggestions
    // and the back row.
    const ReportLayout test(ReportLayout::kTestStyle, 3);
    const ReportLayout practice(ReportLayout::kPracticeStyle, 3);
    EXPECT_EQ(test.rowCount(), 6u);
    EXPECT_EQ(test.rowAt(0), ReportLayout::Row::Conclusion);
    EXPECT_EQ(test.rowAt(3), ReportLayout::Row::Group);
    EXPECT_EQ(test.rowAt(4), ReportLayout::Row::Suggestions);
    EXPECT_EQ(test.rowAt(5), ReportLayout::Row::Back);
    // Each suggestion adds 50. The test style starts at 50 (0 → 50, 2 → 150) and the practice
    // style at 60 (0 → 60, 2 → 160).
    EXPECT_DOUBLE_EQ(test.suggestionsRowHeight(0), 50);
    EXPECT_DOUBLE_EQ(test.suggestionsRowHeight(2), 150);
    EXPECT_DOUBLE_EQ(practice.suggestionsRowHeight(0), 60);
    EXPECT_DOUBLE_EQ(practice.suggestionsRowHeight(2), 160);

    // Five to a line, centred in fifths of 320; the sixth starts the next line at column 0.
    EXPECT_EQ(test.gridButton(0, 320), Rect(17, 50, 30, 30));
    // Each fifth of 320 is 64 wide. The 5th button sits at 4 × 64 + 17 = 273, and the 6th drops a
    // line to y 50 + 70 = 120.
    EXPECT_EQ(test.gridButton(4, 320), Rect(273, 50, 30, 30));
    EXPECT_EQ(test.gridButton(5, 320), Rect(17, 120, 30, 30));
    // In the practice style the 11th button, on the third line, is at y 195, five below the test
    // style's 50 + 2 × 70.
    EXPECT_EQ(practice.gridButton(10, 320), Rect(17, 195, 30, 30));
    // The practice style's second suggestion spans the full width at y 110, that is 60 + 50 × 1.
    EXPECT_EQ(practice.suggestionButton(1, 320), Rect(0, 110, 320, 50));
}

TEST(ReportLayoutTest, TheConclusionRowMeasuresItsTextAndTheHeaderBackgroundFollowsAPull) {
    FixedMetricsMeasurer measurer;
    // With the fixed-metrics measurer an empty text measures 5, and 600 characters wrap to a
    // taller height.
    const double empty = ReportLayout::measureConclusion("", 320, measurer);
    const double longer = ReportLayout::measureConclusion(std::string(600, 'x'), 320, measurer);
    EXPECT_DOUBLE_EQ(empty, 5);
    EXPECT_GT(longer, empty);
    // The conclusion row adds 150 to the measured text height.
    EXPECT_DOUBLE_EQ(ReportLayout::conclusionRowHeight(longer), longer + 150);

    // The header background is 200 minus the scroll offset, floored at 0: −40 → 240, 120 → 80, 500
    // → 0.
    EXPECT_DOUBLE_EQ(ReportLayout::headerBackgroundHeight(-40), 240) << "pulled down by 40";
    EXPECT_DOUBLE_EQ(ReportLayout::headerBackgroundHeight(0), 200);
    EXPECT_DOUBLE_EQ(ReportLayout::headerBackgroundHeight(120), 80);
    EXPECT_DOUBLE_EQ(ReportLayout::headerBackgroundHeight(500), 0) << "never negative";
}

}  // namespace
