// The sample service's question books over loopback HTTP, read with the app's own decoder: wrong
// questions in their three states and favourites, per account, as trees of the subject's knowledge
// points, fed by the practice answers and edit_user_collect; the suites the books start; the demo
// account's seeded books.

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/app/SampleApiCalls.h"
#include "practice/SuiteReply.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tools/sample-service/SampleAccountStore.h"
#include "tools/sample-service/SampleBookTree.h"
#include "tools/sample-service/SampleDatabase.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"
#include "platform/UsingPlatform.h"

namespace {

class SampleBookTest : public ::testing::Test {
protected:
    void SetUp() override { server.start(0); }

    // One API call of a client; missing when no decodable 200 reply came.
    Value call(const std::string& function, httplib::Params form, const std::string& client = "C1") {
        return callSample(server.rootPath(), function, std::move(form), client);
    }
    Value data(const std::string& function, const httplib::Params& form = {}, const std::string& client = "C1") {
        return sampleData(server.rootPath(), function, form, client);
    }
    Value suite(const httplib::Params& form, const std::string& client = "C1") {
        return data("create_exercise_suit", form, client)["suitdata"];
    }
    static std::vector<Value> questions(const Value& suitdata) {
        const SuiteReply reply(Value::dictionary({{"suitdata", suitdata}}));
        std::vector<Value> all;
        for (std::size_t g = 0; g < reply.groupCount(); ++g)
            for (const Value group = reply.questionsOfGroup(g); const Value& q : group.items()) all.push_back(q);
        return all;
    }
    static std::string rightAnswer(const Value& question) {
        std::string keys;
        for (const Value correct = question["correct"]; const Value& key : correct.items()) {
            if (!keys.empty()) keys += ',';
            keys += key.text();
        }
        return keys;
    }
    void answer(const Value& suitdata, long long no, const std::string& answer, const std::string& client = "C1") {
        data("submit_exercise_answer",
             {{"suit_id", suitdata["id"].text()}, {"question_no", std::to_string(no)}, {"answer", answer}}, client);
    }
    // The nodes of a tree level by name, with their counts: "name:count".
    static std::vector<std::string> names(const Value& nodes, const char* countKey) {
        std::vector<std::string> found;
        for (const Value& node : nodes.items()) found.push_back(node["name"].text() + ":" + node[countKey].text());
        return found;
    }

