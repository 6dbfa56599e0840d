/*
 * Exercises the fixture HTTP service through a loopback client. Replies are registered per API
 * function name, posted to with form-encoded bodies, and decoded back through ReplyEncoding.
 * Standing replies are set with reply, queued ones with enqueue, and held ones are let go with
 * releaseHeld. The recorded requests are then checked for path, function and decoded fields. Held
 * replies are posted from a second thread with std::async, and waitForRequests confirms the
 * request reached the service before the test checks that it is still pending.
 */
#include "tests/support/fixture/FixtureService.h"
#include "tests/support/fixture/LoopbackClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <future>

namespace {

// Every post sends this content type, so the service parses the body as URL-encoded form fields;
// the field-decoding test relies on that.
constexpr const char* kForm = "application/x-www-form-urlencoded";

class FixtureServiceTest : public ::testing::Test {
protected:
    // Opens a fresh client per call against the service's own port. The Result is empty when the
    // connection fails, so callers that expect a drop test it before dereferencing.
    httplib::Result post(const std::string& path, const std::string& body = "") {
        httplib::Client client = loopbackClient("127.0.0.1", service.port());
        return client.Post(path.c_str(), body, kForm);
    }
    // Undoes the reply encoding and parses the JSON; a body that does not decode gives a default
    // Value, so a raw reply shows up as an equality failure. It dereferences the Result, so it
    // must only get one that connected.
    static Value decoded(const httplib::Result& result) {
        auto json = ReplyEncoding::decode(result->body);
        return json ? Value::fromJson(*json) : Value();
    }

    // One service per test case; its port is read with port() rather than fixed.
    FixtureService service;
};

TEST_F(FixtureServiceTest, AnswersEachKindOfReply) {
    // ok wraps the value as status true with data, and refusal gives status false with an
    // error_msg, as the decoded bodies below show.
    service.reply("get_userinfo", FixtureReply::ok(Value::dictionary({{"city", "北京"}})));
    service.reply("bind_user", FixtureReply::refusal("密码错误"));
    // updated puts the string "updated" in status, and gzip() switches this reply's compression
    // header from the default.
    service.reply("get_baseinfo", FixtureReply::updated(Value::array({1})).gzip());
    service.reply("get_situation", FixtureReply::raw("not compressed"));
    service.reply("get_note_info", FixtureReply::httpError(500));
    service.reply("get_user_note", FixtureReply::dropConnection());

    auto user = post("/api/get_userinfo");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->status, 200);
    EXPECT_EQ(decoded(user), Value::fromJson(R"({"status":true,"data":{"city":"北京"}})"));

    EXPECT_EQ(decoded(post("/api/bind_user")), Value::fromJson(R"({"status":false,"error":{"error_msg":"密码错误"}})"));

    auto structure = post("/api/get_baseinfo");
    EXPECT_EQ(static_cast<unsigned char>(structure->body.back()), 0x1f);  // gzip magic, exchanged to the end
    EXPECT_EQ(decoded(structure), Value::fromJson(R"({"status":"updated","data":[1]})"));

    EXPECT_EQ(post("/api/get_situation")->body, "not compressed");
    EXPECT_EQ(post("/api/get_note_info")->status, 500);
    auto dropped = post("/api/get_user_note");
    EXPECT_TRUE(!dropped || dropped->body.size() < 1024);  // never the whole promised body
    // A function with no reply registered answers 404 rather than an empty success.
    EXPECT_EQ(post("/api/unknown_function")->status, 404);
}

// Queued replies are used first in, first out. Once the queue is empty, the standing reply answers
// every later request, as the last two posts show.
TEST_F(FixtureServiceTest, QueuedRepliesComeFirstInOrderThenTheStandingOne) {
    service.reply("get_situation", FixtureReply::ok("standing"));
    service.enqueue("get_situation", FixtureReply::ok("first"));
    service.enqueue("get_situation", FixtureReply::httpError(503));

    EXPECT_EQ(decoded(post("/api/get_situation"))["data"].text(), "first");
    EXPECT_EQ(post("/api/get_situation")->status, 503);
    EXPECT_EQ(decoded(post("/api/get_situation"))["data"].text(), "standing");
    EXPECT_EQ(decoded(post("/api/get_situation"))["data"].text(), "standing");
}

