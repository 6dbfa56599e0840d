/*
 * Tests three record types read from JSON. SuggestActionModel turns a suggestion's action_option
 * into either the parameters for starting a new suite or the id of a suite to resume.
 * ConclusionModel takes point ids out of links, reads the suggestions and screens the author's
 * page. ReportModel shows its numbers as text. Each test builds its model straight from
 * Value::fromJson and checks only what the readers return.
 */
#include <gtest/gtest.h>

#include "review/ConclusionModel.h"
#include "review/ReportModel.h"
#include "review/SuggestActionModel.h"
#include "platform/UsingPlatform.h"

namespace {

// Pastes the fragment unquoted as the action_option of a fixed suggestion, so it must be valid
// JSON by itself: a string case carries its own quotes, as R"("new")" does.
SuggestActionModel suggestion(const char* actionOption) {
    return SuggestActionModel(
        Value::fromJson(std::string(R"({"title": "再练一组", "action": {"action_option": )") + actionOption + "}}"));
}

// "new" sends the option as compact JSON: a list, or an object with its keys in order, UTF-8 unescaped.
TEST(SuggestActionModelTest, ANewSuiteSendsItsTypeAndTheOptionAsCompactJson) {
    struct Case {
        const char* option;
        const char* expected;
    };
    // The second case shows spaces inside the list dropped. The third shows object keys kept in
    // their written order ("z" before "a") and the non-ASCII string left as raw UTF-8.
    for (const Case& c : {Case{R"({"method": "new", "type": "ctgg", "option": [1002]})", "[1002]"},
                          Case{R"({"method": "new", "type": "zxlx", "option": [ 1002 , "a b" ]})", R"([1002,"a b"])"},
                          Case{R"({"method": "new", "type": "zxlx", "option": {"z": 1, "a": ["存货", 2]}})",
                               R"({"z":1,"a":["存货",2]})"}}) {
        const auto params = suggestion(c.option).startParams();
        ASSERT_TRUE(params) << c.option;
        EXPECT_EQ((*params)["exercises_option"].text(), c.expected);
        // A new suite names nothing to resume, so the other reader stays empty.
        EXPECT_FALSE(suggestion(c.option).resumeSuitId());
    }
    EXPECT_EQ((*suggestion(R"({"method": "new", "type": "ctgg", "option": [1]})").startParams())["exercises_type"],
              Value("ctgg"));
}

// Anything but exactly "new" resumes the suite named first in the option.
TEST(SuggestActionModelTest, EveryOtherMethodResumesTheFirstSuiteOfTheOption) {
    // The cases are "continue" with two ids (the first wins), "New" differing only in case, no
    // method, and a numeric method. A string id "88" reads the same as the number 88.
    for (const char* option : {R"({"method": "continue", "option": [88, 99]})", R"({"method": "New", "option": [88]})",
                               R"({"option": ["88"]})", R"({"method": 1, "option": [88]})"}) {
        EXPECT_EQ(suggestion(option).resumeSuitId(), "88") << option;
        EXPECT_FALSE(suggestion(option).startParams()) << option;
    }
}

// A suggestion of another shape cannot be followed: neither reader gives anything.
TEST(SuggestActionModelTest, ShapesThatCannotBeFollowed) {
    // The cases are "new" with a numeric or missing option; a resume whose option is an empty
    // list, an object, a nested list or an empty-string id; and an action_option that is a bare
    // string or null.
    for (const char* option :
         {R"({"method": "new", "type": "zxlx", "option": 1002})", R"({"method": "new", "type": "zxlx"})",
          R"({"method": "resume", "option": []})", R"({"method": "resume", "option": {"id": 3}})",
          R"({"method": "resume", "option": [[3]]})", R"({"method": "resume", "option": [""]})", R"("new")", "null"}) {
        EXPECT_FALSE(suggestion(option).startParams()) << option;
        EXPECT_FALSE(suggestion(option).resumeSuitId()) << option;
    }
    // An empty Value has no action at all.
    EXPECT_FALSE(SuggestActionModel(Value()).resumeSuitId());
}

TEST(ConclusionModelTest, ALinksPointIdIsItsLastPieceWithEveryHttpSchemeTakenOut) {
    struct Case {
        const char* url;
        const char* id;
    };
    for (const Case& c : {Case{"http://127.0.0.1:8080/point/1002", "1002"}, Case{"http://host/point/", ""},
                          Case{"1002", "1002"}, Case{"http://1002", "1002"}, Case{"point/7/http://12", "12"},
                          Case{"https://host/point/5", "5"}, Case{"", ""}}) {
        EXPECT_EQ(ConclusionModel::pointIdOfLink(c.url), c.id) << c.url;
    }
}

TEST(ConclusionModelTest, SuggestionsAndTheAuthorsPage) {
    const ConclusionModel conclusion(Value::fromJson(R"json({"content": "<p>好</p>", "by": {"n": "题库君",
        "url": "javascript:alert(1)"}, "suggests": [{"title": "一"}, {"title": "二"}]})json"));
    EXPECT_EQ(conclusion.suggestCount(), 2u);
    EXPECT_EQ(conclusion.suggestion(1)->title(), "二");
    // Index 2 is past the two suggestions, so the result is empty.
    EXPECT_FALSE(conclusion.suggestion(2));
    EXPECT_FALSE(conclusion.authorURL()) << "only http and https open";
    EXPECT_EQ(ConclusionModel(Value::fromJson(R"({"by": {"url": "https://example.org/a"}})")).authorURL(),
              "https://example.org/a");
    EXPECT_EQ(ConclusionModel(Value()).suggestCount(), 0u);
    // A suggests object rather than a list counts as no suggestions.
    EXPECT_EQ(ConclusionModel(Value::fromJson(R"({"suggests": {"0": 1}})")).suggestCount(), 0u);
}

TEST(ReportModelTest, NumbersShowAsTheirTextAndMissingOnesAsNull) {
    // scoret comes as a string and the others as numbers, yet all three read back as the same
    // text.
    const ReportModel report(Value::fromJson(R"({"score_total": 100, "scoret": "86.5", "used_time": 12})"));
    EXPECT_EQ(report.score_total(), "100");
    EXPECT_EQ(report.scoret(), "86.5");
    EXPECT_EQ(report.used_time(), "12");
    // An absent field gives the literal text "(null)", not an empty string.
    EXPECT_EQ(report.test_time_limit(), "(null)");
}

}  // namespace