    TemporaryHome home;
    SampleStore store{home.path() + "/sample.db"};
    SampleServer server{store};
};

TEST_F(SampleBookTest, AFreshAccountHasEmptyBooks) {
    const Value wrongs = data("get_user_wrongs");
    ASSERT_TRUE(wrongs.isDictionary());
    EXPECT_TRUE(wrongs["wrongs"].isArray());
    EXPECT_EQ(wrongs["wrongs"].count(), 0u);
    for (const char* key : {"wro_t", "wro_k", "wro_c", "wro_tr", "wro_kr", "wro_cr"})
        EXPECT_EQ(wrongs[key], Value(0)) << key;
    const Value favourites = data("get_user_collect");
    EXPECT_TRUE(favourites.isArray());
    EXPECT_EQ(favourites.count(), 0u);
    EXPECT_EQ(call("get_user_wrongs", {}, "")["error"]["error_msg"], Value("缺少设备标识"));
}

TEST_F(SampleBookTest, AnswersAndFavouritesGrowTheTreesAndRightAnswersInADrillMoveAQuestionOn) {
    // 货币资金: the first question wrong, the second right; 存货: the first question wrong.
    const Value cash = suite({{"exercises_type", "zxlx"}, {"exercises_option", "[1005]"}});
    const std::vector<Value> cashQuestions = questions(cash);
    answer(cash, 1, "?");
    answer(cash, 2, rightAnswer(cashQuestions[1]));
    const Value stock = suite({{"exercises_type", "zxlx"}, {"exercises_option", "[1007]"}});
    answer(stock, 1, "?");
    data("edit_user_collect", {{"qid", cashQuestions[1]["qid"].text()}, {"type", "1"}});

    Value book = data("get_user_wrongs");
    ASSERT_EQ(book["wrongs"].count(), 1u);
    const Value assets = book["wrongs"][0];
    EXPECT_EQ(assets["id"], Value(1004));
    EXPECT_EQ(assets["level"], Value(1));
    EXPECT_EQ(assets["total"], Value(2));
    EXPECT_EQ(names(assets["points"], "total"), (std::vector<std::string>{"货币资金:1", "存货:1"}));
    EXPECT_EQ(assets["points"][0]["level"], Value(2));
    EXPECT_FALSE(assets["points"][0].contains("points")) << "a point without wrong sub-points is a leaf";
    EXPECT_EQ(book["wro_t"], Value(2));
    EXPECT_EQ(book["wro_tr"], Value(100));

    const Value favourites = data("get_user_collect");
    ASSERT_EQ(favourites.count(), 1u);
    EXPECT_EQ(favourites[0]["c_t"], Value(1));
    EXPECT_EQ(names(favourites[0]["points"], "c_t"), (std::vector<std::string>{"货币资金:1"}));
    EXPECT_EQ(questions(suite({{"exercises_type", "sclx"}, {"exercises_option", "[1005]"}})).size(), 1u);

    // A point's drill holds its wrong questions to eliminate; a right answer there moves the question on.
    const Value drill = suite({{"exercises_type", "ctgg"}, {"exercises_option", "[1005]"}});
    ASSERT_EQ(questions(drill).size(), 1u);
    EXPECT_EQ(questions(drill)[0]["qid"], cashQuestions[0]["qid"]);
    answer(drill, 1, rightAnswer(cashQuestions[0]));
    book = data("get_user_wrongs");
    EXPECT_EQ(book["wro_t"], Value(1));
    EXPECT_EQ(book["wro_k"], Value(1));
    EXPECT_EQ(book["wro_tr"], Value(50));
    EXPECT_EQ(book["wro_kr"], Value(50));
    EXPECT_EQ(book["wrongs"][0]["points"][0]["wro_kr"], Value(100));

    // A state's drill: the subject's wrong questions in that state.
    const Value going = suite({{"exercises_type", "ctgg"}, {"type", "1"}});
    ASSERT_EQ(questions(going).size(), 1u);
    answer(going, 1, rightAnswer(questions(going)[0]));
    book = data("get_user_wrongs");
    EXPECT_EQ(book["wro_c"], Value(1));
    EXPECT_EQ(book["wro_k"], Value(0));
    EXPECT_EQ(book["wrongs"][0]["total"], Value(2)) << "an eliminated question stays in the book";
    EXPECT_EQ(suite({{"exercises_type", "ctgg"}, {"type", "1"}}).count(), 0u) << "nothing left in state 1";
}

TEST_F(SampleBookTest, BooksBelongToTheAccountAndShowItsSubject) {
    // The demo account's seeded books, on any device signed in to it.
    for (const char* device : {"D1", "D2"}) {
        ASSERT_EQ(call("bind_user",
                       {{"mobile", SampleAccountStore::kDemoMobile}, {"password", SampleAccountStore::kDemoPassword}},
                       device)["status"],
                  Value(true));
        const Value book = data("get_user_wrongs", {}, device);
        EXPECT_EQ(names(book["wrongs"], "total"), (std::vector<std::string>{"会计概述:3", "资产:6", "负债:1"}));
        EXPECT_EQ(names(book["wrongs"][1]["points"], "total"),
                  (std::vector<std::string>{"货币资金:2", "应收及预付款项:1", "存货:3"}));
        EXPECT_EQ(book["wro_t"], Value(5));
        EXPECT_EQ(book["wro_k"], Value(2));
        EXPECT_EQ(book["wro_c"], Value(3));
        EXPECT_EQ(book["wro_tr"], Value(50));
        EXPECT_EQ(book["wro_kr"], Value(20));
        EXPECT_EQ(book["wro_cr"], Value(30));
        EXPECT_EQ(names(data("get_user_collect", {}, device), "c_t"),
                  (std::vector<std::string>{"会计概述:2", "资产:3", "负债:1"}));
    }
    // A point's favourites drill.
    EXPECT_EQ(questions(suite({{"exercises_type", "sclx"}, {"exercises_option", "[1007]"}}, "D1")).size(), 2u);

    // Signing out leaves the device with a blank account of its own; the other device keeps the books.
    data("unbind_user", {}, "D1");
    EXPECT_EQ(data("get_user_wrongs", {}, "D1")["wrongs"].count(), 0u);
    EXPECT_EQ(data("get_user_collect", {}, "D1").count(), 0u);
    EXPECT_EQ(data("get_user_wrongs", {}, "D2")["wro_t"], Value(5));

    // Another subject: the books show its points only, and the state drill draws from it alone.
    data("get_userinfo", {}, "D3");
    SampleDatabase(home.path() + "/sample.db")
        .run("UPDATE users SET record = json_set(record, '$.subject', '102') WHERE clientcode = 'D3'");
    const Value assets = suite({{"exercises_type", "zxlx"}, {"exercises_option", "[1005]"}}, "D3");
    answer(assets, 1, "?", "D3");
    EXPECT_EQ(data("get_user_wrongs", {}, "D3")["wrongs"].count(), 0u);
    EXPECT_EQ(data("get_user_wrongs", {}, "D3")["wro_t"], Value(0));
    EXPECT_EQ(suite({{"exercises_type", "ctgg"}, {"type", "2"}}, "D3").count(), 0u);
}

TEST(SampleBookTreeTest, SharesArePercentagesWithOneDecimal) {
    struct Case {
        long long n, total;
        double share;
    };
    for (const Case& c :
         {Case{0, 0, 0}, Case{5, 7, 71.4}, Case{2, 7, 28.6}, Case{1, 3, 33.3}, Case{2, 3, 66.7}, Case{4, 4, 100}}) {
        EXPECT_DOUBLE_EQ(SampleBookTree::share(c.n, c.total), c.share) << c.n << "/" << c.total;
    }
}

}  // namespace
