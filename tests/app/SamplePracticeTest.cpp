// The sample service's practice functions as the app meets them over loopback HTTP: suites drawn from the
// question bank, answers kept per client, resume and hand-in, favourites, and the statistics that follow
// the answers. The app's own practice session drives a suite end to end.

#include <gtest/gtest.h>
#include <httplib.h>

#include <set>
#include <string>
#include <utility>

#include "tests/app/SampleApiCalls.h"
#include "practice/PracticeResume.h"
#include "practice/PracticeSession.h"
#include "tests/support/fixture/LoopbackClient.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"

namespace {

// Each test gets a new in-memory store, so it starts from the seeded bank with no suites, answers
// or favourites; server_ is declared after store_, so it is built after it.
class SamplePracticeTest : public ::testing::Test {
protected:
    SamplePracticeTest() : server_(store_) { server_.start(0); }

    // One API call of a client; missing when no decodable 200 reply came.
    Value call(const std::string& function, httplib::Params form, const std::string& client = "C1") {
        // The client defaults to "C1"; tests pass "C2" to show that answers, suites and favourites
        // are kept for each client.
        return callSample(server_.rootPath(), function, std::move(form), client);
    }
    Value data(const std::string& function, const httplib::Params& form, const std::string& client = "C1") {
        return sampleData(server_.rootPath(), function, form, client);
    }
    Value suite(const httplib::Params& form, const std::string& client = "C1") {
        // The suite itself sits under suitdata in the reply's data.
        return data("create_exercise_suit", form, client)["suitdata"];
    }
    // The refusal text of a call that should fail; RefusalsNameWhatIsWrong compares it with the
    // expected message.
    std::string refusal(const std::string& function, const httplib::Params& form, const std::string& client = "C1") {
        return sampleRefusal(server_.rootPath(), function, form, client);
    }
    // The right answer of a question in record form.
    static std::string rightAnswer(const Value& question) {
        // Joins the correct keys with commas, e.g. ["A","C"] gives "A,C", the answer text
        // submit_exercise_answer takes.
        std::string keys;
        for (const Value correct = question["correct"]; const Value& key : correct.items()) {
            if (!keys.empty()) keys += ',';
            keys += key.text();
        }
        return keys;
    }
    static std::string wrongAnswer(const Value& question) {
        for (const Value options = question["opt"]; const Value& option : options.items())
            if (rightAnswer(question).find(option["k"].text()) == std::string::npos) return option["k"].text();
        return "?";
    }
    static httplib::Params params(const Value& dict) {
        httplib::Params form;
        // Turns a dictionary built by the session (an answer or a hand-in) into form fields, each
        // value as its text.
        for (const auto& [key, value] : dict.entries()) form.emplace(key, value.text());
        return form;
    }

