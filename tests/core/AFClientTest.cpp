/*
 * Exercises AFClient::POST_Path against the fixture service and a local test server. SetUp points
 * the shared AppUtils at the service's base URL, function table and product key. post() sends a
 * request and records whichever block runs in an Outcome, and finish() drains the main loop before
 * checks are made. The cases cover the envelope fields the client adds, which block each kind of
 * reply reaches, blocks running only after the call returns, the progress indicator's life around
 * those blocks, replies arriving out of order and the transport's size cap on inflated bodies.
 */
#include "core/AFClient.h"

#include <gtest/gtest.h>

#include "core/AppUtils.h"
#include "core/ReplyDecoder.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/View.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tests/support/fixture/FixtureService.h"
#include "tests/support/fixture/GzipBomb.h"
#include "tests/support/fixture/TestServer.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

namespace {

// The completion block bumps completed and keeps the reply and its text. The failure block bumps
// failed and keeps the error. The tests expect exactly one of the two counts to reach 1.
struct Outcome {
    int completed = 0;
    int failed = 0;
    Value reply;
    std::string text;
    HttpError error;
};

class AFClientTest : public ::testing::Test {
protected:
    TestEnvironment environment;

    // "pylox" is the key the requests are expected to carry in their "a" field.
    void SetUp() override {
        utils.setKAPI_BASE_URL(service.rootPath());
        utils.setKAPI_METHOD(service.apiFunctions());
        utils.setKAPI_KEY("pylox");
    }

    // Sends `function` and returns where its outcome will land.
    std::shared_ptr<Outcome> post(const std::string& function, const Value& params = Value(),
                                  const std::shared_ptr<View>& hud = nullptr) {
        // The outcome is shared with both blocks, so it outlives post() whichever block runs
        // later.
        auto outcome = std::make_shared<Outcome>();
        AFClient::POST_Path(
            AppUtils::getApiPath(function), params, hud,
            [outcome](const Value& reply, const std::string& text) {
                ++outcome->completed;
                outcome->reply = reply;
                outcome->text = text;
            },
            [outcome](const HttpError& error) {
                ++outcome->failed;
                outcome->error = error;
            });
        return outcome;
    }
    // Fails the test if the main loop does not go idle within the deadline.
    static void finish() { ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds)); }
    // Runs the main loop until `done` holds.
    static void runUntil(const std::function<bool()>& done) { ASSERT_TRUE(TestEnvironment::runUntil(done)); }

    TemporaryHome home;
    FixtureService service;
    AppUtils& utils = AppUtils::sharedAppUtils();
};

TEST_F(AFClientTest, EnvelopeWinsOverTheCallersFieldsAndLeavesTheCallersDictionaryAlone) {
    service.reply("edit_user_note", FixtureReply::ok(Value::dictionary({{"id", 5}})));
    // The caller's a, ver and clientcode collide with envelope fields. The content holds &, =, +
    // and %, which have to come through form encoding intact.
    Value params = Value::dictionary(
        {{"a", "mine"}, {"ver", "0"}, {"clientcode", "fake"}, {"qid", 7}, {"content", "笔记 a&b=c+d%"}});
    // The copy is used afterwards to show the caller's dictionary came back unchanged.
    const Value before = params.deepCopy();

    const auto outcome = post("edit_user_note", params);
    finish();

    EXPECT_EQ(params, before);
    EXPECT_EQ(params.count(), 5u);
    const auto request = service.lastRequest("edit_user_note");
    ASSERT_TRUE(request);
    // The envelope's values replace the caller's, and the number 7 arrives as the text "7".
    EXPECT_EQ(request->field("a"), "pylox");
    EXPECT_EQ(request->field("ver"), "i_130");
    EXPECT_EQ(request->field("clientcode"), AppUtils::getUUID());
    EXPECT_EQ(request->field("qid"), "7");
    EXPECT_EQ(request->field("content"), "笔记 a&b=c+d%");
    ASSERT_EQ(outcome->completed, 1);
    EXPECT_EQ(outcome->reply["data"]["id"].intValue(), 5);
    // text is the reply body as the client decoded it.
    EXPECT_EQ(outcome->text, R"({"status":true,"data":{"id":5}})");
}

