// Signing in and recovering a password from inside the tab bar, reached from a guest's completion
// screen: the records held until the last reply, committed user record first, a failure that leaves the
// guest's records alone, and a retry that resumes only for the same typed inputs.

#include "tests/support/ui/BannerPresenterTestApi.h"
#include "account/CompleteDataVC.h"
#include "account/LoginBootstrap.h"
#include "account/OldLoginVC.h"
#include "account/OldSearchPwdVC.h"
#include "account/TabBarEntry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TextField.h"
#include "tests/account/GuestCompletionTest.h"
#include "platform/UsingPlatform.h"

namespace {

class InAppSignInTest : public GuestCompletionTest {
protected:
    // A registered, non-guest account ("bool" 0) with a phone, for the given uid and exam city.
    static Value account(const char* uid, const char* city) {
        return Value::dictionary({{"uid", uid},
                                  {"mobile", "13800138000"},
                                  {"city", city},
                                  {"city_name", "北京"},
                                  {"bool", "0"},
                                  {"registered", "1"}});
    }
    // get_baseinfo replies with one exam_structure entry, which is why one subject is expected.
    // Both first requests, sign-in and recovery, return account 7 in city 1101.
    void serveChain() {
        service.reply("get_baseinfo",
                      FixtureReply::updated(Value::dictionary({{"exam_structure", Value::array({"s1"})}})));
        service.reply("get_user_baseinfo", FixtureReply::ok(Value::dictionary({{"uid", "7"}})));
        for (const char* first : {"bind_user", "forget_password_submit"}) {
            service.reply(first, FixtureReply::ok(Value::dictionary({{"userinfo", account("7", "1101")}})));
        }
    }
    // Sign-in is reached only through the completion screen's link, so the guest's records are
    // stored before it opens.
    std::shared_ptr<OldLoginVC> openSignIn() {
        openCompletion();
        tapAndWait(CompleteDataVC::kLoginLink);
        advance(1);
        return top<OldLoginVC>();
    }
    std::shared_ptr<OldSearchPwdVC> openRecovery() {
        openSignIn();
        tapAndWait("忘记密码");
        advance(1);
        return top<OldSearchPwdVC>();
    }
    // On this screen `valCodeText` takes the password.
    static void fillSignIn(const std::shared_ptr<OldLoginVC>& screen, const std::string& phone,
                           const std::string& password) {
        screen->telText()->setText(phone);
        screen->valCodeText()->setText(password);
    }
};

TEST_F(InAppSignInTest, SignInCommitsTheUserRecordFirstAndReturnsToTheRootASecondLater) {
    serveChain();
    auto screen = openSignIn();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->title(), "登录");
    auto updatesub = record("updatesub");
    // What a listener of "oldlogin" finds stored when it is posted.
    std::vector<std::string> seenAtOldLogin;
    tokens.push_back(NotificationCenter::defaultCenter().addObserver("oldlogin", [&](const Notification&) {
        seenAtOldLogin = {stored(RecordStore::kUserInfo)["uid"].text(),
                          stored(RecordStore::kMainInfo).isMissing() ? "" : "mainInfo",
                          stored(RecordStore::kBaseUserInfo).isMissing() ? "" : "baseUserInfo"};
    }));

    fillSignIn(screen, "13800138000", "secret1");
    tapAndWait("登 录");
    EXPECT_EQ(service.lastRequest("bind_user")->field("password"), "secret1");
    EXPECT_EQ(service.lastRequest("get_baseinfo")->field("city"), "1101");
    EXPECT_EQ(service.lastRequest("get_baseinfo")->field("updatetime"), "");
    // At "oldlogin" only the user record (uid 7) is stored; main info and base user info come
    // after it. Once the chain ends, all three are stored and get_baseinfo was asked for city 1101
    // with an empty "updatetime".
    EXPECT_EQ(seenAtOldLogin, (std::vector<std::string>{"7", "", ""}));
    EXPECT_EQ(stored(RecordStore::kUserInfo)["uid"].text(), "7");
    EXPECT_FALSE(stored(RecordStore::kMainInfo).isMissing());
    EXPECT_EQ(stored(RecordStore::kBaseUserInfo)["uid"].text(), "7");
    EXPECT_EQ(utils.subjectsArray().count(), 1u);
    EXPECT_TRUE(driver.hudVisible()) << "the indicator stays until the end";
    EXPECT_TRUE(updatesub->empty());

    // The indicator, "updatesub" and the return to the tab's root all wait for kReturnDelay. The
    // chooser still presents the same tab bar, so no second one was built.
    advance(TabBarEntry::kReturnDelay + 0.5);
    EXPECT_FALSE(driver.hudVisible());
    EXPECT_EQ(updatesub->size(), 1u);
    EXPECT_EQ(personalStack()->viewControllers().size(), 1u) << "back at the tab's root";
    EXPECT_EQ(chooser->presentedViewController(), tabs) << "no second tab bar";
}

