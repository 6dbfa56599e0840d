// The sample service's accounts and object storage over loopback HTTP: accounts apart from devices,
// sign-in, SMS codes read from the service's log, recovery, registration, guest access and completion,
// profile changes, sign-out, secrets kept only as salted hashes, and signed uploads served back.

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <future>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "core/RecordStore.h"
#include "core/ReplyDecoder.h"
#include "platform/net/ObjectStorageClient.h"
#include "platform/net/ObjectStorageSignature.h"
#include "tests/support/fixture/LoopbackClient.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tools/sample-service/SampleAccountStore.h"
#include "tools/sample-service/SampleDatabase.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

namespace {

// The demo account's number and password come from SampleAccountStore; the tests sign in with
// them, and the hash test later checks that this password never appears in the database as
// written.
constexpr const char* kDemo = SampleAccountStore::kDemoMobile;
constexpr const char* kDemoPassword = SampleAccountStore::kDemoPassword;

// A sample service whose SMS log and code clock the test holds.
class AccountService {
public:
    // The store is built before the server that serves it, matching the order of the members
    // below. Both hooks are set before start, so no request reaches the accounts before the log
    // and the clock are in place. Port 0 lets the server take any free port, which root() then
    // reports.
    explicit AccountService(const std::string& database) : store_(database), server_(store_) {
        // Every line the service would send as an SMS is kept in order of arrival; codeFor
        // searches it from the newest. The lock is needed because this hook runs on the server's
        // thread while the test thread reads the log.
        store_.accounts().setCodeLog([this](const std::string& line) {
            std::lock_guard lock(mutex_);
            log_.push_back(line);
        });
        // The account store reads the time only through this clock, so code expiry and the resend
        // interval move only when advanceClock is called. The atomic makes the server thread's
        // read safe against the test thread's write.
        store_.accounts().setClock([this] { return now_.load(); });
        server_.start(0);
    }

    SampleStore& store() { return store_; }
    std::string root() const { return server_.rootPath(); }
    // This reads and then stores rather than adding in one step; only the test thread writes now_
    // in these tests.
    void advanceClock(double seconds) { now_ = now_ + seconds; }

    // The reply of one API function called by the device `client`; missing when no 200 reply.
    Value call(const std::string& function, const std::string& client, httplib::Params form = {}) {
        // The device is named by the clientcode field, sent beside the caller's own fields, so one
        // service can stand for several devices at once.
        form.emplace("clientcode", client);
        // A fresh client is made for every call, so no connection is shared between calls.
        httplib::Client http = loopbackClient(root());
        const auto result = http.Post(("/api/" + function).c_str(), form);
        // Transport failures and non-200 statuses both come back as an empty Value, so callers can
        // tell them from a reply only by its emptiness.
        if (!result || result->status != 200) return Value();
        // Only the decoded reply is kept; callers read its status, data and error fields
        // themselves.
        return ReplyDecoder::decodeReplyData(result->body).reply;
    }
    // The record of a record reply, after checking it is one.
    Value record(const std::string& function, const std::string& client, httplib::Params form = {}) {
        // The status check is an EXPECT, so a refusal is reported but the test goes on with
        // whatever data.userinfo holds, usually blank.
        const Value reply = call(function, client, std::move(form));
        EXPECT_EQ(reply["status"], Value(true)) << function << ": " << reply.toJson();
        return reply["data"]["userinfo"];
    }
    // The counterpart of record: expects status false and returns the error message text, which
    // the tests compare with exact messages.
    std::string refusal(const std::string& function, const std::string& client, httplib::Params form = {}) {
        const Value reply = call(function, client, std::move(form));
        EXPECT_EQ(reply["status"], Value(false)) << function << ": " << reply.toJson();
        return reply["error"]["error_msg"].text();
    }