TEST_F(AFClientTest, AnAbsentProductKeyIsLeftOutRatherThanStoppingTheRequest) {
    // Without a key the request still goes out, just without an "a" field.
    utils.setKAPI_KEY(Value());
    service.reply("get_user_baseinfo", FixtureReply::ok(1));
    const auto outcome = post("get_user_baseinfo", Value::dictionary({{"a", "caller"}}));
    finish();
    EXPECT_EQ(outcome->completed, 1);
    const auto request = service.lastRequest("get_user_baseinfo");
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->has("a"));  // the caller's own "a" does not slip through either
    EXPECT_EQ(request->field("ver"), "i_130");
}

TEST_F(AFClientTest, EachKindOfReplyReachesTheRightBlock) {
    // A compressed body served raw, as the "ends not exchanged" case.
    std::string unswapped = ReplyEncoding::compress(R"({"status":true})", ReplyEncoding::Header::Zlib);
    struct Case {
        const char* what;
        FixtureReply reply;
        bool completes;
        bool hasReply;
    };
    // Bodies that cannot be decoded (that raw one, an empty body, a single byte) still reach the
    // completion block, but with no reply value. Only the HTTP error and the dropped connection
    // reach the failure block.
    const Case cases[] = {
        {"zlib reply", FixtureReply::refusal("错误"), true, true},
        {"gzip reply", FixtureReply::refusal("错误").gzip(), true, true},
        {"ends not exchanged", FixtureReply::raw(unswapped), true, false},
        {"empty body", FixtureReply::raw(""), true, false},
        {"one-byte body", FixtureReply::raw("x"), true, false},
        {"HTTP 500", FixtureReply::httpError(500), false, false},
        {"dropped connection", FixtureReply::dropConnection(), false, false},
    };
    for (const Case& c : cases) {
        service.reply("bind_user", c.reply);
        const auto outcome = post("bind_user");
        finish();
        EXPECT_EQ(outcome->completed, c.completes ? 1 : 0) << c.what;
        EXPECT_EQ(outcome->failed, c.completes ? 0 : 1) << c.what;
        EXPECT_EQ(outcome->reply.exists(), c.hasReply) << c.what;
        if (c.hasReply) {
            EXPECT_EQ(outcome->reply["error"]["error_msg"].text(), "错误") << c.what;
        }
    }
}

