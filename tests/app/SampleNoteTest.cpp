// The sample service's notes over loopback HTTP, read with the app's own decoder: one note an account a
// question, written again in place and removed by an empty text; my notes ten a page, newest first, with
// the total and the cursor; other users' notes of a question; the noted question among its point's
// questions with its place; own notes in the suites; error reports and their type keys; the demo
// account's seeded notes.

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/app/SampleApiCalls.h"
#include "tests/support/fixture/LoopbackClient.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tools/sample-service/SampleAccountStore.h"
#include "tools/sample-service/SampleFormBody.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"
#include "platform/UsingPlatform.h"

namespace {

// The tests treat kFirstQid through kFirstQid + 11 as existing questions; kFirstQid + 2 has no
// notes from others.
constexpr long long kFirstQid = 10001;

// A fresh home, store and server per test, built in declaration order so the home exists before
// the store opens a file in it.
class SampleNoteTest : public ::testing::Test {
protected:
    void SetUp() override { server.start(0); }

    // One API call of a client; missing when no decodable 200 reply came.
    Value call(const std::string& function, httplib::Params form, const std::string& client = "C1") {
        // The whole reply envelope, with status and error, for cases that check a refusal's
        // message themselves.
        return callSample(server.rootPath(), function, std::move(form), client);
    }
    Value data(const std::string& function, const httplib::Params& form = {}, const std::string& client = "C1") {
        // Only the reply's data, for calls the test expects to succeed.
        return sampleData(server.rootPath(), function, form, client);
    }
    std::string refusal(const std::string& function, const httplib::Params& form, const std::string& client = "C1") {
        // The error message of a refused call, compared in the tests with the service's own text.
        return sampleRefusal(server.rootPath(), function, form, client);
    }
    void write(long long qid, const std::string& content, const std::string& client = "C1") {
        // The reply is dropped; each test reads the note back through get_user_note or a suite.
        data("edit_user_note", {{"qid", std::to_string(qid)}, {"content", content}}, client);
    }
    // Keeps the reply's order, so comparing with a vector also checks the newest-first sorting.
    static std::vector<std::string> contents(const Value& notes) {
        std::vector<std::string> all;
        for (const Value& note : notes.items()) all.push_back(note["content"].text());
        return all;
    }

