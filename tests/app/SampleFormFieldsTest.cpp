// The sample service takes form fields only as text, over loopback HTTP as a client sends them: a key or
// a value that is not well-formed UTF-8 once percent-decoded, or that holds a NUL, is refused (the API with
// its refusal envelope, the feedback page with its form again) and nothing at all is stored; Chinese text
// is stored as it was sent.

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "core/ReplyDecoder.h"
#include "tests/support/fixture/LoopbackClient.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tools/sample-service/SampleDatabase.h"
#include "tools/sample-service/SampleFeedbackRoutes.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr const char* kForm = "application/x-www-form-urlencoded";

class SampleFormFieldsTest : public ::testing::Test {
protected:
    SampleFormFieldsTest() {
        server.start(0);
        // The device's account exists before anything is sent: a refused change must leave it as it is.
        EXPECT_EQ(api("get_userinfo", "clientcode=c1")["status"], Value(true));
    }

    httplib::Result post(const std::string& path, const std::string& body) {
        httplib::Client client = loopbackClient(server.rootPath());
        return client.Post(path, body, kForm);
    }
    // The reply envelope of an API call with the form body as written; missing when no 200 reply came.
    Value api(const std::string& function, const std::string& body) {
        const auto result = post("/api/" + function, body);
        if (!result || result->status != 200) return Value();
        return ReplyDecoder::decodeReplyData(result->body).reply;
    }
    // Every row of every table, as text: all that the database holds.
    std::string everything() {
        SampleDatabase db(database);
        std::string rows;
        for (const auto& table : db.query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
            rows += "[" + table[0].value_or("") + "]";
            for (const auto& row : db.query("SELECT * FROM \"" + table[0].value_or("") + "\" ORDER BY rowid")) {
                for (const auto& column : row) rows += column.value_or("NULL") + "|";
                rows += "\n";
            }
        }
        return rows;
    }

    TemporaryHome home;
    const std::string database = home.path() + "/sample.db";
    SampleStore store{database};
    SampleServer server{store};
};

TEST_F(SampleFormFieldsTest, AFieldThatIsNotTextIsRefusedAndNothingIsStored) {
    struct Case {
        const char* what;
        const char* function;
        const char* body;
    };
    const Case cases[] = {
        {"bytes that start no character", "update_userinfo", "clientcode=c1&nickname=%FF%FEab"},
        {"a NUL", "update_userinfo", "clientcode=c1&nickname=a%00b"},
        {"a character cut short", "update_userinfo", "clientcode=c1&nickname=%E5%B0"},
        {"an overlong form", "update_userinfo", "clientcode=c1&nickname=%C0%AF"},
        {"a surrogate", "update_userinfo", "clientcode=c1&nickname=%ED%A0%80"},
        {"a new device's code", "get_userinfo", "clientcode=%FF%C3"},
        {"a note", "edit_user_note", "clientcode=c1&qid=1&content=%FF%FEhello"},
        {"a key", "update_userinfo", "clientcode=c1&nick%FFname=x"},
        {"a key with a NUL", "update_userinfo", "clientcode=c1&nickname%00=x"},
    };
    const std::string before = everything();
    for (const Case& refused : cases) {
        const Value reply = api(refused.function, refused.body);
        EXPECT_EQ(reply["status"], Value(false)) << refused.what << ": " << reply.toJson();
        EXPECT_EQ(reply["error"]["error_msg"].text(), "参数含有无法识别的字符") << refused.what;
    }
    // Fields in the address are fields too.
    const Value inAddress = api("get_userinfo?clientcode=%FF%C3", "");
    EXPECT_EQ(inAddress["status"], Value(false)) << inAddress.toJson();

    // The feedback page refuses with its form again, never the redirect that says it was sent.
    const auto feedback = post(SampleFeedbackRoutes::kSendPath, "uid=1&content=%FF%FEhello");
    ASSERT_TRUE(feedback);
    EXPECT_EQ(feedback->status, 200);
    EXPECT_NE(feedback->body.find(SampleFeedbackRoutes::kNotTextMessage), std::string::npos);
    EXPECT_EQ(everything(), before) << "a refused field was stored";
}

TEST_F(SampleFormFieldsTest, ChineseTextIsStoredAsItWasSent) {
    const Value changed = api("update_userinfo", "clientcode=c1&nickname=%E5%B0%8F%E6%9E%97%F0%9F%98%80");
    EXPECT_EQ(changed["data"]["userinfo"]["nickname"].text(), "小林😀") << changed.toJson();
    EXPECT_EQ(api("get_userinfo", "clientcode=c1")["data"]["nickname"].text(), "小林😀");

    const auto feedback = post(SampleFeedbackRoutes::kSendPath, "uid=1&content=%E9%A2%98%E7%9B%AE%E6%9C%89%E8%AF%AF");
    ASSERT_TRUE(feedback);
    EXPECT_EQ(feedback->status, 303);
    ASSERT_EQ(store.feedback().size(), 1u);
    EXPECT_EQ(store.feedback()[0].second, "题目有误");
}

}  // namespace