// The function is not in the table, so there is no URL. The failure is BadUrl and the service
// receives nothing.
TEST_F(AFClientTest, AnUnknownFunctionHasNoUrlAndFails) {
    const auto outcome = post("no_such_function");
    finish();
    EXPECT_EQ(outcome->failed, 1);
    EXPECT_EQ(outcome->completed, 0);
    EXPECT_EQ(outcome->error.kind, HttpError::Kind::BadUrl);
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(AFClientTest, BlocksRunLaterAndTheHudOutlivesTheBlockThenGoesOnce) {
    service.reply("get_userinfo", FixtureReply::ok(Value::dictionary()));
    auto host = std::make_shared<View>();
    std::weak_ptr<View> weakHost = host;
    bool hudDuringBlock = false;
    int calls = 0;

    AFClient::POST_Path(
        AppUtils::getApiPath("get_userinfo"), Value(), host,
        [weakHost, &hudDuringBlock, &calls](const Value&, const std::string&) {
            ++calls;
            hudDuringBlock = ProgressHUD::forView(weakHost.lock()) != nullptr;
        },
        [&calls](const HttpError&) { ++calls; });

    EXPECT_EQ(calls, 0);  // never inside the call
    EXPECT_TRUE(ProgressHUD::forView(host));
    // The weak pointer shows that the pending request keeps the host alive after the test lets go
    // of it.
    host.reset();  // the screen goes away; the request keeps its view until the reply
    EXPECT_FALSE(weakHost.expired());

    finish();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(hudDuringBlock);
    EXPECT_TRUE(weakHost.expired());  // released once the block and the hiding have run
}

TEST_F(AFClientTest, TheHudIsHiddenAfterAFailureToo) {
    service.reply("get_userinfo", FixtureReply::httpError(502));
    auto host = std::make_shared<View>();
    const auto outcome = post("get_userinfo", Value(), host);
    EXPECT_TRUE(ProgressHUD::forView(host));
    finish();
    EXPECT_EQ(outcome->failed, 1);
    EXPECT_FALSE(ProgressHUD::forView(host));
}

TEST_F(AFClientTest, AFollowUpStartedInTheBlockKeepsItsIndicatorOnTheSameView) {
    service.reply("get_userinfo", FixtureReply::ok(Value::dictionary()));
    service.reply("get_baseinfo", FixtureReply::ok(Value::dictionary()).heldUntilReleased());
    auto host = std::make_shared<View>();
    std::shared_ptr<Outcome> followUp;

    AFClient::POST_Path(
        AppUtils::getApiPath("get_userinfo"), Value(), host,
        [this, host, &followUp](const Value&, const std::string&) { followUp = post("get_baseinfo", Value(), host); },
        nullptr);
    runUntil([&] { return followUp != nullptr; });
    // Runs the first request's hiding, which comes after its block, so the check below sees what
    // is left after it.
    RunLoop::main().runPending();

    EXPECT_TRUE(ProgressHUD::forView(host)) << "the first request's hiding took the follow-up's indicator";
    service.releaseHeld();
    finish();
    EXPECT_EQ(followUp->completed, 1);
    EXPECT_FALSE(ProgressHUD::forView(host));
}

TEST_F(AFClientTest, TwoRequestsCanCompleteInReverseOrder) {
    // The first reply is held so that the second completes first.
    service.reply("get_situation", FixtureReply::ok("first").heldUntilReleased());
    service.reply("get_home_suggest", FixtureReply::ok("second"));
    std::vector<std::string> order;
    auto record = [&order](const Value& reply, const std::string&) { order.push_back(reply["data"].text()); };

    AFClient::POST_Path(AppUtils::getApiPath("get_situation"), Value(), nullptr, record, nullptr);
    AFClient::POST_Path(AppUtils::getApiPath("get_home_suggest"), Value(), nullptr, record, nullptr);
    // Waits for the second reply before releasing the first.
    runUntil([&] { return order.size() == 1; });
    service.releaseHeld();
    finish();

    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
}

// The reply cap holds in the transport too: a body whose HTTP gzip encoding inflates past it ends as a
// failure as it passes the cap, before the server has sent much of it, and never reaches the decoder.
TEST_F(AFClientTest, AReplyInflatingPastTheCapOnTheWayFailsAsTooLarge) {
    // The cap is 1 MiB.
    ReplyDecoder::setMaximumReplyBytes(std::size_t{1} << 20);
    TestServer server;
    const GzipBomb bomb(std::uint64_t{64} << 30);  // 64 GiB of zeros in 64 MiB
    bomb.serve(server.handlers(), "/api/get_situation", "application/octet-stream");
    server.start();

    auto outcome = std::make_shared<Outcome>();
    AFClient::POST_Path(
        server.url("/api/get_situation"), Value(), nullptr,
        [outcome](const Value&, const std::string&) { ++outcome->completed; },
        [outcome](const HttpError& error) {
            ++outcome->failed;
            outcome->error = error;
        });
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    EXPECT_EQ(outcome->completed, 0);
    ASSERT_EQ(outcome->failed, 1);
    EXPECT_EQ(outcome->error.kind, HttpError::Kind::TooLarge);
    // The transfer stops early: under a quarter of the compressed body has been sent by then.
    EXPECT_LT(bomb.sent(), bomb.size() / 4);
}

}  // namespace