    TemporaryHome home;
    SampleStore store{home.path() + "/sample.db"};
    SampleServer server{store};
};

TEST_F(SampleNoteTest, NotesArePagedNewestFirstPerAccountAndAnEditMovesANoteToTheTop) {
    EXPECT_EQ(data("get_user_note")["notes"].count(), 0u);
    // Twelve notes on twelve questions, then the first rewritten: it stays one note (datas is 12,
    // not 13) but becomes the newest; C2's note belongs to another account and is not counted.
    for (int i = 0; i < 12; ++i) write(kFirstQid + i, "笔记" + std::to_string(i));
    write(kFirstQid, "改过的笔记0");
    write(kFirstQid + 1, "另一台设备", "C2");

    const Value first = data("get_user_note", {{"last_id", ""}});
    EXPECT_EQ(first["datas"], Value(12));
    EXPECT_EQ(first["next"], Value(true));
    // Page one is ten notes: the edited 0, then 11 down to 3, so next is true.
    ASSERT_EQ(first["notes"].count(), 10u);
    EXPECT_EQ(first["notes"][0]["content"].text(), "改过的笔记0");
    EXPECT_EQ(first["notes"][0]["qid"], Value(kFirstQid));
    EXPECT_EQ(first["notes"][0]["points"].text(), "会计概述、会计基本假设");
    EXPECT_FALSE(first["notes"][0]["time_text"].isBlank());
    EXPECT_EQ(first["notes"][1]["content"].text(), "笔记11");

    // The cursor from page one resumes after note 3, leaving 2 and 1, and next turns false.
    const Value second = data("get_user_note", {{"last_id", first["last_id"].text()}});
    EXPECT_EQ(contents(second["notes"]), (std::vector<std::string>{"笔记2", "笔记1"}));
    EXPECT_EQ(second["next"], Value(false));
    // A cursor that is not a plain id is refused as a parameter error rather than used.
    EXPECT_EQ(refusal("get_user_note", {{"last_id", "1 OR 1"}}), "参数错误");

    EXPECT_EQ(contents(data("get_user_note", {}, "C2")["notes"]), (std::vector<std::string>{"另一台设备"}));
}

TEST_F(SampleNoteTest, AnEmptyTextRemovesTheNoteAndTheSuitesCarryTheOwnNote) {
    // A save answers with the stored text and its time text.
    const Value saved = data("edit_user_note", {{"qid", std::to_string(kFirstQid)}, {"content", "记一下"}});
    EXPECT_EQ(saved["content"].text(), "记一下");
    EXPECT_FALSE(saved["time_text"].isBlank());
    // The zxlx suite for option [1002] starts with kFirstQid, and the own note comes along under
    // notes.me.
    const Value suite =
        data("create_exercise_suit", {{"exercises_type", "zxlx"}, {"exercises_option", "[1002]"}})["suitdata"];
    const Value question = suite["groups"][0]["infos"][0]["questions"][0];
    ASSERT_EQ(question["qid"], Value(kFirstQid));
    EXPECT_EQ(question["notes"]["me"][0]["content"].text(), "记一下");

    // An empty content deletes the note instead of storing an empty one: no time text, and the
    // count drops to 0.
    const Value removed = data("edit_user_note", {{"qid", std::to_string(kFirstQid)}, {"content", ""}});
    EXPECT_TRUE(removed["time_text"].isBlank());
    EXPECT_EQ(data("get_user_note")["datas"], Value(0));
    // Qid 99 is no question, so the edit is refused.
    EXPECT_EQ(refusal("edit_user_note", {{"qid", "99"}, {"content", "x"}}), "题目不存在");
}

TEST_F(SampleNoteTest, TheNotedQuestionComesAmongItsPointsQuestionsWithItsPlace) {
    const long long second = kFirstQid + 1;  // the second question of 会计基本假设
    write(second, "第二题的笔记");
    // get_note_info returns the whole suite of the note's point and, in infos and question, the
    // page and the slot of the noted question.
    const Value suitdata = data("get_note_info", {{"qid", std::to_string(second)}})["suitdata"];
    EXPECT_EQ(suitdata["title"].text(), "会计基本假设");
    const Value infos = suitdata["groups"][0]["infos"];
    const Value page = infos[static_cast<std::size_t>(suitdata["infos"].intValue())];
    const Value noted = page["questions"][static_cast<std::size_t>(suitdata["question"].intValue())];
    EXPECT_EQ(noted["qid"], Value(second));
    EXPECT_EQ(noted["notes"]["me"][0]["content"].text(), "第二题的笔记");
    // no_g numbers the questions 1, 2, 3 and on across all pages without restarting, so the
    // counter runs on over the info loop.
    long long numbered = 0;
    for (const Value& info : infos.items())
        for (const Value questions = info["questions"]; const Value& q : questions.items())
            EXPECT_EQ(q["no_g"], Value(++numbered));
    // A qid that is no number is refused as an unknown question.
    EXPECT_EQ(refusal("get_note_info", {{"qid", "abc"}}), "题目不存在");
}

TEST_F(SampleNoteTest, OtherUsersNotesOfAQuestionNewestFirst) {
    // C1 wrote nothing here, so these two are seeded notes of other users, newest first by their
    // relative times.
    const Value notes = data("get_question_note", {{"qid", std::to_string(kFirstQid)}});
    EXPECT_EQ(contents(notes["notes"]).size(), 2u);
    EXPECT_EQ(notes["notes"][0]["time_text"].text(), "3天前");
    EXPECT_EQ(notes["notes"][1]["time_text"].text(), "1周前");
    // The question's own record lists them the same way.
    const Value suitdata = data("get_note_info", {{"qid", std::to_string(kFirstQid)}})["suitdata"];
    const Value page = suitdata["groups"][0]["infos"][static_cast<std::size_t>(suitdata["infos"].intValue())];
    const Value noted = page["questions"][static_cast<std::size_t>(suitdata["question"].intValue())];
    EXPECT_EQ(noted["notes"]["other"][0]["time_text"].text(), "3天前");
    EXPECT_FALSE(notes["notes"][0]["icon"].isBlank());
    EXPECT_EQ(notes["next"], Value(false));
    EXPECT_EQ(data("get_question_note", {{"qid", std::to_string(kFirstQid + 2)}})["notes"].count(), 0u);
}

TEST_F(SampleNoteTest, AnErrorReportNeedsSomethingAndKnownTypes) {
    const std::string qid = std::to_string(kFirstQid);
    struct Case {
        const char* content;
        const char* type;
        const char* refused;  // null: accepted
    };
    // Either a description or a type is enough, and a lone space counts as a description; both
    // empty, an unknown key such as 9, or an empty key after a comma is refused.
    const Case cases[] = {
        {"答案应为B", "", nullptr},
        {"", "1,2", nullptr},
        {" ", "", nullptr},
        {"", "", "请描述错误或选择错误类型"},
        {"", "1,9", "请选择正确的错误类型"},
        {"x", "1,", "请选择正确的错误类型"},
    };
    for (const Case& c : cases) {
        const Value reply = call("create_error_correction", {{"qid", qid}, {"content", c.content}, {"type", c.type}});
        if (!c.refused) EXPECT_EQ(reply["status"], Value(true)) << c.content << "|" << c.type;
        else EXPECT_EQ(reply["error"]["error_msg"].text(), c.refused) << c.content << "|" << c.type;
    }
}

// Long texts fit: a note and an error report of 5,000 characters (45,000 bytes of form, percent-encoded)
// are taken whole; a form body past the service's limit is refused with a status that says so.
TEST_F(SampleNoteTest, LongNotesAndReportsAreTakenAndAnOversizedFormIsRefused) {
    // 5,000 copies of a three-byte UTF-8 character: 15,000 bytes, each percent-encoded as three
    // characters.
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "记";
    const std::string qid = std::to_string(kFirstQid);
    // Read back both from the save and from the list, so nothing is cut on either path.
    EXPECT_EQ(data("edit_user_note", {{"qid", qid}, {"content", text}})["content"].text(), text);
    EXPECT_EQ(data("get_user_note")["notes"][0]["content"].text(), text);
    EXPECT_EQ(call("create_error_correction", {{"qid", qid}, {"content", text}, {"type", "1"}})["status"], Value(true));

    httplib::Client http = loopbackClient(server.rootPath());  // megabytes under the sanitizers on a busy machine
    // The field name's eight bytes put the body just past kMaximumBytes of x, so only the size can
    // be the reason for the refusal.
    const std::string oversized = "content=" + std::string(SampleFormBody::kMaximumBytes, 'x');
    const auto refused = http.Post("/api/edit_user_note", oversized, "application/x-www-form-urlencoded");
    ASSERT_TRUE(refused);
    // 413 is HTTP's status for a request body too large.
    EXPECT_EQ(refused->status, 413);
    EXPECT_EQ(refused->body, "The form body is longer than 4194304 bytes.\n");
}

TEST_F(SampleNoteTest, TheDemoAccountHasTwoNotes) {
    // Signing D1 into the demo account brings the account's seeded notes.
    ASSERT_EQ(call("bind_user",
                   {{"mobile", SampleAccountStore::kDemoMobile}, {"password", SampleAccountStore::kDemoPassword}},
                   "D1")["status"],
              Value(true));
    const Value notes = data("get_user_note", {}, "D1");
    EXPECT_EQ(notes["datas"], Value(2));
    EXPECT_EQ(notes["notes"][0]["points"].text(), "资产、货币资金");
    // The situation summary's note count agrees with the note list.
    EXPECT_EQ(data("get_situation", {}, "D1")["user_note"], Value(2));
}

}  // namespace
