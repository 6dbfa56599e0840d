// The sample service's timed tests as the app meets them over loopback HTTP: the tests tab's types, a new
// suite, answers and the hand-in with its report, each suite kept for the client that made it.

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/TestTabModel.h"
#include "core/ReplyDecoder.h"
#include "practice/SuiteReply.h"
#include "practice/TestSession.h"
#include "tests/support/fixture/LoopbackClient.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"

namespace {

class SampleTestServiceTest : public ::testing::Test {
protected:
    // The constructor starts the service at once, so every test body runs against a live server in
    // its own temporary home.
    SampleTestServiceTest() { start(); }

    // Builds a store on the home's database file and a server on that store. Calling it again
    // reopens the same file, so what one start stored is still there after the next.
    void start() {
        // The server is built on *store_, so it is dropped before the store it refers to is
        // replaced.
        server_.reset();
        store_.emplace(home_.path() + "/sample.db");
        server_.emplace(*store_);
        // The server is started with port 0, and calls reach it through rootPath() rather than
        // through any fixed port.
        server_->start(0);
    }

    // The decoded reply of one API call; missing without a 200 reply.
    Value call(const std::string& function, httplib::Params form, const std::string& clientcode = "c1") const {
        // Every call carries a client code, "c1" unless a test passes another. The service keeps
        // each suite for the client that made it, so tests tell clients apart by this code.
        form.emplace("clientcode", clientcode);
        httplib::Client client = loopbackClient(server_->rootPath());
        const auto result = client.Post(("/api/" + function).c_str(), form);
        // On a transport failure or a non-200 status, the caller's checks on "status" meet an
        // empty Value instead of a decoded reply.
        if (!result || result->status != 200) return Value();
        return ReplyDecoder::decodeReplyData(result->body).reply;
    }
    Value createSuite(const std::string& testType, const std::string& clientcode = "c1") const {
        // A suite is asked for by its type key alone, with test_option sent empty.
        return call("create_test_suit", {{"test_type", testType}, {"test_option", ""}}, clientcode);
    }
    // Asserts that the reply is a failure and hands back its message, so a case compares only the
    // message text.
    static std::string errorOf(const Value& reply) {
        EXPECT_EQ(reply["status"], Value(false));
        return reply["error"]["error_msg"].text();
    }
    std::string root() const { return server_->rootPath(); }

