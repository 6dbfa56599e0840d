// The sample service's catalogue functions over loopback HTTP: a question-suite project's papers, figures
// and wrong-question pools (zero for a new client, then from its answers, and the pools' practice), and
// the practice catalogue's assessment and wrong-question tree.

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <utility>

#include "tests/app/SampleApiCalls.h"
#include "practice/SuiteReply.h"
#include "tools/sample-service/SampleAccountStore.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"
#include "platform/UsingPlatform.h"

namespace {

// The in-memory store starts each test from the seeded catalogue alone. store_ is declared before
// server_, so it is built before the constructor hands it to server_. Port 0 lets the server take
// any free port; rootPath gives the base for calls.
class SampleCatalogueTest : public ::testing::Test {
protected:
    // The server starts in the constructor, so every test body runs against a listening server.
    SampleCatalogueTest() : server_(store_) { server_.start(0); }

    // One API call of a client; missing when no decodable 200 reply came.
    Value call(const std::string& function, httplib::Params form, const std::string& client = "C1") {
        return callSample(server_.rootPath(), function, std::move(form), client);
    }
    // Expects status true and returns the reply's data. The client defaults to C1.
    Value data(const std::string& function, const httplib::Params& form, const std::string& client = "C1") {
        return sampleData(server_.rootPath(), function, form, client);
    }
    // Reads one project by pid for a client; figures are per account, so the client matters.
    Value project(const std::string& id, const std::string& client = "C1") {
        return data("get_adv_project_info", {{"pid", id}}, client);
    }
    // Every question of a paper's suite, in order.
    std::vector<Value> paper(const std::string& id) {
        // qtlx takes the paper ids as a bracketed list, such as "[301]". Questions are flattened
        // group by group in reply order.
        const SuiteReply suite(data("create_exercise_suit", {{"exercises_type", "qtlx"}, {"exercises_option", id}}));
        std::vector<Value> questions;
        for (std::size_t g = 0; g < suite.groupCount(); ++g)
            for (const Value group = suite.questionsOfGroup(g); const Value& q : group.items()) questions.push_back(q);
        // Kept as a side effect: answer submits to the suite last stored here, so a paper must be
        // made before answering it.
        suiteId_ = suite.data()["suitdata"]["id"].text();
        return questions;
    }
    // Answers a question of the suite last made, right or with an option that is not right.
    void answer(const Value& question, bool right) {
        std::string keys;
        for (const Value correct = question["correct"]; const Value& key : correct.items())
            keys += (keys.empty() ? "" : ",") + key.text();
        // The correct keys are copied before keys is overwritten by a wrong choice.
        const std::string correct = keys;
        if (!right)
            for (const Value options = question["opt"]; const Value& option : options.items())
                if (correct.find(option["k"].text()) == std::string::npos) keys = option["k"].text();
        data("submit_exercise_answer",
             {{"suit_id", suiteId_}, {"question_no", question["no"].text()}, {"answer", keys}});
    }

