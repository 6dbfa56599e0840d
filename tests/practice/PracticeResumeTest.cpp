/*
 * Rebuilds a practice position from a suite reply with PracticeResume::build and checks the
 * ResumeState against a table. Each case writes answers onto the fixture suite by question `no`
 * and stores a position as last_group, last_infos and last_question. It then expects either the
 * rebuilt state or no state when the position lies outside the suite. Answers of every group up to
 * the stored one count towards the totals, while only the stored group's answers make up the live
 * state.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "practice/PracticeResume.h"
#include "tests/practice/PracticeSuiteFixture.h"

namespace {

using practice_fixture::questionNo;
using practice_fixture::suiteData;

// question is the shown question's index within the stored group. answers maps question indices in
// that group to the shown text, with a comma shown as "、". confirmed holds the indices that the
// state marks as confirmed.
struct Expected {
    std::size_t question;
    const char* totalAnswers;
    const char* currentAnswers;
    const char* allRight;
    const char* currentRight;
    std::map<std::size_t, std::string> answers;
    std::set<std::size_t> confirmed;
};

// An empty expected means build must return no state.
struct ResumeCase {
    const char* name;
    std::vector<std::pair<long long, Value>> answers;  // by `no`
    Value lastGroup, lastInfos, lastQuestion;
    std::optional<Expected> expected;
};

TEST(PracticeResumeTest, RebuildTable) {
    // With the fixture's six questions in group 0, nos 1, 3 and 4 fall in group 0 and 7 and 8 in
    // group 1; nos 1, 3 and 8 are the right ones.
    const std::vector<std::pair<long long, Value>> earlier = {{1, "B"}, {3, "A,C"}, {4, "f"}, {7, "?"}, {8, "A,B"}};
    const ResumeCase cases[] = {
        {"groups 0 and 1 count; only group 1 becomes the live state", earlier, 1, 1, 1,
         Expected{2,
                  R"([{"no":"1","answer":"B"},{"no":"3","answer":"A,C"},{"no":"4","answer":"f"},)"
                  R"({"no":"7","answer":"?"},{"no":"8","answer":"A,B"}])",
                  R"([{"no":"7","answer":"?"},{"no":"8","answer":"A,B"}])",
                  "[1,3,8]",
                  "[8]",
                  {{0, "?"}, {1, "A、B"}},
                  {1}}},
        {"later groups are not looked at", earlier, 0, 2, 1,
         Expected{4,
                  R"([{"no":"1","answer":"B"},{"no":"3","answer":"A,C"},{"no":"4","answer":"f"}])",
                  R"([{"no":"1","answer":"B"},{"no":"3","answer":"A,C"},{"no":"4","answer":"f"}])",
                  "[1,3]",
                  "[1,3]",
                  {{0, "B"}, {2, "A、C"}, {3, "f"}},
                  {2}}},
        {"position given as text; a multiple choice answered in another order is right",
         {{3, "C,A"}, {6, "B"}},
         "0",
         "3",
         "0",
         Expected{5,
                  R"([{"no":"3","answer":"C,A"},{"no":"6","answer":"B"}])",
                  R"([{"no":"3","answer":"C,A"},{"no":"6","answer":"B"}])",
                  "[3]",
                  "[3]",
                  {{2, "C、A"}, {5, "B"}},
                  {2, 5}}},
        {"blank and null answers are unanswered",
         {{1, "  "}, {2, Value::null()}, {4, "?"}},
         0,
         0,
         0,
         Expected{0, R"([{"no":"4","answer":"?"}])", R"([{"no":"4","answer":"?"}])", "[]", "[]", {{3, "?"}}, {}}},
        {"no position at all opens the first question",
         {},
         Value(),
         Value(),
         Value(),
         Expected{0, "[]", "[]", "[]", "[]", {}, {}}},
        {"a position past the material's questions", earlier, 1, 1, 2, std::nullopt},
        {"a group the suite does not have", earlier, 2, 0, 0, std::nullopt},
    };
    for (const ResumeCase& c : cases) {
        // The trace names the failing case, since all cases run in one test.
        SCOPED_TRACE(c.name);
        Value data = suiteData();
        // Answers are set after the fixture is copied fresh, so no case sees another case's
        // answers.
        for (const auto& [no, answer] : c.answers) questionNo(data, no).set("answer", answer);
        data["suitdata"].set("last_group", c.lastGroup);
        data["suitdata"].set("last_infos", c.lastInfos);
        data["suitdata"].set("last_question", c.lastQuestion);
        const std::optional<ResumeState> state = PracticeResume::build(SuiteReply(data));
        ASSERT_EQ(state.has_value(), c.expected.has_value());
        if (!state) continue;
        const Expected& e = *c.expected;
        // The group is compared through intValue, so a position stored as text such as "0" must
        // give the same group as the number 0.
        EXPECT_EQ(state->position.group, static_cast<std::size_t>(c.lastGroup.intValue()));
        EXPECT_EQ(state->question, e.question);
        EXPECT_EQ(state->totalAnswers.toJson(), e.totalAnswers);
        EXPECT_EQ(state->currentAnswers.toJson(), e.currentAnswers);
        EXPECT_EQ(state->allRight.toJson(), e.allRight);
        EXPECT_EQ(state->currentRight.toJson(), e.currentRight);
        // Blank and null answers leave no entry, while "?" is kept as an answer, although it is
        // never right.
        EXPECT_EQ(state->answers, e.answers);
        EXPECT_EQ(state->confirmed, e.confirmed);
    }
}

TEST(PracticeResumeTest, AnEmptySuiteIsNotResumed) {
    // A suite without groups gives no state.
    EXPECT_FALSE(PracticeResume::build(SuiteReply(Value::fromJson(R"({"suitdata": {}})"))));
}

}  // namespace