    TemporaryHome home_;
    std::optional<SampleStore> store_;
    std::optional<SampleServer> server_;
};

// The right answer of a question in record form.
std::string rightAnswer(const Value& question) {
    std::string answer;
    // Joins the keys of the question's "correct" list with commas, in list order. For example,
    // keys A and C give "A,C", and an empty list gives "".
    for (const Value correct = question["correct"]; const Value& key : correct.items()) {
        if (!answer.empty()) answer += ',';
        answer += key.text();
    }
    return answer;
}

TEST_F(SampleTestServiceTest, BaseInfoListsChapterTestsByCategoryAndTheMockExamWithItsPicture) {
    const Value reply = call("get_test_baseinfo", {});
    ASSERT_EQ(reply["status"], Value(true));
    const Value types = reply["data"]["test_type"];
    // There are two types: a chapter test with three categories, and the mock exam, which has no
    // categories and is shown with a title, a button text and a description.
    ASSERT_EQ(types.count(), 2u);
    EXPECT_EQ(types[0]["n"].text(), "章节测试");
    EXPECT_TRUE(types[0]["has_category"].boolValue());
    EXPECT_EQ(types[0]["category"].count(), 3u);
    EXPECT_EQ(types[0]["category"][1]["n"].text(), "第二章 资产");
    EXPECT_EQ(types[1]["title"].text(), "全真模拟考试");
    EXPECT_EQ(types[1]["btn_text"].text(), "开始考试");
    EXPECT_FALSE(types[1]["desc"].isBlank());

    // The tab builds a category page and an intro page from it, and the intro picture is served.
    TestTabModel tab;
    ASSERT_TRUE(tab.loadViewWithData(reply["data"]));
    // The second type has no categories, so its page is an intro page, and that page carries the
    // picture fetched below.
    EXPECT_EQ(tab.pageKind(1), TestTabModel::PageKind::Intro);
    const std::string img = tab.dataArray()[1].img();
    // The picture's address must begin with the server root, so the rest of it can be fetched as a
    // path from the same server.
    ASSERT_EQ(img.rfind(root(), 0), 0u) << img;
    httplib::Client client = loopbackClient(root());
    const auto picture = client.Get(img.substr(root().size()).c_str());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    // A PNG file begins with one byte followed by the letters "PNG", so bytes 1 to 3 show the body
    // is a PNG picture.
    EXPECT_EQ(picture->body.substr(1, 3), "PNG");
}

TEST_F(SampleTestServiceTest, ANewSuiteHasATimeLimitAndFourGroupsOneOnASharedMaterial) {
    const Value reply = createSuite("mnks");
    ASSERT_EQ(reply["status"], Value(true));
    const SuiteReply suite(reply["data"]);
    ASSERT_FALSE(suite.isEmpty());
    EXPECT_EQ(suite.testTimeLimit().intValue(), 120);
    EXPECT_EQ(suite.title().text(), "2027 全真模拟考试");
    ASSERT_EQ(suite.groupCount(), 4u);
    const char* titles[] = {"一、单项选择题", "二、多项选择题", "三、判断题", "四、不定项选择题"};
    for (std::size_t g = 0; g < 4; ++g) {
        EXPECT_EQ(suite.group(g)["title"].text(), titles[g]);
        EXPECT_FALSE(suite.group(g)["desc"].isBlank());
    }
    // The fourth group is the one built on shared material: its first entry holds the material's
    // content and three questions.
    const Value material = suite.infos(3)[0];
    EXPECT_TRUE(material["info_status"].boolValue());
    EXPECT_FALSE(material["info"]["content"].isBlank());
    EXPECT_EQ(material["questions"].count(), 3u);

    // Numbers run 1 … N in page order, so the test screen finds every question of its answer sheet.
    TestSession session(suite, nullptr);
    // The four groups hold 14 questions in all.
    ASSERT_EQ(session.pages().questionCount(), 14u);
    for (std::size_t i = 0; i < 14; ++i)
        EXPECT_EQ(session.pages().questArray()[i]["no"].intValue(), static_cast<long long>(i) + 1);
    EXPECT_EQ(session.jumpTarget("13"), (TestSession::JumpTarget{15, 1, "13"}));

    // Each suite is new; a chapter test is a category's own.
    const Value chapter = createSuite("zjcs_1004")["data"]["suitdata"];
    EXPECT_NE(chapter["id"], suite.suitId());
    EXPECT_EQ(chapter["title"].text(), "第二章 资产 章节测试");
    EXPECT_EQ(chapter["test_time_limit"].intValue(), 45);
}

// The key points of each chapter of the open exams, the chapter itself among them.
struct Chapter {
    const char* subject;
    const char* key;
    const char* title;
    std::set<long long> points;
};
const Chapter kChapters[] = {
    {"101", "zjcs_1001", "第一章 会计概述 章节测试", {1001, 1002, 1003}},
    {"101", "zjcs_1004", "第二章 资产 章节测试", {1004, 1005, 1006, 1007}},
    {"101", "zjcs_1008", "第三章 负债 章节测试", {1008, 1009, 1010}},
    {"102", "zjcs_2001", "第一章 总论 章节测试", {2001, 2002, 2003}},
    {"102", "zjcs_2004", "第二章 劳动合同与社会保险法律制度 章节测试", {2004, 2005, 2006}},
    {"102", "zjcs_2007", "第三章 增值税法律制度 章节测试", {2007, 2008, 2009}},
    {"201", "zjcs_3001", "第一章 存货 章节测试", {3001, 3002, 3003}},
    {"201", "zjcs_3004", "第二章 长期股权投资 章节测试", {3004, 3005, 3006}},
    {"201", "zjcs_3007", "第三章 收入 章节测试", {3007, 3008, 3009}},
    {"202", "zjcs_4001", "第一章 财务管理基础 章节测试", {4001, 4002, 4003}},
    {"202", "zjcs_4004", "第二章 预算管理 章节测试", {4004, 4005}},
    {"203", "zjcs_4101", "第一章 公司法律制度 章节测试", {4101, 4102, 4103}},
};

// The key points of a suite's questions, and how many questions it has.
std::pair<std::set<long long>, std::size_t> pointsOf(const Value& suitdata) {
    // SuiteReply takes the shape of a reply's data, so the bare suitdata is wrapped under
    // "suitdata" before it goes into a session.
    const TestSession session(SuiteReply(Value::dictionary({{"suitdata", suitdata}})), nullptr);
    std::set<long long> points;
    // Collects the point ids of every question, and a point shared by several questions is kept
    // once.
    for (const Value& question : session.pages().questArray().items())
        for (const Value list = question["points"]; const Value& point : list.items())
            points.insert(point["id"].intValue());
    return {points, session.pages().questionCount()};
}

bool within(const std::set<long long>& points, const std::set<long long>& allowed) {
    // std::includes needs both ranges sorted, which std::set gives. An empty points set is always
    // within the allowed set.
    return std::includes(allowed.begin(), allowed.end(), points.begin(), points.end());
}

TEST_F(SampleTestServiceTest, EachChapterTestIsItsChaptersQuestionsAndItsReportFollowsFromThem) {
    for (const Chapter& chapter : kChapters) {
        SCOPED_TRACE(chapter.key);
        const Value suitdata = createSuite(chapter.key)["data"]["suitdata"];
        EXPECT_EQ(suitdata["title"].text(), chapter.title);
        const auto [points, count] = pointsOf(suitdata);
        // Each chapter test has at least three questions.
        EXPECT_GE(count, 3u);
        EXPECT_TRUE(within(points, chapter.points));

        // Nothing answered: the report counts this suite's questions, and every point to review is the chapter's.
        const Value report =
            call("submit_test_suit",
                 {{"suit_id", suitdata["id"].text()}, {"suit_answers", "[]"}, {"used_time", "2"}})["data"];
        // With nothing answered, the report's text counts the suite's questions, and it links each
        // point to review as root()/point/ID.
        const std::string content = report["conclusion"]["content"].text();
        EXPECT_NE(content.find("本次考试共" + std::to_string(count) + "题"), std::string::npos) << content;
        std::set<long long> reviewed;
        const std::string link = root() + "/point/";
        // Searching resumes one character after each match, so each link is read once. std::stoll
        // reads the leading digits after the prefix and stops at the first other character, so
        // "…/point/1005'>" gives 1005.
        for (std::size_t at = content.find(link); at != std::string::npos; at = content.find(link, at + 1))
            reviewed.insert(std::stoll(content.substr(at + link.size())));
        // With no answers, every point in the suite is one to review, so the set of reviewed
        // points must equal the suite's points exactly.
        EXPECT_EQ(reviewed, points);
    }

    // A group is described by the suite's own count and marks; groups without questions are left out.
    const Value debts = createSuite("zjcs_1008")["data"]["suitdata"]["groups"];
    // The zjcs_1008 suite has three groups, and the first is the multiple-choice group. Its
    // description states the suite's own count and marks: one question at 10 marks.
    ASSERT_EQ(debts.count(), 3u);
    EXPECT_EQ(debts[0]["title"].text(), "二、多项选择题");
    EXPECT_EQ(debts[0]["desc"].text(),
              "本类题共1小题，每小题10分，共10分。每小题备选答案中，有两个或两个以上符合题意的正确答案。");
}

TEST_F(SampleTestServiceTest, AMockExamIsTheQuestionsOfTheAccountsSubject) {
    for (const char* subject : {"101", "102", "201", "202", "203"}) {
        SCOPED_TRACE(subject);
        // Subjects beginning with '1' belong to exam "1", and the others to exam "2".
        const std::string exam = subject[0] == '1' ? "1" : "2";
        // Each subject uses its own client, so one account's subject never carries over into the
        // next mock exam.
        const std::string client = std::string("mock-") + subject;
        ASSERT_EQ(call("update_userinfo", {{"exam", exam}, {"subject", subject}}, client)["status"], Value(true));
        std::set<long long> allowed;
        std::size_t chapters = 0;
        for (const Chapter& chapter : kChapters) {
            if (std::string(chapter.subject) != subject) continue;
            allowed.insert(chapter.points.begin(), chapter.points.end());
            ++chapters;
        }
        const auto [points, count] = pointsOf(createSuite("mnks", client)["data"]["suitdata"]);
        EXPECT_TRUE(within(points, allowed));
        // A mock exam draws at least three questions from each chapter of the subject. Subject
        // "101" has three chapters in kChapters, so it needs at least nine questions.
        EXPECT_GE(count, 3 * chapters) << "every chapter's questions";
    }
    // Without an account's subject, the first subject's.
    EXPECT_TRUE(within(pointsOf(createSuite("mnks", "nobody")["data"]["suitdata"]).first,
                       {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010}));
}

TEST_F(SampleTestServiceTest, OnlyACategoryOrATypeWithoutCategoriesMakesASuite) {
    // None of these keys names a category: "zjcs" is a type that has categories, "zjcs_1002" and
    // "zjcs_5001" match no chapter key, and "nope" and "" match no type. All five give the same
    // message.
    for (const char* testType : {"zjcs", "nope", "", "zjcs_1002", "zjcs_5001"})
        EXPECT_EQ(errorOf(createSuite(testType)), "测验不存在") << testType;
}

TEST_F(SampleTestServiceTest, AnswersAreKeptOnlyForTheClientsOwnSuiteAndQuestions) {
    const std::string id = createSuite("mnks")["data"]["suitdata"]["id"].text();
    struct Case {
        std::string client, suit, no, answer, error;
    };
    // c2 may not answer c1's suite, and neither may any suite id that was not created. Question
    // numbers must fall within 1 to 14 and be digits. An empty answer is refused.
    const Case cases[] = {
        {"c1", id, "1", "A", ""},
        {"c1", id, "14", "A,B", ""},
        {"c2", id, "1", "A", "考试不存在"},
        {"c1", "999", "1", "A", "考试不存在"},
        {"c1", id, "15", "A", "题目不存在"},
        {"c1", id, "0", "A", "题目不存在"},
        {"c1", id, "x", "A", "题目不存在"},
        {"c1", id, "2", "", "答案不能为空"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client + " " + c.suit + " " + c.no);
        const Value reply =
            call("submit_test_answer",
                 {{"suit_id", c.suit}, {"question_no", c.no}, {"answer", c.answer}, {"used_time", "1"}}, c.client);
        if (c.error.empty()) EXPECT_EQ(reply["status"], Value(true));
        else EXPECT_EQ(errorOf(reply), c.error);
    }
}

TEST_F(SampleTestServiceTest, HandInMarksTheRecordsAndReportsScoreTimeAndWhatToPractise) {
    const Value suitdata = createSuite("mnks")["data"]["suitdata"];
    const std::string id = suitdata["id"].text();
    // A local session builds the answers in the form the service takes, through suitAnswers(),
    // from the suite's own data.
    TestSession session(SuiteReply(Value::dictionary({{"suitdata", suitdata}})), nullptr);
    // Every single choice right, the first multiple choice wrong, nothing else answered.
    for (const char* no : {"1", "2", "3", "4"}) session.addAnswer(rightAnswer(session.pages().question(no)), no);
    session.addAnswer("D", "5");

    // The service keeps suites across restarts.
    start();
    const Value reply =
        call("submit_test_suit", {{"suit_id", id}, {"suit_answers", session.suitAnswers()}, {"used_time", "37"}});
    ASSERT_EQ(reply["status"], Value(true));
    const Value report = reply["data"];
    EXPECT_EQ(report["score_total"].intValue(), 100);
    // Four right answers, with everything else wrong or unanswered, score 20 of the 100 marks.
    EXPECT_EQ(report["scoret"].intValue(), 20);
    EXPECT_EQ(report["used_time"].intValue(), 37);
    EXPECT_EQ(report["test_time_limit"].intValue(), 120);
    const Value conclusion = report["conclusion"];
    EXPECT_NE(conclusion["content"].text().find("答对4题"), std::string::npos);
    EXPECT_NE(conclusion["content"].text().find("<a href='" + root() + "/point/"), std::string::npos);
    EXPECT_EQ(conclusion["by"]["n"].text(), "考试中心教研组");
    // Two points are suggested for practice, and the first opens a new practice of type zxlx with
    // one option.
    ASSERT_EQ(conclusion["suggests"].count(), 2u);
    const Value option = conclusion["suggests"][0]["action"]["action_option"];
    EXPECT_EQ(option["method"].text(), "new");
    EXPECT_EQ(option["type"].text(), "zxlx");
    EXPECT_EQ(option["option"].count(), 1u);

    // All right: full marks and nothing to practise. A hand-in may be sent again.
    for (const Value& question : session.pages().questArray().items())
        session.addAnswer(rightAnswer(question), TestPageList::noText(question));
    // The same suite is handed in twice, and both times it is scored 100 with nothing to practise.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Value full =
            call("submit_test_suit", {{"suit_id", id}, {"suit_answers", session.suitAnswers()}, {"used_time", "40"}});
        EXPECT_EQ(full["data"]["scoret"].intValue(), 100);
        EXPECT_EQ(full["data"]["conclusion"]["suggests"].count(), 0u);
    }

