/*
 * Checks QuestionMarks, which takes a question, the live answer string and an answer state, and
 * gives one badge name per option plus the right and user answer texts. The cases cover single,
 * multiple and true/false questions while open, selecting and answered, a correct field that is
 * not a list, and the test-style flag.
 */
#include "practice/QuestionMarks.h"

#include <gtest/gtest.h>

namespace {

// Every option gets the text "x", so cases differ only in the type, the correct list and the
// option keys.
Value question(long long type, std::initializer_list<Value> correct, std::initializer_list<const char*> keys) {
    Value opt = Value::array();
    for (const char* key : keys) opt.append(Value::dictionary({{"k", key}, {"c", "x"}}));
    return Value::dictionary({{"type", type}, {"correct", Value::array(correct)}, {"opt", opt}});
}

struct BadgeCase {
    const char* name;
    Value question;
    const char* live;
    QuestionMarks::State state;
    std::vector<std::string> badges;
    const char* right;
    const char* user;
};

using S = QuestionMarks::State;

TEST(QuestionMarksTest, BadgesAndAnswerLine) {
    const Value single = question(1, {"A"}, {"A", "B", "C", "D"});
    const Value multiple = question(2, {"A", "B"}, {"A", "B", "C", "D"});
    const Value trueFalse = question(3, {"f"}, {"t", "f"});
    // In these cases "?" is the don't-know answer, written "不会". A multiple's answer may be joined
    // by "、" or, in record form, by ",", and it matches in any order: "B、A" and "A,B" both badge A
    // and B as "dr_". When correct is a plain string, no right text is expected and choosing A is
    // marked wrong.
    const std::vector<BadgeCase> cases = {
        {"single open", single, "", S::Open, {"n_1", "n_2", "n_3", "n_4"}, "A", ""},
        {"single wrong", single, "B", S::Answered, {"r_1", "w_2", "n_3", "n_4"}, "A", "B"},
        {"single right", single, "A", S::Answered, {"r_1", "n_2", "n_3", "n_4"}, "A", "A"},
        {"single don't know", single, "?", S::Answered, {"r_1", "n_2", "n_3", "n_4"}, "A", "不会"},
        {"true/false wrong", trueFalse, "t", S::Answered, {"wpd_1", "rpd_2"}, "X", "√"},
        {"true/false open", trueFalse, "", S::Open, {"npd_1", "npd_2"}, "X", ""},
        {"multiple selecting", multiple, "A、C", S::Selecting, {"dr_1", "dn_2", "dr_3", "dn_4"}, "A、B", "A、C"},
        {"multiple wrong", multiple, "A、C", S::Answered, {"ddc_1", "dr_2", "dc_3", "dn_4"}, "A、B", "A、C"},
        {"multiple right in any order",
         multiple,
         "B、A",
         S::Answered,
         {"dr_1", "dr_2", "dn_3", "dn_4"},
         "A、B",
         "B、A"},
        {"multiple record form", multiple, "A,B", S::Answered, {"dr_1", "dr_2", "dn_3", "dn_4"}, "A、B", "A、B"},
        {"multiple don't know", multiple, "?", S::Answered, {"dr_1", "dr_2", "dn_3", "dn_4"}, "A、B", "不会"},
        {"correct not a list",
         Value::dictionary({{"type", 1}, {"correct", "A"}, {"opt", question(1, {}, {"A", "B"})["opt"]}}),
         "A",
         S::Answered,
         {"w_1", "n_2"},
         "",
         "A"},
    };
    for (const auto& c : cases) {
        const QuestionMarks marks(c.question, c.live, c.state);
        for (std::size_t i = 0; i < c.badges.size(); ++i) EXPECT_EQ(marks.badge(i), c.badges[i]) << c.name << " " << i;
        EXPECT_EQ(marks.rightAnswerText(), c.right) << c.name;
        // The user's answer text is checked only once answered; open and selecting cases leave it
        // unchecked.
        if (c.state == S::Answered) {
            EXPECT_EQ(marks.userAnswerText(), c.user) << c.name;
        }
    }
}

// With the last argument true, badges follow the chosen keys alone: on a single with A correct,
// choosing B gives "n_1" and "r_2". The multiple marks A and C as chosen although only A is
// correct.
TEST(QuestionMarksTest, TestStyleShowsChosenOnly) {
    const QuestionMarks single(question(1, {"A"}, {"A", "B"}), "B", S::Open, true);
    EXPECT_EQ(single.badge(0), "n_1");
    EXPECT_EQ(single.badge(1), "r_2");
    const QuestionMarks multiple(question(2, {"A"}, {"A", "B", "C"}), "A,C", S::Open, true);
    EXPECT_EQ(multiple.badge(0), "dr_1");
    EXPECT_EQ(multiple.badge(1), "dn_2");
    EXPECT_EQ(multiple.badge(2), "dr_3");
    const QuestionMarks trueFalse(question(3, {"t"}, {"t", "f"}), "f", S::Open, true);
    EXPECT_EQ(trueFalse.badge(1), "rpd_2");
}

}  // namespace