TEST_F(InAppSignInTest, RecoverySendsItsFormAndEndsAsTheSignInDoes) {
    serveChain();
    auto screen = openRecovery();
    ASSERT_NE(screen, nullptr);
    auto oldlogin = record("oldlogin");
    auto updatesub = record("updatesub");
    // Recovery uses the same tag layout as completion: phone, code, new password, repeat.
    fill(screen, {{1, "13800138000"}, {2, "461125"}, {3, "a"}, {4, "a"}});
    tapAndWait("提 交");
    const auto sent = service.lastRequest("forget_password_submit");
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->field("mobile_verificationcode"), "461125");
    EXPECT_EQ(sent->field("newpassword"), "a");
    // "oldlogin" is posted once, before the return delay runs out.
    EXPECT_EQ(oldlogin->size(), 1u);
    advance(TabBarEntry::kReturnDelay + 0.5);
    EXPECT_EQ(updatesub->size(), 1u);
    EXPECT_EQ(personalStack()->viewControllers().size(), 1u);
}

// A failure at each step of each in-app road: the tab bar's banner, the guest's records untouched, and
// what a retry with the same inputs sends.
struct InAppFailure {
    // `road` picks sign-in or recovery, while `function` names the request that fails; they differ
    // for the later steps.
    const char* road;  // the first request
    const char* function;
    FixtureReply reply;
    const char* banner;
    // Requests of the retry, in the order of the chain.
    std::vector<const char*> retrySends;
};

class InAppFailureTest : public InAppSignInTest, public ::testing::WithParamInterface<InAppFailure> {};

TEST_P(InAppFailureTest, LeavesTheGuestsRecordsAndRetriesTheFailedStep) {
    const InAppFailure& c = GetParam();
    serveChain();
    // Only this one failing reply is queued for the step; later requests of the same function fall
    // back to the standing replies from `serveChain`.
    service.enqueue(c.function, c.reply);
    const bool signIn = std::string(c.road) == "bind_user";
    std::shared_ptr<ViewController> screen;
    if (signIn) {
        auto form = openSignIn();
        fillSignIn(form, "13800138000", "secret1");
        screen = form;
    } else {
        screen = openRecovery();
        fill(screen, {{1, "13800138000"}, {2, "461125"}, {3, "new"}, {4, "new"}});
    }
    const char* button = signIn ? "登 录" : "提 交";
    auto oldlogin = record("oldlogin");
    tapAndWait(button);
    EXPECT_EQ(lastBanner(), c.banner);
    EXPECT_FALSE(driver.hudVisible());
    // The guest's uid 3 remains, and neither main info nor base user info was written by the
    // partial chain.
    EXPECT_EQ(stored(RecordStore::kUserInfo)["uid"].text(), "3") << "the guest's record stays";
    EXPECT_TRUE(stored(RecordStore::kMainInfo).isMissing());
    EXPECT_TRUE(stored(RecordStore::kBaseUserInfo).isMissing());
    EXPECT_TRUE(oldlogin->empty());
    EXPECT_EQ(top<ViewController>(), screen);

    // The retry uses the same inputs and is compared against `retrySends`. get_userinfo is
    // filtered out so only the chain's own requests are compared.
    service.clearRequests();
    tapAndWait(button);
    std::vector<std::string> sent;
    for (const auto& request : service.requests()) {
        if (request.function != "get_userinfo") sent.push_back(request.function);
    }
    EXPECT_EQ(sent, std::vector<std::string>(c.retrySends.begin(), c.retrySends.end()));
    EXPECT_EQ(stored(RecordStore::kUserInfo)["uid"].text(), "7");
    EXPECT_EQ(oldlogin->size(), 1u);
}

// The full chain in request order, which a failure of the first request makes the retry send
// again.
std::vector<const char*> wholeChain(const char* first) { return {first, "get_baseinfo", "get_user_baseinfo"}; }

