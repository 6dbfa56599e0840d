#include <gtest/gtest.h>

#include "platform/foundation/Value.h"
#include "practice/AnswerMarking.h"
#include "platform/UsingPlatform.h"

namespace {

Value keys(std::initializer_list<Value> k) { return Value::array(k); }

struct MarkCase {
    const char* name;
    long long type;
    Value correct;
    Value answer;
    bool right;
};

TEST(AnswerMarkingTest, MarkingTable) {
    const MarkCase cases[] = {
        {"single right", 1, keys({"A"}), "A", true},
        {"single wrong", 1, keys({"A"}), "B", false},
        {"single don't know", 1, keys({"A"}), "?", false},
        {"single unanswered", 1, keys({"A"}), "", false},
        {"single no answer at all", 1, keys({"A"}), Value(), false},
        {"single correct not a list", 1, Value("A"), "A", false},
        {"single correct empty", 1, keys({}), "A", false},
        {"true/false right", 3, keys({"t"}), "t", true},
        {"true/false wrong", 3, keys({"t"}), "f", false},
        {"true/false don't know", 3, keys({"f"}), "?", false},
        {"type 4 right", 4, keys({"f"}), "f", true},
        {"multiple right, record form", 2, keys({"A", "C"}), "A,C", true},
        {"multiple right, live form", 2, keys({"A", "C"}), "A、C", true},
        {"multiple missing a key", 2, keys({"A", "C"}), "A", false},
        {"multiple with an extra key", 2, keys({"A", "C"}), "A,B,C", false},
        {"multiple don't know", 2, keys({"A", "C"}), "?", false},
        {"multiple unanswered", 2, keys({"A", "C"}), "", false},
        {"multiple correct not a list", 2, Value("A,C"), "A,C", false},
        {"multiple same key twice", 2, keys({"A", "C"}), "A,A,C", false},
    };
    for (const MarkCase& c : cases) EXPECT_EQ(AnswerMarking::isRight(c.type, c.correct, c.answer), c.right) << c.name;
}

// A multiple-choice `correct` that does not list its keys in ascending order: the user picks exactly the
// right options (the practice screen keeps them sorted), and that is right, live and resumed alike.
TEST(AnswerMarkingTest, MultipleChoiceWithCorrectOutOfOrderCanBeAnsweredRight) {
    Value correct = keys({"C", "A"});
    EXPECT_TRUE(AnswerMarking::isRight(2, correct, "A、C"));  // live
    EXPECT_TRUE(AnswerMarking::isRight(2, correct, "A,C"));   // resumed and in reports
    EXPECT_FALSE(AnswerMarking::isRight(2, correct, "A,B"));
}

// A single-choice question whose `correct` has two entries: the tapped key that equals the first entry is
// right while practising and stays right when the suite is resumed; a record holding both keys is not a
// single-choice answer and is wrong everywhere.
TEST(AnswerMarkingTest, SingleChoiceWithTwoCorrectEntriesMarksAlikeLiveAndResumed) {
    Value correct = keys({"A", "B"});
    EXPECT_TRUE(AnswerMarking::isRight(1, correct, "A"));
    EXPECT_FALSE(AnswerMarking::isRight(1, correct, "B"));
    EXPECT_FALSE(AnswerMarking::isRight(1, correct, "A,B"));
    EXPECT_FALSE(AnswerMarking::isRight(3, keys({"t", "f"}), "t,f"));
}

TEST(AnswerMarkingTest, ReadsTypeAndCorrectFromTheQuestion) {
    Value question = Value::fromJson(R"({"type": "2", "correct": ["B", "D"]})");
    EXPECT_TRUE(AnswerMarking::isRight(question, "B,D"));
    EXPECT_FALSE(AnswerMarking::isRight(question, "B"));
    EXPECT_FALSE(AnswerMarking::isRight(Value("not a question"), "B"));
}

TEST(AnswerMarkingTest, RightKeyIsForSingleAnswerQuestionsOnly) {
    EXPECT_EQ(AnswerMarking::rightKey(1, keys({"B", "C"})), "B");
    EXPECT_EQ(AnswerMarking::rightKey(3, keys({"t"})), "t");
    EXPECT_EQ(AnswerMarking::rightKey(2, keys({"B", "C"})), "");
    EXPECT_EQ(AnswerMarking::rightKey(1, Value("B")), "");
    EXPECT_EQ(AnswerMarking::rightKey(1, keys({})), "");
}

}  // namespace
