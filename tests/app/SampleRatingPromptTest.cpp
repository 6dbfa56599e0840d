// When the sample service opens the app's rating prompt, over loopback HTTP: once for an account, at its
// first user base information after its third handed-in suite (practice and timed tests alike, each
// suite once), counted for the account the handing-in device is signed in to.

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "core/ReplyDecoder.h"
#include "tests/support/fixture/LoopbackClient.h"
#include "tools/sample-service/SampleAccountStore.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"

namespace {

// In-memory store per test, so every account starts with no hand-ins.
class SampleRatingPromptTest : public ::testing::Test {
protected:
    SampleRatingPromptTest() : server_(store_) { server_.start(0); }

    // Posts to /api/<function> with the device code added; a failed call gives an empty reply,
    // whose status check records a failure while the test goes on.
    Value data(const std::string& function, httplib::Params form, const std::string& client) {
        form.emplace("clientcode", client);
        httplib::Client http = loopbackClient(server_.rootPath());
        const auto result = http.Post(("/api/" + function).c_str(), form);
        const Value reply =
            result && result->status == 200 ? ReplyDecoder::decodeReplyData(result->body).reply : Value();
        EXPECT_EQ(reply["status"], Value(true)) << function << ": " << reply.toJson();
        return reply["data"];
    }
    Value openCommentBox(const std::string& client) {
        return data("get_user_baseinfo", {}, client)["open_comment_box"];
    }
    // Makes a practice suite and hands it in; its id.
    std::string practise(const std::string& client) {
        std::string id = data("create_exercise_suit", {{"exercises_type", "zxlx"}, {"exercises_option", "[1001]"}},
                              client)["suitdata"]["id"]
                             .text();
        // Handed in once; tests call handInPractice again to repeat a hand-in.
        handInPractice(client, id);
        return id;
    }
    void handInPractice(const std::string& client, const std::string& id) {
        data("submit_exercise_suit", {{"suit_id", id}, {"suit_answers", "[]"}}, client);
    }
    // Makes a timed test and hands it in; its id.
    std::string test(const std::string& client) {
        std::string id = data("create_test_suit", {{"test_type", "mnks"}}, client)["suitdata"]["id"].text();
        handInTest(client, id);
        return id;
    }
    void handInTest(const std::string& client, const std::string& id) {
        data("submit_test_suit", {{"suit_id", id}, {"suit_answers", "[]"}, {"used_time", "1"}}, client);
    }

    SampleStore store_{":memory:"};
    SampleServer server_;
};

TEST_F(SampleRatingPromptTest, OpensOnceForAnAccountAfterItsThirdHandedInSuite) {
    // The flag is text, "0" or "1".
    EXPECT_EQ(openCommentBox("A"), Value("0"));
    const std::string suite = practise("A");
    handInPractice("A", suite);
    const std::string paper = test("A");
    handInTest("A", paper);
    // Two distinct suites, each handed in twice, count as two hand-ins.
    EXPECT_EQ(openCommentBox("A"), Value("0")) << "two suites, each handed in twice, count twice";

    practise("A");
    // The third distinct suite turns it on at the next base-info read; the read after that gives
    // "0" again.
    EXPECT_EQ(openCommentBox("A"), Value("1"));
    EXPECT_EQ(openCommentBox("A"), Value("0")) << "offered once";
    test("A");
    EXPECT_EQ(openCommentBox("A"), Value("0")) << "and never again";
}

TEST_F(SampleRatingPromptTest, HandInsCountForTheAccountTheDeviceIsSignedInTo) {
    // Both devices read their base info once before any hand-in.
    openCommentBox("A");
    openCommentBox("B");
    practise("A");
    practise("A");
    // From here B's hand-ins count for the demo account, not for the account B had before.
    ASSERT_FALSE(
        store_.accounts().signIn("B", SampleAccountStore::kDemoMobile, SampleAccountStore::kDemoPassword).refused());
    practise("B");
    EXPECT_EQ(openCommentBox("B"), Value("0")) << "the demo account has one hand-in, A's own account two";

    ASSERT_FALSE(
        store_.accounts().signIn("A", SampleAccountStore::kDemoMobile, SampleAccountStore::kDemoPassword).refused());
    test("A");
    EXPECT_EQ(openCommentBox("A"), Value("0"));
    test("A");
    EXPECT_EQ(openCommentBox("A"), Value("1")) << "three hand-ins of the demo account, from two devices";
    // B is signed in to the same account, which was already offered the prompt on A.
    EXPECT_EQ(openCommentBox("B"), Value("0")) << "the account was offered the prompt on A";
}

}  // namespace