TEST_F(FixtureServiceTest, RecordsPathFunctionAndDecodedFieldsInOrder) {
    service.reply("get_commoninfo", FixtureReply::updated(service.commonInfo()));
    // The versioned common-info path still maps to the function name get_commoninfo, and the empty
    // updatetime field is recorded as an empty string rather than as missing.
    post(FixtureService::commonInfoPath(), "updatetime=&ver=i_130");
    // The content field uses + for a space and percent-encoded &, = and UTF-8. The decoded value
    // shows the form is split only on raw separators, and fieldNames keeps the order the fields
    // were sent in.
    post("/api/edit_user_note", "z=1&content=%E7%AC%94%E8%AE%B0+a%26b%3Dc&a=pylox");

    const auto all = service.requests();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].path, "/2.0/get_commoninfo/v4");
    EXPECT_EQ(all[0].function, "get_commoninfo");
    EXPECT_EQ(all[0].field("updatetime"), "");

    const auto note = service.lastRequest("edit_user_note");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->fieldNames(), (std::vector<std::string>{"z", "content", "a"}));
    EXPECT_EQ(note->field("content"), "笔记 a&b=c");
    EXPECT_FALSE(note->has("missing"));
    EXPECT_EQ(service.requestCount("edit_user_note"), 1u);
}

TEST_F(FixtureServiceTest, CommonInfoPointsAtTheService) {
    const Value info = service.commonInfo("key1", "42");
    EXPECT_EQ(info["api_rootpath"].text(), "http://127.0.0.1:" + std::to_string(service.port()));
    EXPECT_EQ(info["api_functions"]["get_userinfo"].text(), "<rootpath>/api/get_userinfo");
    EXPECT_EQ(info["app_key"].text(), "key1");
    EXPECT_EQ(service.urlFor("get_commoninfo"), service.rootPath() + "/2.0/get_commoninfo/v4");
    EXPECT_EQ(service.apiFunctions({"bind_user"}).count(), 1u);
}

TEST_F(FixtureServiceTest, AHeldReplyWaitsForRelease) {
    service.reply("get_situation", FixtureReply::ok("late").heldUntilReleased());
    // The post blocks on another thread. waitForRequests(1) proves it has reached the service, so
    // the 50 ms timeout shows the reply is held rather than not yet sent.
    auto pending = std::async(std::launch::async, [this] { return decoded(post("/api/get_situation")); });
    ASSERT_TRUE(service.waitForRequests(1));
    EXPECT_EQ(pending.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    service.releaseHeld();
    EXPECT_EQ(pending.get()["data"].text(), "late");
}

// A release lets go the held replies set before it, even one asked for only afterwards; a held reply set
// after it waits for the next.
TEST_F(FixtureServiceTest, EachReleaseLetsGoTheHeldRepliesSetBeforeIt) {
    service.reply("get_situation", FixtureReply::ok("first").heldUntilReleased());
    // The release comes before any request, so this held reply is already let go and the post
    // answers at once.
    service.releaseHeld();
    EXPECT_EQ(decoded(post("/api/get_situation"))["data"].text(), "first");

    service.reply("get_situation", FixtureReply::ok("second").heldUntilReleased());
    auto pending = std::async(std::launch::async, [this] { return decoded(post("/api/get_situation")); });
    // The count includes the earlier request, so the second post makes it 2.
    ASSERT_TRUE(service.waitForRequests(2));
    EXPECT_EQ(pending.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    service.releaseHeld();
    EXPECT_EQ(pending.get()["data"].text(), "second");
}

// A request is still waiting on a held reply when the service goes out of scope. The destructor
// must let it finish, or pending.get() would block forever; only its return is checked, not its
// outcome.
TEST(FixtureServiceLifetimeTest, StopsWhileAReplyIsStillHeld) {
    std::future<httplib::Result> pending;
    {
        FixtureService service;
        service.reply("get_situation", FixtureReply::ok(1).heldUntilReleased());
        const int port = service.port();
        pending = std::async(std::launch::async, [port] {
            httplib::Client client = loopbackClient("127.0.0.1", port);
            return client.Post("/api/get_situation", "", kForm);
        });
        ASSERT_TRUE(service.waitForRequests(1));
    }
    pending.get();  // the destructor let it go instead of hanging
}

}  // namespace