    SampleStore store_{":memory:"};
    SampleServer server_;
    std::string suiteId_;
};

// A fresh client sees zero answered. wro_r is a blank string while nothing is wrong, not 0.
TEST_F(SampleCatalogueTest, ANewClientStartsAtZeroInEachProject) {
    const Value sprint = project("1");
    EXPECT_EQ(sprint["expiry"], Value("2027-06-30"));
    EXPECT_EQ(sprint["exe_num"], Value(0));
    ASSERT_EQ(sprint["suit_list"].count(), 2u);
    EXPECT_EQ(sprint["suit_list"][0].toJson(), R"({"id":301,"title":"2027 冲刺卷（一）","exe_r":0,"wro_r":""})")
        << "nothing answered wrong: blank";
    const Value wrong = sprint["wrong_list"];
    EXPECT_EQ((std::vector<long long>{wrong["wro_t"].intValue(), wrong["wro_k"].intValue(), wrong["wro_c"].intValue()}),
              (std::vector<long long>{0, 0, 0}));
    // With no wrong questions the share is 0, not a division by zero.
    EXPECT_EQ(wrong["wro_tr"], Value(0)) << "no division by zero";
    EXPECT_EQ(wrong["wrongs"].count(), 0u);

    // The economic-law project has its paper; the past-papers project of the same subject none yet.
    EXPECT_EQ(project("3")["suit_list"][0]["title"], Value("经济法基础 真题精选"));
    const Value past = project("2");
    EXPECT_EQ(past["suit_list"].count(), 0u);
    EXPECT_EQ(past["expiry"], Value(""));
    EXPECT_EQ(past["wrong_list"]["wrongs"].count(), 0u);

    // An unknown pid, an empty pid and a pid that is more than a bare id all get the same
    // project-not-found refusal.
    for (const char* id : {"9", "", "1 OR 1=1"}) {
        const Value refused = call("get_adv_project_info", {{"pid", id}});
        EXPECT_EQ(refused["status"], Value(false)) << id;
        EXPECT_EQ(refused["error"]["error_msg"], Value("项目不存在")) << id;
    }
    // An empty client code is refused before the project is looked up.
    EXPECT_EQ(call("get_adv_project_info", {{"pid", "1"}}, "")["error"]["error_msg"], Value("缺少设备标识"));
}

TEST_F(SampleCatalogueTest, AnswersMakeTheFiguresAndThePoolsPractiseTheirWrongQuestions) {
    const std::vector<Value> questions = paper("[301]");
    ASSERT_GE(questions.size(), 4u);
    // Two wrong, one right, then the first wrong one answered right in a drill: about to be eliminated.
    answer(questions[0], false);
    answer(questions[1], false);
    answer(questions[2], true);

    // Three answers counted, two wrong and one right.
    Value info = project("1");
    EXPECT_EQ(info["exe_num"], Value(3));
    const long long total = static_cast<long long>(questions.size());
    // exe_r is an integer percentage: 3 answered of 4 questions gives 300 / 4 = 75.
    EXPECT_EQ(info["suit_list"][0]["exe_r"], Value(300 / total));
    // Two wrong answers but none consolidated yet, so wro_r is 0 rather than blank.
    EXPECT_EQ(info["suit_list"][0]["wro_r"], Value(0));
    EXPECT_EQ(info["suit_list"][1]["exe_r"], Value(0));
    EXPECT_EQ(info["wrong_list"]["wro_t"], Value(2));
    // Each state's rate is its share of all wrong questions: 2 of 2 gives 100.
    EXPECT_EQ(info["wrong_list"]["wro_tr"], Value(100));
    const Value pools = info["wrong_list"]["wrongs"];
    long long pooled = 0;
    // Each wrong question sits in exactly one pool, so the pools' totals sum to 2.
    for (const Value& pool : pools.items()) pooled += pool["total"].intValue();
    EXPECT_EQ(pooled, 2);

    // A pool practises the project's wrong questions of its chapter; a state those of that state.
    const Value pool = pools[0];
    // ctgg_ap with apid and a pool id drills that pool's wrong questions, one per question in its
    // total.
    const SuiteReply drill(
        data("create_exercise_suit",
             {{"exercises_type", "ctgg_ap"}, {"apid", "1"}, {"exercises_option", "[" + pool["id"].text() + "]"}}));
    EXPECT_EQ(drill.questionCount(), static_cast<std::size_t>(pool["total"].intValue()));
    // State type 2 holds both wrong questions here.
    const SuiteReply byState(
        data("create_exercise_suit", {{"exercises_type", "ctgg_ap"}, {"apid", "1"}, {"type", "2"}}));
    ASSERT_EQ(byState.questionCount(), 2u);
    // suiteId_ is set by hand because this suite was not made through paper.
    suiteId_ = byState.data()["suitdata"]["id"].text();
    // One right answer in the state drill moves one question from wro_t to wro_k, giving 1 and 1.
    // wro_kr is then 1 of 2 = 50, and the first paper's wro_r becomes 50.
    answer(byState.questionsOfGroup(0)[0], true);

    info = project("1");
    EXPECT_EQ(info["wrong_list"]["wro_t"], Value(1));
    EXPECT_EQ(info["wrong_list"]["wro_k"], Value(1));
    EXPECT_EQ(info["wrong_list"]["wro_kr"], Value(50));
    EXPECT_EQ(info["suit_list"][0]["wro_r"], Value(50));
    EXPECT_EQ(
        data("create_exercise_suit", {{"exercises_type", "ctgg_ap"}, {"apid", "1"}, {"type", "0"}})["suitdata"].count(),
        0u)
        << "nothing eliminated yet";
    // C2 is a separate account, so its count stays at zero.
    EXPECT_EQ(project("1", "C2")["exe_num"], Value(0)) << "figures are per account";
}

TEST_F(SampleCatalogueTest, FiguresBelongToTheAccountOnEveryDeviceSignedInToIt) {
    // Both devices sign in to the demo account, so they share one account's figures.
    for (const char* device : {"D1", "D2"})
        ASSERT_EQ(call("bind_user",
                       {{"mobile", SampleAccountStore::kDemoMobile}, {"password", SampleAccountStore::kDemoPassword}},
                       device)["status"],
                  Value(true));
    // Whole replies are compared as JSON, so every figure must match.
    EXPECT_EQ(project("1", "D1").toJson(), project("1", "D2").toJson());

    const SuiteReply suite(
        data("create_exercise_suit", {{"exercises_type", "qtlx"}, {"exercises_option", "[301]"}}, "D1"));
    suiteId_ = suite.data()["suitdata"]["id"].text();
    const Value question = suite.questionsOfGroup(0)[0];
    std::string wrong;
    // Here the wrong option is any key not found in the JSON text of the correct keys; the last
    // such option is used.
    for (const Value options = question["opt"]; const Value& option : options.items())
        if (question["correct"].toJson().find(option["k"].text()) == std::string::npos) wrong = option["k"].text();
    data("submit_exercise_answer", {{"suit_id", suiteId_}, {"question_no", question["no"].text()}, {"answer", wrong}},
         "D1");

    // An answer on one device counts on the other.
    EXPECT_EQ(project("1", "D1").toJson(), project("1", "D2").toJson());
    // D3 is not signed in, so it has an account of its own with different figures.
    EXPECT_NE(project("1", "D1").toJson(), project("1", "D3").toJson()) << "a device not signed in";
    // The practice catalogue's structure is also per account.
    EXPECT_EQ(data("get_exercise_structure", {}, "D1").toJson(), data("get_exercise_structure", {}, "D2").toJson());
}

TEST_F(SampleCatalogueTest, TheStructureOffersAssessmentAndTheTreeOfWrongPoints) {
    // A new client has nothing to consolidate.
    const Value fresh = data("get_exercise_structure", {});
    // A fresh client is offered assessment with a non-blank description.
    EXPECT_EQ(fresh["pglx"]["btn_text_enable"], Value("开始评估"));
    EXPECT_FALSE(fresh["pglx"]["desc"].isBlank());
    const Value none = fresh["ctgg"];
    EXPECT_EQ(none["has_ct"], Value(false));
    EXPECT_EQ(none["points"].count(), 0u);
    EXPECT_FALSE(none["no_ct_desc"].isBlank());

    // A wrong answer in 会计基本假设: its chapter, 会计概述, with that point below it, and no other.
    const SuiteReply special(
        data("create_exercise_suit", {{"exercises_type", "zxlx"}, {"exercises_option", "[1002]"}}));
    suiteId_ = special.data()["suitdata"]["id"].text();
    answer(special.questionsOfGroup(0)[0], false);
    const Value ctgg = data("get_exercise_structure", {})["ctgg"];
    EXPECT_EQ(ctgg["has_ct"], Value(true));
    // Once a wrong question exists, the no-wrong-question text changes.
    EXPECT_NE(ctgg["no_ct_desc"], none["no_ct_desc"]);
    ASSERT_EQ(ctgg["points"].count(), 1u) << ctgg.toJson();
    EXPECT_EQ(ctgg["points"][0]["name"], Value("会计概述"));
    // Nothing in the chapter is consolidated, so wro_r is 0.
    EXPECT_EQ(ctgg["points"][0]["wro_r"], Value(0));
    ASSERT_EQ(ctgg["points"][0]["points"].count(), 1u);
    EXPECT_EQ(ctgg["points"][0]["points"][0]["name"], Value("会计基本假设"));
    // A leaf point carries no points key at all, not an empty list.
    EXPECT_FALSE(ctgg["points"][0]["points"][0].contains("points")) << "a point without wrong points below";
}

}  // namespace