    // The code the service's log shows last for the number ("" when none).
    std::string codeFor(const std::string& mobile) {
        // The same mutex as the log hook, since the server thread may append while this loop
        // reads.
        std::lock_guard lock(mutex_);
        // Exactly six digits, then the number followed by a space. The trailing space keeps a
        // number from matching a log line for a longer number it is a prefix of. For example, "sms
        // code 123456 to 13500135000 " yields "123456" for 13500135000 but nothing for 1350013500.
        const std::regex line("sms code ([0-9]{6}) to " + mobile + " ");
        // Newest first, so after a second request for the same number the latest code is returned,
        // not the first.
        for (auto it = log_.rbegin(); it != log_.rend(); ++it) {
            std::smatch match;
            if (std::regex_search(*it, match, line)) return match[1];
        }
        // An empty result is how callers see that no code was logged; the tests check for six
        // characters to catch this.
        return {};
    }
    // Asks for a code and reads it from the log.
    std::string sendCode(const std::string& function, const std::string& mobile) {
        // The code is requested from the device "sender", while the tests use it from other
        // devices, so the code goes with the number rather than the device.
        EXPECT_EQ(call(function, "sender", {{"mobile", mobile}})["status"], Value(true)) << function;
        return codeFor(mobile);
    }

private:
    SampleStore store_;
    SampleServer server_;
    // Guards log_ only; the clock has its own atomicity.
    std::mutex mutex_;
    std::vector<std::string> log_;
    // The account clock's starting time in seconds; it changes only through advanceClock.
    std::atomic<double> now_{1700000000.0};
};

// Each test gets its own TemporaryHome and so its own database file; services and direct database
// reads all open the same path.
class SampleAccountTest : public ::testing::Test {
protected:
    std::string database() const { return home_.path() + "/sample.db"; }

    // Every text the database holds about accounts, for looking for secrets in it.
    std::string accountTables() const {
        // Opens the file apart from any AccountService; the hash test calls this only after its
        // service has gone out of scope.
        SampleDatabase db(database());
        std::string all;
        // Every column of every row of these four tables is joined with newlines, with null
        // columns as empty text, so a substring search covers all of it.
        for (const char* table : {"users", "devices", "logins", "verification_codes"})
            for (const auto& row : db.query(std::string("SELECT * FROM ") + table))
                for (const auto& column : row) all += column.value_or("") + "\n";
        return all;
    }