// Per road: a failure of the first request, including a success with an empty userinfo, restarts
// the whole chain. A get_baseinfo failure resumes from get_baseinfo, and a get_user_baseinfo
// failure resends only that request. Only the dropped get_user_baseinfo shows LoginBootstrap's own
// offline text instead of the generic one.
std::vector<InAppFailure> inAppFailures() {
    std::vector<InAppFailure> cases;
    for (const char* road : {"bind_user", "forget_password_submit"}) {
        cases.push_back({road, road, FixtureReply::refusal("手机号或密码错误"), "手机号或密码错误", wholeChain(road)});
        cases.push_back({road, road, FixtureReply::dropConnection(), "似乎已断开与互联网的连接", wholeChain(road)});
        // A success without a user record is no sign-in.
        cases.push_back({road, road, FixtureReply::ok(Value::dictionary({{"userinfo", ""}})), "", wholeChain(road)});
        cases.push_back(
            {road, "get_baseinfo", FixtureReply::refusal("无更新"), "无更新", {"get_baseinfo", "get_user_baseinfo"}});
        cases.push_back({road,
                         "get_baseinfo",
                         FixtureReply::dropConnection(),
                         "似乎已断开与互联网的连接",
                         {"get_baseinfo", "get_user_baseinfo"}});
        cases.push_back(
            {road, "get_user_baseinfo", FixtureReply::refusal("稍后再试"), "稍后再试", {"get_user_baseinfo"}});
        cases.push_back({road,
                         "get_user_baseinfo",
                         FixtureReply::dropConnection(),
                         LoginBootstrap::kBaseInfoNoNetwork,
                         {"get_user_baseinfo"}});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EachStepOfEachRoad, InAppFailureTest, ::testing::ValuesIn(inAppFailures()));

// After a failure past the first request, the next tap resumes with the held account only while the
// typed inputs are those of the held attempt; any change starts over, so the account signed in is the
// one typed now.
struct ResumeCase {
    const char* failing;
    const char* phone;
    const char* password;
    // Expected bind_user count after the second tap: 1 when the held account is resumed, 2 when
    // the sign-in starts over.
    std::size_t signInRequests;
    const char* signedInUid;
    const char* examCity;
};

class InAppResumeTest : public InAppSignInTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(InAppResumeTest, RetryResumesOnlyForTheSameInputs) {
    const ResumeCase& c = GetParam();
    serveChain();
    // The first reply signs in account 7 of city 1101; any later one account 8 of city 3100.
    service.reply("bind_user", FixtureReply::ok(Value::dictionary({{"userinfo", account("8", "3100")}})));
    service.enqueue("bind_user", FixtureReply::ok(Value::dictionary({{"userinfo", account("7", "1101")}})));
    // The failing step is dropped once; after the first tap the guest's record must still be in
    // place.
    service.enqueue(c.failing, FixtureReply::dropConnection());
    auto screen = openSignIn();
    fillSignIn(screen, "13800138000", "secret1");
    tapAndWait("登 录");
    ASSERT_EQ(stored(RecordStore::kUserInfo)["uid"].text(), "3");

    fillSignIn(screen, c.phone, c.password);
    tapAndWait("登 录");
    EXPECT_EQ(service.requestCount("bind_user"), c.signInRequests);
    // When bind_user is not resent, its only request still carries the first phone; otherwise the
    // latest one carries the phone typed now.
    EXPECT_EQ(service.lastRequest("bind_user")->field("mobile"), c.signInRequests == 1 ? "13800138000" : c.phone);
    EXPECT_EQ(stored(RecordStore::kUserInfo)["uid"].text(), c.signedInUid);
    EXPECT_EQ(service.lastRequest("get_baseinfo")->field("city"), c.examCity);
}

// A changed phone with an unchanged password, or a changed password with an unchanged phone, is
// enough to start over and sign in account 8 with exam city 3100.
INSTANTIATE_TEST_SUITE_P(SameOrChangedInputs, InAppResumeTest,
                         ::testing::Values(ResumeCase{"get_baseinfo", "13800138000", "secret1", 1, "7", "1101"},
                                           ResumeCase{"get_baseinfo", "13900139000", "secret1", 2, "8", "3100"},
                                           ResumeCase{"get_user_baseinfo", "13800138000", "secret1", 1, "7", "1101"},
                                           ResumeCase{"get_user_baseinfo", "13800138000", "secret2", 2, "8", "3100"}));

// With an empty city no get_baseinfo is sent and main info stays missing, while the user and base
// user records still commit.
TEST_F(InAppSignInTest, ABlankCityCommitsWithoutAnExamStructure) {
    serveChain();
    service.reply("bind_user", FixtureReply::ok(Value::dictionary({{"userinfo", account("7", "")}})));
    auto screen = openSignIn();
    fillSignIn(screen, "13800138000", "secret1");
    tapAndWait("登 录");
    EXPECT_EQ(service.requestCount("get_baseinfo"), 0u);
    EXPECT_EQ(stored(RecordStore::kUserInfo)["uid"].text(), "7");
    EXPECT_TRUE(stored(RecordStore::kMainInfo).isMissing());
    EXPECT_EQ(stored(RecordStore::kBaseUserInfo)["uid"].text(), "7");
}

// A phone starting with 12, an empty password and a 5-character password are each refused locally.
// Their banners appear through the tab bar, and no bind_user is ever sent.
TEST_F(InAppSignInTest, SignInFormChecksShowThroughTheTabBarAndSendNothing) {
    auto screen = openSignIn();
    const std::pair<const char*, const char*> cases[] = {
        {"12800138000", "secret1"}, {"13800138000", ""}, {"13800138000", "12345"}};
    const char* banners[] = {"请填写正确的手机号", "请填写密码", "密码至少为6位"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        fillSignIn(screen, cases[i].first, cases[i].second);
        ASSERT_TRUE(driver.tap("登 录").ok());
        EXPECT_EQ(lastBanner(), banners[i]);
    }
    EXPECT_EQ(service.requestCount("bind_user"), 0u);
}

}  // namespace