    // c2 cannot hand in c1's suite, and answers that are not well-formed (here "{") are refused
    // with their own message.
    EXPECT_EQ(errorOf(call("submit_test_suit", {{"suit_id", id}, {"suit_answers", "[]"}, {"used_time", "1"}}, "c2")),
              "考试不存在");
    EXPECT_EQ(errorOf(call("submit_test_suit", {{"suit_id", id}, {"suit_answers", "{"}, {"used_time", "1"}})),
              "答案格式不正确");
}

// A practice suite the client left part-way is offered again from the test's report.
TEST_F(SampleTestServiceTest, TheReportOffersToResumeAnUnfinishedPracticeSuite) {
    // c1 starts a zxlx practice on point 2003 and leaves it unanswered, so it stays unfinished
    // when the test is handed in.
    const Value practice = call("create_exercise_suit", {{"exercises_type", "zxlx"}, {"exercises_option", "[2003]"}});
    const Value practiceId = practice["data"]["suitdata"]["id"];
    ASSERT_FALSE(practiceId.isBlank());
    const std::string id = createSuite("mnks")["data"]["suitdata"]["id"].text();
    const Value report =
        call("submit_test_suit", {{"suit_id", id}, {"suit_answers", "[]"}, {"used_time", "3"}})["data"];
    const Value suggests = report["conclusion"]["suggests"];
    // The suggestions come in this order: the two points to practise, then the unfinished practice
    // suite.
    ASSERT_EQ(suggests.count(), 3u) << "two points to practise, then the unfinished suite";
    EXPECT_EQ(suggests[0]["action"]["action_option"]["method"].text(), "new");
    EXPECT_EQ(suggests[2]["title"].text(), "继续上次未完成的练习");
    EXPECT_EQ(suggests[2]["action"]["action_option"]["method"].text(), "continue");
    // The continue action's first option is the id of the practice suite made above.
    EXPECT_EQ(suggests[2]["action"]["action_option"]["option"][0], practiceId);

    const Value other = call("submit_test_suit",
                             {{"suit_id", createSuite("mnks", "c2")["data"]["suitdata"]["id"].text()},
                              {"suit_answers", "[]"},
                              {"used_time", "3"}},
                             "c2");
    // c2 never started a practice, so its report holds only the two practice suggestions.
    EXPECT_EQ(other["data"]["conclusion"]["suggests"].count(), 2u) << "another client has nothing to resume";
}

}  // namespace
