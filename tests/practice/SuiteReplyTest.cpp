/*
 * Checks that SuiteReply reads "suitdata" into groups, infos and questions in the order pages show
 * them, and that it works out the resume position and the last question number. On missing or
 * wrongly typed data it should return empty results without failing. kSuite is the shared sample;
 * a test that needs a variant parses it again and changes its own copy. The concept checks at
 * compile time which kinds of reply expression may call groups().
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/foundation/Value.h"
#include "practice/SuiteReply.h"
#include "platform/UsingPlatform.h"

namespace {

// Group 0: a plain info whose server list holds two questions, then a shared material with two.
// Group 1: one plain info. Group 2 of a test suite may have no infos at all.
const char* kSuite = R"({"suitdata": {
    "id": 88, "title": "第一章", "last_group": "1", "last_infos": 0, "last_question": 0,
    "groups": [
      {"title": "一", "infos": [
        {"info_status": false, "questions": [{"qid": 1, "no": 1, "no_g": 1}, {"qid": 99, "no": 99}]},
        {"info_status": true, "info": {"title": "材料"},
         "questions": [{"qid": 2, "no": 2, "no_g": 2}, {"qid": 3, "no": 3, "no_g": 3}]}]},
      {"title": "二", "infos": [{"info_status": 0, "questions": [{"qid": 4, "no": "4", "no_g": 1}]}]},
      {"title": "三"}
    ]}})";

// The reply's own values are handed out only by a reply that outlives the call.
template <typename Reply>
concept HandsOutGroups = requires(Reply&& reply) {
    // Holds when groups() can be called on an expression of the given type and value category.
    std::forward<Reply>(reply).groups();
};
// A const lvalue may call groups(), but a prvalue SuiteReply may not, so taking groups from a
// temporary reply does not compile.
static_assert(HandsOutGroups<const SuiteReply&>);
static_assert(!HandsOutGroups<SuiteReply>);

// Turns a question list into its integer qids in order, so that a whole list can be compared with
// one vector.
std::vector<long long> qids(const Value& questions) {
    std::vector<long long> result;
    for (const Value& q : questions.items()) result.push_back(q["qid"].intValue());
    return result;
}

TEST(SuiteReplyTest, ReadsGroupsInfosAndQuestionsInPageOrder) {
    SuiteReply suite(Value::fromJson(kSuite));
    ASSERT_FALSE(suite.isEmpty());
    EXPECT_EQ(suite.suitId().intValue(), 88);
    EXPECT_EQ(suite.title().text(), "第一章");
    EXPECT_EQ(suite.groupCount(), 3u);
    // Group 0 has two infos and group 2 has none; group 7 does not exist and still gives an empty
    // list rather than failing.
    EXPECT_EQ(suite.infos(0).count(), 2u);
    EXPECT_EQ(suite.infos(2).count(), 0u);
    EXPECT_EQ(suite.infos(7).count(), 0u);
    // A plain info shows its first question only, even when the server sent more.
    EXPECT_EQ(qids(suite.questions(0, 0)), (std::vector<long long>{1}));
    EXPECT_EQ(qids(suite.questions(0, 1)), (std::vector<long long>{2, 3}));
    // Group 0 joins the plain info's shown question 1 with the material's 2 and 3, and qid 99 is
    // left out.
    EXPECT_EQ(qids(suite.questionsOfGroup(0)), (std::vector<long long>{1, 2, 3}));
    // 4 counts 1 from the plain info in group 0, 2 from its material and 1 from group 1.
    EXPECT_EQ(suite.questionCount(), 4u);
    // The question dictionaries are the suite's own.
    EXPECT_TRUE(suite.questions(0, 1)[0].sameObject(suite.groups()[0]["infos"][1]["questions"][0]));
}

TEST(SuiteReplyTest, LastQuestionNoIsTakenFromTheLastGroup) {
    Value data = Value::fromJson(kSuite);
    // The last group without questions has no last question.
    EXPECT_TRUE(SuiteReply(data).lastQuestionNo().isMissing());
    // With group 2 gone, group 1 is last, and its only question's "no" "4", given as text, reads
    // as 4.
    data["suitdata"]["groups"].removeAt(2);
    EXPECT_EQ(SuiteReply(data).lastQuestionNo().intValue(), 4);
}

TEST(SuiteReplyTest, FromReplyReadsTheReplyData) {
    // fromReply reads the reply's "data", and the suite then holds that very object, as the
    // sameObject check shows.
    Value reply = Value::dictionary({{"status", true}, {"data", Value::fromJson(kSuite)}});
    SuiteReply suite = SuiteReply::fromReply(reply);
    EXPECT_FALSE(suite.isEmpty());
    EXPECT_TRUE(suite.data().sameObject(reply["data"]));
}

TEST(SuiteReplyTest, ResumePositionIsCheckedAgainstTheSuite) {
    // Each case writes last_group, last_infos and last_question and gives the position expected,
    // or nullopt when the suite has no such place.
    struct Case {
        Value group, info, question;
        std::optional<SuiteReply::Position> expected;
    };
    // The text "1" is accepted like a number, and when all three values are missing the position
    // falls back to {0, 0, 0}.
    const Case cases[] = {
        {"1", 0, 0, SuiteReply::Position{1, 0, 0}},
        {0, 1, 1, SuiteReply::Position{0, 1, 1}},
        {Value(), Value(), Value(), SuiteReply::Position{0, 0, 0}},
        {3, 0, 0, std::nullopt},  // no such group
        {2, 0, 0, std::nullopt},  // a group without infos
        {0, 2, 0, std::nullopt},  // no such info
        {0, 0, 1, std::nullopt},  // a plain info shows one question only
        {0, 1, 2, std::nullopt},  // past the material's questions
        {-1, 0, 0, std::nullopt},
        {0, 0, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        Value data = Value::fromJson(kSuite);
        // Each case parses its own copy of kSuite, so no case sees another case's values.
        data["suitdata"].set("last_group", c.group);
        data["suitdata"].set("last_infos", c.info);
        data["suitdata"].set("last_question", c.question);
        SuiteReply suite(data);
        EXPECT_EQ(suite.resumePosition(), c.expected)
            << c.group.text() << "/" << c.info.text() << "/" << c.question.text();
        // Any accepted position must also be one that questionAt can read as a question
        // dictionary.
        if (c.expected) {
            EXPECT_TRUE(suite.questionAt(*c.expected).isDictionary());
        }
    }
}

TEST(SuiteReplyTest, MissingOrWrongTypeSuitesAreEmptyAndNeverFail) {
    // Every reply here is read as an empty suite. This includes replies where a single wrong
    // element sits beside an otherwise valid question, and one whose only info is a material with
    // an empty list.
    const char* replies[] = {
        "null",
        R"("text")",
        R"({})",
        R"({"suitdata": {}})",
        R"({"suitdata": []})",
        R"({"suitdata": "x"})",
        R"({"suitdata": {"id": 1}})",
        R"({"suitdata": {"groups": "x"}})",
        R"({"suitdata": {"groups": []}})",
        R"({"suitdata": {"groups": [{"infos": []}]}})",
        R"({"suitdata": {"groups": ["x"]}})",
        R"({"suitdata": {"groups": [{"infos": {"a": 1}}]}})",
        R"({"suitdata": {"groups": [{"infos": [5]}]}})",
        R"({"suitdata": {"groups": [{"infos": [{"info_status": true, "questions": "x"}]}]}})",
        R"({"suitdata": {"groups": [{"infos": [{"info_status": true, "questions": [{"qid": 1}, 7]}]}]}})",
        R"({"suitdata": {"groups": [{"infos": [{"info_status": false, "questions": []}]}]}})",
        R"({"suitdata": {"groups": [{"infos": [{"info_status": false}, {"questions": [{"qid": 1}]}]}]}})",
        R"({"suitdata": {"groups": [{"infos": [{"info_status": true, "questions": []}]}]}})",
    };
    for (const char* json : replies) {
        SuiteReply suite(Value::fromJson(json));
        EXPECT_TRUE(suite.isEmpty()) << json;
        EXPECT_EQ(suite.questionCount(), 0u) << json;
        EXPECT_EQ(suite.questionsOfGroup(0).count(), 0u) << json;
        EXPECT_EQ(suite.questions(0, 0).count(), 0u) << json;
        EXPECT_TRUE(suite.lastQuestionNo().isMissing()) << json;
        EXPECT_FALSE(suite.resumePosition()) << json;
    }
    // A default-constructed suite and a reply without "data" are empty too.
    EXPECT_TRUE(SuiteReply().isEmpty());
    EXPECT_TRUE(SuiteReply::fromReply(Value::fromJson(R"({"status": true})")).isEmpty());
}

}  // namespace