    SampleStore store_{":memory:"};
    SampleServer server_;
};

TEST_F(SamplePracticeTest, ChapterPracticeIsDrawnFromTheBankInGroupsWithASharedMaterial) {
    // exercises_option is a JSON array of point ids.
    const Value s = suite({{"exercises_type", "zxlx"}, {"exercises_option", "[1001]"}});
    EXPECT_EQ(s["title"], Value("会计概述 专项练习"));
    EXPECT_EQ(s["last_group"], Value(0));
    // SuiteReply reads the suite from under suitdata, so the bare suite is wrapped the same way.
    const SuiteReply reply(Value::dictionary({{"suitdata", s}}));
    ASSERT_FALSE(reply.isEmpty());
    ASSERT_EQ(reply.groupCount(), 2u) << "seven infos make a group of five and one of two";
    EXPECT_EQ(reply.infos(0).count(), 5u);
    // Eight questions in seven infos: the material info carries two questions, as checked below.
    EXPECT_EQ(reply.questionCount(), 8u);

    std::set<long long> types;
    long long no = 0;
    bool material = false;
    for (std::size_t g = 0; g < reply.groupCount(); ++g) {
        const Value questions = reply.questionsOfGroup(g);
        for (std::size_t i = 0; i < questions.count(); ++i) {
            const Value q = questions[i];
            // no counts from 1 across the whole suite, while no_g restarts at 1 in each group.
            EXPECT_EQ(q["no"].intValue(), ++no);
            EXPECT_EQ(q["no_g"].intValue(), static_cast<long long>(i + 1));
            types.insert(q["type"].intValue());
            EXPECT_FALSE(q["content"].isBlank());
            EXPECT_GE(q["opt"].count(), 2u);
            EXPECT_GE(q["correct"].count(), 1u);
            EXPECT_FALSE(q["analyze"]["content"].isBlank());
            EXPECT_EQ(q["analyze"]["by"]["url"].text().rfind(server_.rootPath() + "/web/", 0), 0u);
            EXPECT_FALSE(q["points"][0]["n"].isBlank());
            // A new suite has no answer, is not a favourite and has no note time yet.
            EXPECT_EQ(q["answer"], Value(""));
            EXPECT_EQ(q["is_collect"], Value(0));
            EXPECT_TRUE(q["notes"]["me"][0]["time_text"].isBlank());
        }
        const Value infos = reply.infos(g);
        for (const Value& info : infos.items())
            if (info["info_status"].boolValue()) {
                material = true;
                EXPECT_FALSE(info["info"]["content"].isBlank());
                EXPECT_EQ(info["questions"].count(), 2u);
            }
    }
    EXPECT_TRUE(material);
    // The chapter's questions must cover all four types.
    EXPECT_EQ(types, (std::set<long long>{1, 2, 3, 4}));

    // The author's page is served.
    httplib::Client http = loopbackClient(server_.rootPath());
    // The author URL minus the root gives the path on this same server.
    const auto page =
        http.Get(reply.questionsOfGroup(0)[0]["analyze"]["by"]["url"].text().substr(server_.rootPath().size()));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
}

TEST_F(SamplePracticeTest, ASessionAnswersLeavesResumesAndHandsIn) {
    // 会计基本假设: three plain questions, then the chapter material with its one question on the point.
    const Value created = data("create_exercise_suit", {{"exercises_type", "zxlx"}, {"exercises_option", "[1002]"}});
    // One lookup set shared by the first session and the resumed one.
    auto lookups = QuestionLookups::create();
    auto session = std::make_unique<PracticeSession>(SuiteReply(created), lookups);
    std::vector<Value> replies;
    // Each answer the session gives out is posted as submit_exercise_answer, and its reply is
    // kept, so replies.size() counts the answers sent.
    const auto send = [&](const Value& answer) { replies.push_back(call("submit_exercise_answer", params(answer))); };
    session->on_answer = send;
    ASSERT_EQ(session->questionCount(), 4u);
    ASSERT_EQ(session->pages().count(), 4u);
    // Maps an option key to its tap row: option i is row i + 1, so "B" as the second option is row
    // 2; a missing key gives count + 1.
    const auto row = [&](std::size_t q, const std::string& key) {
        const Value options = session->question(q)["opt"];
        for (std::size_t i = 0; i < options.count(); ++i)
            if (options[i]["k"].text() == key) return i + 1;
        return options.count() + 1;
    };

    // Right; every option of the multiple choice (wrong); right: the screen is on the material's question.
    session->tapRow(0, 0, row(0, rightAnswer(session->question(0))));
    // Four taps choose every option; the three replies below show that this question is sent once,
    // not once per tap.
    for (const char* key : {"A", "B", "C", "D"}) session->tapRow(1, 0, row(1, key));
    session->bottomButton();
    session->bottomButton();
    session->tapRow(2, 0, row(2, rightAnswer(session->question(2))));
    // Index 3 is the fourth question, the one under the material.
    ASSERT_EQ(session->shownQuestion(), 3u);
    ASSERT_EQ(replies.size(), 3u);
    for (const Value& reply : replies) EXPECT_EQ(reply["status"], Value(true)) << reply.toJson();

    // Leaving and coming back: the suite reopens on the question after the last one answered.
    const std::string id = created["suitdata"]["id"].text();
    // Read back from the server as if the app had been closed, with the stored answers.
    const SuiteReply again(data("get_exercise_suit", {{"suit_id", id}}));
    const std::optional<ResumeState> state = PracticeResume::build(again);
    ASSERT_TRUE(state);
    // Group 0, question 3: the one after the last answered, index 2.
    EXPECT_EQ(state->position, (SuiteReply::Position{0, 3, 0}));
    EXPECT_EQ(state->totalAnswers.count(), 3u);
    // Questions 0 and 2 are right; the multiple choice is stored as sent, "A,B,C,D", and counts as
    // answered but wrong.
    EXPECT_EQ(state->allRight.count(), 2u);
    EXPECT_EQ(again.questionsOfGroup(0)[1]["answer"], Value("A,B,C,D"));
    // Built with the resume state, the new session opens at that question and its summary already
    // counts two right.
    session = std::make_unique<PracticeSession>(again, lookups, state);
    session->on_answer = send;
    EXPECT_EQ(session->shownQuestion(), 3u);
    EXPECT_EQ(session->summary().rightCount(), 2u);

    // The last question answered wrong; the summary of the one group hands in.
    session->tapRow(3, 0, row(3, wrongAnswer(session->question(3))));
    EXPECT_EQ(replies.back()["status"], Value(true));
    // Pages past the last question; with one group, submit() there reports HandIn.
    session->pagedRoot(1);
    ASSERT_EQ(session->submit(), PracticeSession::GroupEnd::HandIn);
    // The hand-in reports four questions and two right: the multiple choice and the last question
    // were wrong.
    const Value conclusion = data("submit_exercise_suit", params(session->handInParams()))["conclusion"];
    EXPECT_NE(conclusion["content"].text().find("共4道题，答对2道"), std::string::npos) << conclusion["content"].text();
    EXPECT_NE(conclusion["content"].text().find("<a href='" + server_.rootPath() + "/point/1002'>会计基本假设</a>"),
              std::string::npos);
    EXPECT_FALSE(conclusion["by"]["n"].isBlank());
    const Value first = conclusion["suggests"][0];
    EXPECT_EQ(first["title"], Value("再练一组「会计基本假设」"));
    // The first suggestion practises the same point again; the JSON text also fixes the key order.
    EXPECT_EQ(first["action"]["action_option"].toJson(), R"({"method":"new","type":"zxlx","option":[1002]})");
    EXPECT_EQ(conclusion["suggests"][1]["action"]["action_option"]["type"], Value("ctgg"));

    // Once the suite is handed in, further answers are refused.
    EXPECT_EQ(refusal("submit_exercise_answer", {{"suit_id", id}, {"question_no", "4"}, {"answer", "A"}}),
              "练习已提交");
    // A repeated hand-in is accepted and reports the same content.
    EXPECT_EQ(data("submit_exercise_suit", params(session->handInParams()))["conclusion"]["content"],
              conclusion["content"])
        << "a hand-in sent again gives the same report";

    // The two wrong questions are drilled.
    const Value wrong = suite({{"exercises_type", "ctgg"}, {"exercises_option", "[1002]"}});
    EXPECT_EQ(wrong["title"], Value("会计基本假设 错题巩固"));
    EXPECT_EQ(SuiteReply(Value::dictionary({{"suitdata", wrong}})).questionCount(), 2u);
}

TEST_F(SamplePracticeTest, LaterSuggestionsContinueAnUnfinishedSuite) {
    // open is left unanswered and not handed in; done is handed in with no records.
    const Value open = suite({{"exercises_type", "zxlx"}, {"exercises_option", "[2003]"}});
    const Value done = suite({{"exercises_type", "zxlx"}, {"exercises_option", "[2002]"}});
    const Value report = data("submit_exercise_suit", {{"suit_id", done["id"].text()}, {"suit_answers", "[]"}});
    // The last suggestion continues the open suite by its id; with nothing wrong there is no drill
    // suggestion, so two in all.
    const Value last = report["conclusion"]["suggests"][report["conclusion"]["suggests"].count() - 1];
    EXPECT_EQ(last["title"], Value("继续上次未完成的练习"));
    EXPECT_EQ(last["action"]["action_option"]["method"], Value("continue"));
    EXPECT_EQ(last["action"]["action_option"]["option"][0], open["id"]);
    EXPECT_EQ(report["conclusion"]["suggests"].count(), 2u) << "nothing answered wrong: no drill";
}

TEST_F(SamplePracticeTest, WrongQuestionsAndFavouritesAreDrawnOnlyWhenThereAreSome) {
    // Nothing to practise yet: an empty suitdata.
    for (const httplib::Params& form :
         {httplib::Params{{"exercises_type", "ctgg"}, {"exercises_option", "[1004]"}},
          httplib::Params{{"exercises_type", "ctgg"}, {"type", "1"}}, httplib::Params{{"exercises_type", "sclx"}},
          httplib::Params{{"exercises_type", "ctgg_ap"}, {"apid", "1"}, {"type", "2"}}}) {
        // Each drill form (ctgg by point or by type, sclx, ctgg_ap by project) gives an empty
        // dictionary, not a refusal.
        const Value s = suite(form);
        EXPECT_TRUE(s.isDictionary() && s.count() == 0) << s.toJson();
    }

    const Value s = suite({{"exercises_type", "zxlx"}, {"exercises_option", "[1007]"}});
    const Value q = SuiteReply(Value::dictionary({{"suitdata", s}})).questionsOfGroup(0)[0];
    const std::string id = s["id"].text();
    // One wrong answer to the first question of point 1007, then the same question is made a
    // favourite (type 1).
    data("submit_exercise_answer", {{"suit_id", id}, {"question_no", "1"}, {"answer", wrongAnswer(q)}});
    data("edit_user_collect", {{"qid", q["qid"].text()}, {"type", "1"}});

    // Drilling point 1004 finds the question of 1007, so 1007 lies under 1004.
    const Value drill = suite({{"exercises_type", "ctgg"}, {"exercises_option", "[1004]"}});
    const Value drilled = SuiteReply(Value::dictionary({{"suitdata", drill}})).questionsOfGroup(0);
    ASSERT_EQ(drilled.count(), 1u);
    EXPECT_EQ(drilled[0]["qid"], q["qid"]);
    EXPECT_EQ(drilled[0]["is_collect"], Value(1));
    EXPECT_EQ(drill["title"], Value("资产 错题巩固"));
    // sclx draws the client's favourites: just this one.
    EXPECT_EQ(SuiteReply(Value::dictionary({{"suitdata", suite({{"exercises_type", "sclx"}})}})).questionCount(), 1u);
    EXPECT_EQ(suite({{"exercises_type", "zxlx"}, {"exercises_option", "[1007]"}},
                    "C2")["groups"][0]["infos"][0]["questions"][0]["is_collect"],
              Value(0))
        << "favourites are per client";

    // Answered right once, then twice: the wrong question moves from "2" to "1" to "0".
    for (auto [from, to] : {std::pair<const char*, const char*>{"2", "1"}, {"1", "0"}}) {
        // A wrong question starts in state "2"; each right answer in a drill of its state moves it
        // down one, to "1" and then "0", and its old state is then empty.
        const Value drilled = suite({{"exercises_type", "ctgg"}, {"type", from}});
        data("submit_exercise_answer",
             {{"suit_id", drilled["id"].text()}, {"question_no", "1"}, {"answer", rightAnswer(q)}});
        const Value moved = suite({{"exercises_type", "ctgg"}, {"type", to}});
        EXPECT_EQ(moved["groups"][0]["infos"][0]["questions"][0]["qid"], q["qid"]) << "state " << to;
        EXPECT_EQ(suite({{"exercises_type", "ctgg"}, {"type", from}}).count(), 0u);
    }

    // type 0 removes the favourite, so sclx has nothing left.
    data("edit_user_collect", {{"qid", q["qid"].text()}, {"type", "0"}});
    EXPECT_EQ(suite({{"exercises_type", "sclx"}}).count(), 0u);
}

TEST_F(SamplePracticeTest, PapersProjectsAndAssessment) {
    // qtlx draws whole papers by id.
    const Value first = suite({{"exercises_type", "qtlx"}, {"exercises_option", "[301]"}});
    const Value second = suite({{"exercises_type", "qtlx"}, {"exercises_option", "[302]"}});
    EXPECT_EQ(first["title"], Value("2027 冲刺卷（一）"));
    std::set<std::string> qids;
    std::size_t count = 0;
    for (const Value& s : {first, second}) {
        const SuiteReply reply(Value::dictionary({{"suitdata", s}}));
        for (std::size_t g = 0; g < reply.groupCount(); ++g) {
            const Value questions = reply.questionsOfGroup(g);
            for (const Value& q : questions.items()) {
                qids.insert(q["qid"].text());
                ++count;
            }
        }
    }
    // As many distinct qids as questions, so no question repeats inside a paper or across the two.
    EXPECT_EQ(qids.size(), count) << "the two papers of a subject share no question";
    EXPECT_GT(count, 20u);

    // One question per knowledge point of the client's subject (the first subject before one is chosen).
    const Value assessment = suite({{"exercises_type", "pglx"}});
    EXPECT_EQ(assessment["title"], Value("能力评估"));
    // Seven questions in the pglx suite.
    EXPECT_EQ(SuiteReply(Value::dictionary({{"suitdata", assessment}})).questionCount(), 7u);
}

TEST_F(SamplePracticeTest, RefusalsNameWhatIsWrong) {
    const Value s = suite({{"exercises_type", "zxlx"}, {"exercises_option", "[1002]"}});
    const std::string id = s["id"].text();
    // An empty client means the call carries no device code.
    struct Case {
        const char* function;
        httplib::Params form;
        const char* client;
        const char* message;
    };
    const Case cases[] = {
        {"create_exercise_suit", {{"exercises_type", "xyz"}}, "C1", "不支持的练习类型"},
        {"create_exercise_suit", {{"exercises_option", "[1002]"}}, "C1", "参数错误"},
        {"create_exercise_suit", {{"exercises_type", "zxlx"}, {"exercises_option", "1002"}}, "C1", "参数错误"},
        {"create_exercise_suit", {{"exercises_type", "zxlx"}, {"exercises_option", "[\"x\"]"}}, "C1", "参数错误"},
        {"create_exercise_suit", {{"exercises_type", "zxlx"}, {"exercises_option", "[99]"}}, "C1", "考点不存在"},
        {"create_exercise_suit", {{"exercises_type", "qtlx"}, {"exercises_option", "[1]"}}, "C1", "套卷不存在"},
        {"create_exercise_suit", {{"exercises_type", "ctgg_ap"}, {"apid", "9"}}, "C1", "项目不存在"},
        {"create_exercise_suit", {{"exercises_type", "ctgg"}, {"type", "5"}}, "C1", "参数错误"},
        {"create_exercise_suit", {{"exercises_type", "zxlx"}, {"exercises_option", "[1002]"}}, "", "缺少设备标识"},
        {"get_exercise_suit", {{"suit_id", "999"}}, "C1", "练习不存在"},
        {"get_exercise_suit", {{"suit_id", id}}, "C2", "练习不存在"},
        {"get_exercise_suit", {}, "C1", "练习不存在"},
        {"submit_exercise_answer", {{"suit_id", id}, {"question_no", "99"}, {"answer", "A"}}, "C1", "题目不存在"},
        {"submit_exercise_answer", {{"suit_id", id}, {"question_no", "1"}, {"answer", "Z"}}, "C1", "答案格式不正确"},
        {"submit_exercise_answer", {{"suit_id", id}, {"question_no", "1"}, {"answer", "A,B"}}, "C1", "答案格式不正确"},
        {"submit_exercise_answer", {{"suit_id", id}, {"question_no", "1"}}, "C1", "参数错误"},
        {"submit_exercise_suit", {{"suit_id", id}, {"suit_answers", "{}"}}, "C1", "参数错误"},
        {"submit_exercise_suit",
         {{"suit_id", id}, {"suit_answers", R"([{"no":"1","answer":"A"},{"no":"9","answer":"A"}])"}},
         "C1",
         "题目不存在"},
        {"edit_user_collect", {{"qid", "1"}, {"type", "1"}}, "C1", "题目不存在"},
        {"edit_user_collect", {{"qid", "10001"}, {"type", "2"}}, "C1", "参数错误"},
        {"get_point_info", {{"point_id", "abc"}}, "C1", "考点不存在"},
    };
    // The function name labels a failing case.
    for (const Case& c : cases) EXPECT_EQ(refusal(c.function, c.form, c.client), c.message) << c.function;

    // A refused hand-in stores none of its records.
    EXPECT_EQ(
        data("get_exercise_suit", {{"suit_id", id}})["suitdata"]["groups"][0]["infos"][0]["questions"][0]["answer"],
        Value(""));
}

TEST_F(SamplePracticeTest, SituationFollowsTheClientsAnswersFromZero) {
    // Finds a point by subject key and id among get_situation's subjects; an empty Value if it is
    // absent.
    const auto chapter = [](const Value& situation, const char* subject, const char* id) {
        for (const Value subjects = situation["subjects"]; const Value& s : subjects.items())
            if (s["k"] == Value(subject))
                for (const Value points = s["points"]; const Value& p : points.items())
                    if (p["id"] == Value(id)) return p;
        return Value();
    };
    const Value fresh = data("get_situation", {});
    EXPECT_EQ(fresh["subjects"].count(), 7u) << "every subject of the three sample exams";
    for (const char* id : {"1001", "1004"}) {
        const Value start = chapter(fresh, "101", id);
        EXPECT_EQ(start["exe_c"], Value(0)) << id;
        EXPECT_EQ(start["tot_r"], Value(0)) << id;
        EXPECT_EQ(start["wro_t"], Value(0)) << id;
        EXPECT_EQ(start["wro_r"], Value("")) << "no wrong questions: " << id;
    }
    // The third sub-point of 1004, showing that points nest.
    EXPECT_EQ(chapter(fresh, "101", "1004")["points"][2]["exe_c"], Value(0)) << "存货, nested under 资产";
    EXPECT_EQ(chapter(fresh, "102", "2001")["points"].count(), 2u);

    // Two of the three questions of 货币资金 answered, one of them wrong.
    const Value s = suite({{"exercises_type", "zxlx"}, {"exercises_option", "[1005]"}});
    const SuiteReply reply(Value::dictionary({{"suitdata", s}}));
    const Value questions = reply.questionsOfGroup(0);
    // The suite of point 1005 has four questions; only questions 1 (right) and 2 (with "?") are
    // answered.
    ASSERT_EQ(questions.count(), 4u);
    data("submit_exercise_answer",
         {{"suit_id", s["id"].text()}, {"question_no", "1"}, {"answer", rightAnswer(questions[0])}});
    // "?" is no option's key, and it counts as a wrong answer: wro_t becomes 1.
    data("submit_exercise_answer", {{"suit_id", s["id"].text()}, {"question_no", "2"}, {"answer", "?"}});
    data("edit_user_collect", {{"qid", questions[0]["qid"].text()}, {"type", "1"}});

    const Value computed = data("get_situation", {});
    const Value assets = chapter(computed, "101", "1004");
    EXPECT_EQ(assets["exe_c"], Value(2));
    EXPECT_EQ(assets["wro_t"], Value(1));
    EXPECT_EQ(assets["wro_c"], Value(0));
    EXPECT_EQ(assets["wro_r"], Value(0));
    // An integer rate: the expected 100 / 12 is 8 by integer division.
    EXPECT_EQ(assets["tot_r"], Value(100 / 12));
    const Value cash = assets["points"][0];
    EXPECT_EQ(cash["id"], Value("1005"));
    EXPECT_EQ(cash["exe_c"], Value(2));
    // One right of the two answered is 50.
    EXPECT_EQ(cash["exe_r"], Value(50));
    EXPECT_EQ(chapter(computed, "101", "1001")["exe_c"], Value(0)) << "only the chapter answered in";
    // The client's wrong questions and favourites, one each.
    EXPECT_EQ(computed["user_wrongs"], Value(1));
    EXPECT_EQ(computed["user_collect"], Value(1));

    const Value point = data("get_point_info", {{"point_id", "1005"}});
    EXPECT_EQ(point["points"], Value("货币资金"));
    EXPECT_EQ(point["exe_c"], Value(2));
    EXPECT_EQ(point["wro_d"], Value(1));
    EXPECT_EQ(point["kpl"], Value(4));
    // Another client's statistics are still zero.
    EXPECT_EQ(data("get_point_info", {{"point_id", "1005"}}, "C2")["exe_c"], Value(0)) << "another client";
}

}  // namespace