    TemporaryHome home_;
};

// A wrong password, an unknown number and an empty form all get the same message, so a refusal
// does not show which part was wrong.
TEST_F(SampleAccountTest, TheDemoAccountSignsInWithItsWholeHeaderRecordAndDevicesShareIt) {
    AccountService service(database());
    EXPECT_EQ(service.refusal("bind_user", "phone", {{"mobile", kDemo}, {"password", "wrong1"}}), "手机号或密码错误");
    EXPECT_EQ(service.refusal("bind_user", "phone", {{"mobile", "13900139000"}, {"password", kDemoPassword}}),
              "手机号或密码错误");
    EXPECT_EQ(service.refusal("bind_user", "phone", {}), "手机号或密码错误");
    // After three refusals the device still has no number: refused sign-ins leave the device's
    // record as it was.
    EXPECT_TRUE(service.call("get_userinfo", "phone")["data"]["mobile"].isBlank()) << "a refusal binds nothing";

    // The first successful bind; the later checks read the demo account's full header record from
    // this reply.
    const Value record = service.record("bind_user", "phone", {{"mobile", kDemo}, {"password", kDemoPassword}});
    EXPECT_EQ(record["nickname"], Value("小林同学"));
    EXPECT_EQ(record["mobile"], Value(kDemo));
    EXPECT_TRUE(record["registered"].boolValue());
    EXPECT_FALSE(RecordStore::isGuest(record));
    EXPECT_EQ(record["city"], Value("310100"));
    EXPECT_EQ(record["city_name"], Value("上海"));
    EXPECT_FALSE(record["exam_name"].isBlank());
    EXPECT_FALSE(record["subject_name"].isBlank());
    // The keys the header record must fill, each checked on its own so a failure names the key.
    for (const char* key : {"level_text", "level_name", "exp_rate", "userd_days", "amount_lt", "amount_gg",
                            "user_wrongs", "user_collect", "user_note", "exam_schedule", "new_msg"})
        EXPECT_FALSE(record[key].isBlank()) << key;
    EXPECT_EQ(record["exam_schedule"], Value("2027/05/15"));
    EXPECT_GT(record["new_msg"].intValue(), 0);

    // The device now points at the account: its record and uid are the account's, on any device.
    EXPECT_EQ(service.call("get_userinfo", "phone", {{"mobile_model", "Linux"}})["data"], record);
    // A second device signs in to the same account; both then report one uid, while a device that
    // never signed in has another.
    service.record("bind_user", "tablet", {{"mobile", kDemo}, {"password", kDemoPassword}});
    const Value uid = service.call("get_user_baseinfo", "phone")["data"]["uid"];
    EXPECT_EQ(service.call("get_user_baseinfo", "tablet")["data"]["uid"], uid);
    EXPECT_NE(service.call("get_user_baseinfo", "other")["data"]["uid"], uid);
}

// An unknown number and a malformed number are refused with different messages, both before any
// code is logged.
TEST_F(SampleAccountTest, RecoveryUsesAOneTimeCodeFromTheLogAndSignsTheDeviceIn) {
    AccountService service(database());
    EXPECT_EQ(service.refusal("forget_password_verificationcode", "phone", {{"mobile", "13900139000"}}),
              "该手机号尚未注册");
    EXPECT_EQ(service.refusal("forget_password_verificationcode", "phone", {{"mobile", "1380013800x"}}),
              "手机号格式不正确");
    // The clock has not moved since this request, so the next request for the same number falls
    // within the resend interval and is refused.
    const std::string code = service.sendCode("forget_password_verificationcode", kDemo);
    ASSERT_EQ(code.size(), 6u) << "the code is written to the service's log";
    EXPECT_EQ(service.refusal("forget_password_verificationcode", "phone", {{"mobile", kDemo}}),
              "发送过于频繁，请60秒后再试");

    // The wrong code is picked to differ from the real one: 000000 normally, 000001 when the real
    // code happens to be 000000, so the wrong guess can never match by chance.
    const httplib::Params wrong{{"mobile", kDemo},
                                {"mobile_verificationcode", code == "000000" ? "000001" : "000000"},
                                {"newpassword", "fresh99"}};
    EXPECT_EQ(service.refusal("forget_password_submit", "phone", wrong), "验证码错误或已过期");
    const httplib::Params right{{"mobile", kDemo}, {"mobile_verificationcode", code}, {"newpassword", "fresh99"}};
    const Value record = service.record("forget_password_submit", "phone", right);
    EXPECT_EQ(record["mobile"], Value(kDemo));
    EXPECT_EQ(service.call("get_userinfo", "phone")["data"]["mobile"], Value(kDemo)) << "the device is signed in";
    // Submitting the same right form again is refused, so a code is spent by its first successful
    // use.
    EXPECT_EQ(service.refusal("forget_password_submit", "phone", right), "验证码错误或已过期") << "one use";

    // Recovery replaced the password: another device is refused the old one and accepted with the
    // new one.
    EXPECT_EQ(service.refusal("bind_user", "tablet", {{"mobile", kDemo}, {"password", kDemoPassword}}),
              "手机号或密码错误");
    service.record("bind_user", "tablet", {{"mobile", kDemo}, {"password", "fresh99"}});
}

// All four cases share one service and one account, so the order of the clock and the requests
// across cases matters.
TEST_F(SampleAccountTest, CodesExpireAfterTenMinutesAndAreVoidAfterFiveWrongTries) {
    AccountService service(database());
    struct Case {
        const char* name;
        double wait;
        int wrongTries;
        bool accepted;
    };
    // 599 and 601 seconds straddle ten minutes; four and five wrong tries straddle the limit. A
    // wait of 0 keeps the try cases well inside the ten minutes.
    const Case cases[] = {
        {"within ten minutes", 599, 0, true},
        {"after ten minutes", 601, 0, false},
        {"after four wrong tries", 0, 4, true},
        {"after five wrong tries", 0, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this step every case after the first would ask for a code within the resend
        // interval of the one before, and no new code would be logged.
        service.advanceClock(61);  // past the resend interval
        const std::string code = service.sendCode("forget_password_verificationcode", kDemo);
        service.advanceClock(c.wait);
        // The same trick as in the recovery test: the wrong code differs from the real one
        // whatever the real one is.
        const std::string wrong = code == "999999" ? "999998" : "999999";
        // Wrong tries go through call, not refusal, so their replies are not checked; only their
        // count matters.
        for (int i = 0; i < c.wrongTries; ++i)
            service.call("forget_password_submit", "phone",
                         {{"mobile", kDemo}, {"mobile_verificationcode", wrong}, {"newpassword", kDemoPassword}});
        // The new password is the demo password, so an accepted case leaves sign-in unchanged for
        // the cases after it.
        const Value reply =
            service.call("forget_password_submit", "phone",
                         {{"mobile", kDemo}, {"mobile_verificationcode", code}, {"newpassword", kDemoPassword}});
        EXPECT_EQ(reply["status"], Value(c.accepted)) << reply.toJson();
    }
}

TEST_F(SampleAccountTest, RegistrationSavesTheAccountThenConfirmsTheNumberWithACode) {
    AccountService service(database());
    // A device never seen before gets a blank, unregistered record.
    const Value blank = service.call("get_userinfo", "new")["data"];
    EXPECT_TRUE(blank["city"].isBlank());
    EXPECT_FALSE(blank["registered"].boolValue());

    // An unsupported city makes the whole save fail, nickname and password included, as the later
    // record shows only the second attempt's values.
    EXPECT_EQ(
        service.refusal("update_userinfo", "new", {{"nickname", "新同学"}, {"password", "secret1"}, {"city", "999"}}),
        "暂不支持该城市");
    // Saved with a nickname, a password and a city but no number, so the account is not yet
    // registered.
    const Value first =
        service.record("update_userinfo", "new", {{"nickname", "新同学"}, {"password", "secret1"}, {"city", "440300"}});
    EXPECT_EQ(first["nickname"], Value("新同学"));
    EXPECT_EQ(first["city_name"], Value("深圳"));
    EXPECT_FALSE(first["exam"].isBlank());
    EXPECT_TRUE(first["mobile"].isBlank());
    EXPECT_FALSE(first["registered"].boolValue()) << "registered once it also has a number";

    // The demo's number is taken; a code sent to it changes nothing.
    const std::string taken = service.sendCode("send_mobile_verificationcode", kDemo);
    // The demo's number is refused as taken even with a code really sent to it.
    EXPECT_EQ(service.refusal("update_userinfo", "new", {{"mobile", kDemo}, {"mobile_verificationcode", taken}}),
              "该手机号已注册");
    // A recovery code does not confirm a number.
    EXPECT_EQ(
        service.refusal("update_userinfo", "new", {{"mobile", "13700137000"}, {"mobile_verificationcode", taken}}),
        "验证码错误或已过期");

    // Only a code sent to this very number confirms it; the code sent to the demo's number was
    // refused above.
    const std::string code = service.sendCode("send_mobile_verificationcode", "13700137000");
    const Value second =
        service.record("update_userinfo", "new", {{"mobile", "13700137000"}, {"mobile_verificationcode", code}});
    EXPECT_EQ(second["mobile"], Value("13700137000"));
    EXPECT_TRUE(second["registered"].boolValue());
    EXPECT_EQ(second["nickname"], Value("新同学")) << "the whole record comes back";
    EXPECT_EQ(second["city_name"], Value("深圳"));

    // A different device signs in with the number confirmed and the password saved earlier,
    // reaching the same account.
    EXPECT_EQ(service.record("bind_user", "other", {{"mobile", "13700137000"}, {"password", "secret1"}})["nickname"],
              Value("新同学"));
}

// The form field bool set to 1 makes the device a guest, as the checks on the reply show.
TEST_F(SampleAccountTest, AGuestPicksACityAndLaterCompletesTheAccount) {
    AccountService service(database());
    EXPECT_EQ(service.refusal("update_userinfo", "guest", {{"city", "000000"}, {"bool", "1"}}), "暂不支持该城市");
    const Value guest = service.record("update_userinfo", "guest", {{"city", "110100"}, {"bool", "1"}});
    // The guest's nickname is built from its uid, so the uid is read first to compute the expected
    // name.
    const std::string uid = service.call("get_user_baseinfo", "guest")["data"]["uid"].text();
    EXPECT_TRUE(RecordStore::isGuest(guest));
    EXPECT_TRUE(guest["is_login"].boolValue());
    EXPECT_EQ(guest["nickname"], Value("游客" + uid));
    EXPECT_EQ(guest["city_name"], Value("北京"));
    EXPECT_FALSE(guest["registered"].boolValue());

    const std::string code = service.sendCode("send_mobile_verificationcode", "15000150000");
    // bool 0 with a confirmed number and a password turns the guest into a registered account; the
    // city picked as a guest is kept.
    const Value done = service.record(
        "update_userinfo", "guest",
        {{"mobile", "15000150000"}, {"mobile_verificationcode", code}, {"password", "guest1"}, {"bool", "0"}});
    EXPECT_FALSE(RecordStore::isGuest(done));
    EXPECT_TRUE(done["registered"].boolValue());
    EXPECT_EQ(done["city_name"], Value("北京"));
    // Signing in from another device shows the completed account now has a working password.
    service.record("bind_user", "laptop", {{"mobile", "15000150000"}, {"password", "guest1"}});
}

TEST_F(SampleAccountTest, ProfileChangesApplyWholeOrNotAtAll) {
    AccountService service(database());
    // The demo account is bound first; every change below applies to it.
    service.record("bind_user", "phone", {{"mobile", kDemo}, {"password", kDemoPassword}});

    EXPECT_EQ(service.record("update_userinfo", "phone", {{"exam_schedule", "2027/06/01"}})["exam_schedule"],
              Value("2027/06/01"));
    EXPECT_EQ(service.record("update_userinfo", "phone", {{"img", "http://corvastel.localhost/a.png"}})["img"],
              Value("http://corvastel.localhost/a.png"));
    EXPECT_EQ(service.record("update_userinfo", "phone", {{"nickname", "林同学"}})["nickname"], Value("林同学"));
    // moved is the record every refused change below is compared with.
    const Value moved = service.record("update_userinfo", "phone", {{"update_city", "510100"}});
    EXPECT_EQ(moved["city_name"], Value("成都"));

    struct Case {
        httplib::Params form;
        const char* refusal;
    };
    // The second case pairs a valid nickname with a bad city; the comparison with moved shows the
    // nickname was not applied either. A new password needs the right current one, and a new
    // number needs a code.
    const Case refused[] = {
        {{{"update_city", "999"}}, "暂不支持该城市"},
        {{{"nickname", "新名字"}, {"update_city", "999"}}, "暂不支持该城市"},
        {{{"oldpassword", "wrong1"}, {"newpassword", "another1"}}, "当前密码错误"},
        {{{"newpassword", "another1"}}, "当前密码错误"},
        {{{"oldpassword", kDemoPassword}, {"newpassword", ""}}, "请输入新密码"},
        {{{"nickname", " "}}, "请填写昵称"},
        {{{"mobile", "13600136000"}}, "请填写验证码"},
        {{}, "没有要修改的资料"},
    };
    // Each refusal message is checked, then the whole record is compared with moved, so no field
    // of a refused form slips in.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.refusal);
        EXPECT_EQ(service.refusal("update_userinfo", "phone", c.form), c.refusal);
        EXPECT_EQ(service.call("get_userinfo", "phone")["data"], moved) << "a refused change changes nothing";
    }

    // With the right current password the change succeeds; another device is then refused the old
    // password and accepted with the new one.
    service.record("update_userinfo", "phone", {{"oldpassword", kDemoPassword}, {"newpassword", "another1"}});
    EXPECT_EQ(service.refusal("bind_user", "tablet", {{"mobile", kDemo}, {"password", kDemoPassword}}),
              "手机号或密码错误");
    service.record("bind_user", "tablet", {{"mobile", kDemo}, {"password", "another1"}});

    // A new number, confirmed: the account signs in with it, no longer with the old one.
    const std::string code = service.sendCode("send_mobile_verificationcode", "13600136000");
    // The new number is confirmed with its code; the laptop can then sign in with it, while the
    // demo's old number is refused.
    service.record("update_userinfo", "phone", {{"mobile", "13600136000"}, {"mobile_verificationcode", code}});
    service.record("bind_user", "laptop", {{"mobile", "13600136000"}, {"password", "another1"}});
    EXPECT_EQ(service.refusal("bind_user", "laptop", {{"mobile", kDemo}, {"password", "another1"}}),
              "手机号或密码错误");
}

TEST_F(SampleAccountTest, ExamAndSubjectMoveTogetherAndWhatTheTestsTabListsFollows) {
    AccountService service(database());
    // The demo account starts on exam 1.
    const Value demo = service.record("bind_user", "phone", {{"mobile", kDemo}, {"password", kDemoPassword}});
    EXPECT_EQ(demo["exam"], Value("1"));
    // Reads the chapter list of the first test type of the phone's test tab, fetched anew on each
    // call so it follows the account's changes.
    auto chapters = [&service] {
        return service.call("get_test_baseinfo", "phone")["data"]["test_type"][0]["category"];
    };
    EXPECT_EQ(chapters()[0]["n"], Value("第一章 会计概述"));

    // The side menu sends both; the chooser one of them.
    const Value moved = service.record("update_userinfo", "phone", {{"subject", "202"}, {"exam", "2"}});
    EXPECT_EQ(moved["exam_name"], Value("中级会计职称"));
    EXPECT_EQ(moved["subject_name"], Value("财务管理"));
    EXPECT_EQ(moved["nickname"], demo["nickname"]);
    EXPECT_EQ(chapters()[0], Value::dictionary({{"n", "第一章 财务管理基础"}, {"key", "zjcs_4001"}}));
    // The chapter key from the new subject's list builds a suite whose title names that chapter.
    const Value suite = service.call("create_test_suit", "phone", {{"test_type", "zjcs_4001"}, {"test_option", ""}});
    EXPECT_EQ(suite["data"]["suitdata"]["title"], Value("第一章 财务管理基础 章节测试"));
    // A subject alone is accepted when it belongs to the account's current exam.
    EXPECT_EQ(service.record("update_userinfo", "phone", {{"subject", "201"}})["subject_name"], Value("中级会计实务"));
    // A new exam alone keeps no subject of the old one: its first subject is taken.
    const Value back = service.record("update_userinfo", "phone", {{"exam", "1"}});
    // Going back to exam 1 alone gives that exam's first subject.
    EXPECT_EQ(back["subject"], Value("101"));

    struct Case {
        httplib::Params form;
        const char* refusal;
    };
    // Exam 3 and exam 9 are refused with different messages; subject 201 is refused alone and also
    // beside exam 2, because each subject must belong to the exam the account ends up with.
    for (const Case& c : {Case{{{"exam", "3"}}, "该考试即将推出"}, Case{{{"exam", "9"}}, "考试不存在"},
                          Case{{{"subject", "201"}}, "科目不存在"},  // not of the account's exam
                          Case{{{"subject", "101"}, {"exam", "2"}}, "科目不存在"}}) {
        SCOPED_TRACE(c.refusal);
        EXPECT_EQ(service.refusal("update_userinfo", "phone", c.form), c.refusal);
        // back is the record every refused case is compared with.
        EXPECT_EQ(service.call("get_userinfo", "phone")["data"], back) << "a refused change changes nothing";
    }
}

TEST_F(SampleAccountTest, SigningOutGivesTheDeviceAFreshBlankAccount) {
    AccountService service(database());
    service.record("bind_user", "phone", {{"mobile", kDemo}, {"password", kDemoPassword}});
    const Value demoUid = service.call("get_user_baseinfo", "phone")["data"]["uid"];

    // The sign-out reply already carries the device's new blank record, which get_userinfo then
    // returns too.
    const Value reply = service.call("unbind_user", "phone");
    ASSERT_EQ(reply["status"], Value(true));
    const Value record = reply["data"];
    EXPECT_TRUE(record["mobile"].isBlank());
    EXPECT_TRUE(record["city"].isBlank());
    EXPECT_FALSE(record["registered"].boolValue());
    EXPECT_FALSE(RecordStore::isGuest(record));
    EXPECT_EQ(service.call("get_userinfo", "phone")["data"], record);
    // The device's uid changes, so it points at a new account rather than a cleared demo.
    EXPECT_NE(service.call("get_user_baseinfo", "phone")["data"]["uid"], demoUid);

    // Signing in again brings back the demo's original uid.
    service.record("bind_user", "phone", {{"mobile", kDemo}, {"password", kDemoPassword}});
    EXPECT_EQ(service.call("get_user_baseinfo", "phone")["data"]["uid"], demoUid) << "the account itself stays";
}

TEST_F(SampleAccountTest, PasswordsAndCodesAreKeptOnlyAsSaltedHashes) {
    std::string code;
    {
        AccountService service(database());
        service.record("update_userinfo", "a", {{"nickname", "甲"}, {"password", "same-secret"}, {"city", "110100"}});
        service.record("update_userinfo", "b", {{"nickname", "乙"}, {"password", "same-secret"}, {"city", "110100"}});
        code = service.sendCode("send_mobile_verificationcode", "13500135000");
        ASSERT_EQ(code.size(), 6u);
    }
    const std::string stored = accountTables();
    EXPECT_EQ(stored.find("same-secret"), std::string::npos);
    EXPECT_EQ(stored.find(kDemoPassword), std::string::npos);
    // Checks that "$" followed by the code is absent from every stored text.
    EXPECT_EQ(stored.find("$" + code), std::string::npos);
    SampleDatabase db(database());
    // Three hashed passwords: the demo's and the two accounts made above.
    const auto hashes = db.query("SELECT password_hash FROM logins WHERE password_hash IS NOT NULL");
    ASSERT_EQ(hashes.size(), 3u) << "the demo account and the two new ones";
    // Rows 1 and 2 are taken to be the two new accounts, which depends on the order the query
    // returns.
    EXPECT_NE(hashes[1][0], hashes[2][0]) << "the same password is salted differently";
}

// --- Object storage ---

std::shared_ptr<ObjectStorageCredentialProvider> signer(const std::string& id, const std::string& secret) {
    // The provider signs each text with the given id and secret; the error out-parameter is left
    // untouched and the authorization text is returned.
    return std::make_shared<ObjectStorageCredentialProvider>(
        [id, secret](const std::string& text, std::optional<ObjectStorageError>&) {
            return ObjectStorageSignature::authorization(id, secret, text);
        });
}

// Puts the object and waits (in real time, bounded) for the client to finish.
std::optional<ObjectStorageError> put(const std::string& endpoint, const std::string& secret,
                                      ObjectStoragePutRequest request) {
    // No retries, so a refused upload comes back as an error on the first answer.
    ObjectStorageConfiguration configuration;
    configuration.maxRetryCount = 0;
    ObjectStorageClient client(endpoint, signer("key-id", secret), configuration);
    std::promise<std::optional<ObjectStorageError>> done;
    // The continuation hands the task's error to the promise; an empty optional means the upload
    // succeeded.
    client.putObject(std::move(request))->continueWith([&done](const ObjectStorageTask& task) {
        done.set_value(task.error());
    });
    auto future = done.get_future();
    // The wait is bounded by TestDeadline, so a stalled upload fails the test here.
    EXPECT_EQ(future.wait_until(TestDeadline::fromNow()), std::future_status::ready);
    return future.get();
}

TEST_F(SampleAccountTest, StorageKeepsSignedUploadsAndServesThemBackByPathAndByBucketHost) {
    AccountService service(database());
    // The explicit length keeps every byte, including the zero bytes that would end a plain C
    // string.
    const std::string jpeg("\xff\xd8\xff\xe0\x00\x10JFIF\x00", 11);
    // Bucket, object key, content type and body, reused by every upload below.
    const ObjectStoragePutRequest photo{"corvastel", "app/pylox/user/photo/20270515093000.png", "image/png", jpeg};
    // The port is whatever follows the last colon of the service's root.
    const std::string port = service.root().substr(service.root().rfind(':') + 1);
    const std::string local = "http://localhost:" + port;  // the endpoint as the run script gives it

    // With no access key set on the service, even a correctly formed upload is refused with 403.
    const auto without = put(local, "s3cret", photo);
    ASSERT_TRUE(without.has_value()) << "no access key set: every upload is refused";
    EXPECT_EQ(without->code, 403);

    service.store().objects().setAccessKey("key-id", "s3cret");
    // A signature made with the wrong secret is refused by the server itself, not by the client.
    const auto forged = put(local, "guessed", photo);
    ASSERT_TRUE(forged.has_value());
    EXPECT_EQ(forged->domain, ObjectStorageError::kServerDomain);
    EXPECT_EQ(forged->code, 403);

    httplib::Client http = loopbackClient(service.root());
    // The two refused uploads stored nothing.
    EXPECT_EQ(http.Get("/corvastel/app/pylox/user/photo/20270515093000.png")->status, 404) << "nothing stored";

    // The right secret succeeds; the object is then served back by path with its body and content
    // type.
    EXPECT_FALSE(put(local, "s3cret", photo).has_value());
    const auto byPath = http.Get("/corvastel/app/pylox/user/photo/20270515093000.png");
    ASSERT_TRUE(byPath);
    EXPECT_EQ(byPath->status, 200);
    EXPECT_EQ(byPath->body, jpeg);
    EXPECT_EQ(byPath->get_header_value("Content-Type"), "image/png");

    // The saved address names the bucket as the host's first label.
    const auto byHost =
        http.Get("/app/pylox/user/photo/20270515093000.png", httplib::Headers{{"Host", "corvastel.localhost:" + port}});
    ASSERT_TRUE(byHost);
    EXPECT_EQ(byHost->status, 200);
    EXPECT_EQ(byHost->body, jpeg);

    // Keys with characters that travel percent-encoded are signed and stored as they are.
    ObjectStoragePutRequest spaced = photo;
    // A key with a space is signed and stored as written, then fetched with the space
    // percent-encoded.
    spaced.objectKey = "app/pylox/user/photo/a b.png";
    EXPECT_FALSE(put(local, "s3cret", spaced).has_value());
    EXPECT_EQ(http.Get("/corvastel/app/pylox/user/photo/a%20b.png")->body, jpeg);

    // The service's own pages keep their routes.
    EXPECT_EQ(http.Get("/img/icon/lianxi.png")->status, 200);
}

// The process's resident set and its peak since the last reset, in bytes.
std::size_t statusBytes(const std::string& field) {
    // Each line reads like "VmHWM:    2048 kB": stoul skips the spaces and stops at the unit, and
    // the kilobytes are turned into bytes, here 2097152. A field not found gives 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field + ":")) return std::stoul(line.substr(field.size() + 1)) * 1024;
    return 0;
}

// Streams `length` zero bytes to PUT `path`; the outcome, which may be a connection the service closed.
httplib::Result putZeros(const std::string& root, const std::string& path, std::size_t length,
                         httplib::Headers headers) {
    // One 64 KiB piece of zeros serves every write, so the client holds no more than that however
    // long the body is.
    httplib::Client http = loopbackClient(root);
    const std::string piece(64 * 1024, '\0');
    return http.Put(
        path.c_str(), headers, length,
        [&piece, length](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // Writes at most the bytes still owed: for 1000 bytes one write of 1000 at offset 0;
            // for 256 MiB 4096 writes of a full piece. The length is declared up front.
            return sink.write(piece.data(), std::min(piece.size(), length - offset));
        },
        "image/jpeg");
}

TEST_F(SampleAccountTest, AnUploadRefusedFromItsHeadersIsNeverHeldInMemory) {
    AccountService service(database());
    service.store().objects().setAccessKey("key-id", "s3cret");
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    const std::string key = "/corvastel/app/pylox/user/photo/big.jpg";

    // On Linux, writing 5 to clear_refs resets VmHWM, so the peak read below covers only this
    // upload.
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const std::size_t before = statusBytes("VmRSS");
    const auto unsigned256 = putZeros(service.root(), key, 256 * kMiB, {});
    // Growth is the new peak minus the resident set before the upload; a 256 MiB body held in
    // memory would raise it far past 16 MiB.
    const std::size_t growth = statusBytes("VmHWM") - before;
    EXPECT_LT(growth, 16 * kMiB) << growth / kMiB << " MiB";
    // The refusal comes before the body; the body is left unread and the connection closed.
    if (unsigned256) EXPECT_EQ(unsigned256->status, 403);

    // A signed upload longer than the service keeps is refused from its length alone.
    const std::string date = "Sat, 15 May 2027 09:30:00 GMT";
    // The signed headers are built once, over a request with an empty body and a fixed date, and
    // reused for both signed uploads below.
    const ObjectStoragePutRequest big{"corvastel", "app/pylox/user/photo/big.jpg", "image/jpeg", ""};
    const httplib::Headers signedHeaders{
        {"Date", date},
        {"Authorization",
         ObjectStorageSignature::authorization("key-id", "s3cret", ObjectStorageClient::textToSign(big, date))
             .value_or("")}};
    // 64 MiB is refused from its declared length with 400; here too a reply may not arrive.
    const auto tooLong = putZeros(service.root(), key, 64 * kMiB, signedHeaders);
    if (tooLong) EXPECT_EQ(tooLong->status, 400);
    // What follows a refusal is dropped for a while before the connection closes, so the client hears why.
    const auto shortUnsigned = putZeros(service.root(), key, 1000, {});
    ASSERT_TRUE(shortUnsigned);
    EXPECT_EQ(shortUnsigned->status, 403);

    httplib::Client http = loopbackClient(service.root());
    // None of the refused uploads stored anything.
    EXPECT_EQ(http.Get(key.c_str())->status, 404) << "nothing stored";
    // The same signature over a body of the length it declares is kept.
    const auto kept = putZeros(service.root(), key, 1000, signedHeaders);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->status, 200);
    EXPECT_EQ(http.Get(key.c_str())->body, std::string(1000, '\0'));
}

}  // namespace
