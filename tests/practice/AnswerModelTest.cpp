/*
 * Checks the static conversions in AnswerModel. An answer is kept in two forms: the record form
 * joins keys with ",", and the live form joins them with "、". record() stores the question number
 * as text and the answer in record form. toggleKey adds or removes one key and keeps the selection
 * sorted. The display functions turn "?", blank and true/false keys into fixed labels or symbols.
 * suitAnswers writes a list of records as compact JSON.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Value.h"
#include "practice/AnswerModel.h"
#include "platform/UsingPlatform.h"

namespace {

// record() accepts the number as an integer or as text, so 12 becomes "12". "A、C" is rewritten as
// "A,C", and "?" has no separator and passes through unchanged.
TEST(AnswerModelTest, RecordHoldsTheNumberAsTextAndTheAnswerInRecordForm) {
    EXPECT_EQ(AnswerModel::record(12, "A、C").toJson(), R"({"no":"12","answer":"A,C"})");
    EXPECT_EQ(AnswerModel::record("3", "?").toJson(), R"({"no":"3","answer":"?"})");
}

TEST(AnswerModelTest, LiveAndRecordFormsConvert) {
    EXPECT_EQ(AnswerModel::recordForm("A、B、D"), "A,B,D");
    EXPECT_EQ(AnswerModel::liveForm("A,B,D"), "A、B、D");
    EXPECT_EQ(AnswerModel::liveForm("?"), "?");
    EXPECT_EQ(AnswerModel::recordForm(""), "");
}

// A key that is present is removed and a missing one is inserted in order, so "B、D" plus A gives
// "A、B、D". Removing the only key leaves "". The separator argument picks which form is read and
// written.
TEST(AnswerModelTest, ToggleKeepsSelectionSortedAndEmptiesToBlank) {
    struct Case {
        const char* answer;
        const char* key;
        std::string_view separator;
        const char* expected;
    };
    const Case cases[] = {
        {"", "B", AnswerModel::kLiveSeparator, "B"},           {"B", "D", AnswerModel::kLiveSeparator, "B、D"},
        {"B、D", "A", AnswerModel::kLiveSeparator, "A、B、D"}, {"A、B、D", "A", AnswerModel::kLiveSeparator, "B、D"},
        {"D", "D", AnswerModel::kLiveSeparator, ""},           {"B,D", "A", AnswerModel::kRecordSeparator, "A,B,D"},
        {"A,B,D", "B", AnswerModel::kRecordSeparator, "A,D"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnswerModel::toggleKey(c.answer, c.key, c.separator), c.expected) << c.answer << " / " << c.key;
}

TEST(AnswerModelTest, DisplayFormsOfTheAnalysisAndReports) {
    struct Case {
        long long type;
        Value answer;
        const char* expected;
    };
    // "?" reads "不会" for types 1, 2 and 4. An empty answer, no value at all, the text "null" and
    // spaces only all read "未作答".
    const Case cases[] = {
        {1, "?", "不会"},       {2, "?", "不会"},      {4, "?", "不会"},    {1, "", "未作答"},
        {2, Value(), "未作答"}, {3, "null", "未作答"}, {1, "  ", "未作答"}, {1, "B", "B"},
        {2, "A,C", "A、C"},     {3, "t", "√"},         {3, "f", "×"},       {4, "x", "×"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnswerModel::displayAnswer(c.type, c.answer), c.expected)
            << "type " << c.type << " answer " << c.answer.text();
}

// displayCorrect gives "" when `correct` is not a list or is empty. practiceCorrect writes false
// as a capital "X", where displayCorrect uses "×".
TEST(AnswerModelTest, RightAnswerForms) {
    Value multi = Value::array({"A", "C"});
    EXPECT_EQ(AnswerModel::displayCorrect(2, multi), "A、C");
    EXPECT_EQ(AnswerModel::displayCorrect(3, Value::array({"t"})), "√");
    EXPECT_EQ(AnswerModel::displayCorrect(4, Value::array({"f"})), "×");
    EXPECT_EQ(AnswerModel::displayCorrect(1, Value("A")), "");
    EXPECT_EQ(AnswerModel::displayCorrect(1, Value::array()), "");
    EXPECT_EQ(AnswerModel::practiceCorrect(3, Value::array({"f"})), "X");
    EXPECT_EQ(AnswerModel::practiceCorrect(2, multi), "A、C");
}

TEST(AnswerModelTest, PracticeAnswerLineWritesFalseAsX) {
    EXPECT_EQ(AnswerModel::practiceAnswer(3, "t"), "√");
    EXPECT_EQ(AnswerModel::practiceAnswer(4, "f"), "X");
    EXPECT_EQ(AnswerModel::practiceAnswer(3, "?"), "不会");
    EXPECT_EQ(AnswerModel::practiceAnswer(1, "?"), "不会");
    EXPECT_EQ(AnswerModel::practiceAnswer(2, "A、C"), "A、C");
}

// Chinese text stays raw rather than escaped, and an empty list gives "[]".
TEST(AnswerModelTest, SuitAnswersIsCompactJsonWithTextLeftUnescaped) {
    Value records = Value::array();
    records.append(AnswerModel::record(1, "A、C"));
    records.append(AnswerModel::record(2, "?"));
    records.append(AnswerModel::record("第3题", "对"));
    EXPECT_EQ(AnswerModel::suitAnswers(records),
              R"([{"no":"1","answer":"A,C"},{"no":"2","answer":"?"},{"no":"第3题","answer":"对"}])");
    EXPECT_EQ(AnswerModel::suitAnswers(Value::array()), "[]");
}

}  // namespace
