/*
 * Drives the registration walk-through opened by the chooser's "注册" against the fixture service.
 * The account step checks nickname and password lengths locally and sends nothing when they fail.
 * The city sent comes from the located city or from the picker after a refusal. A phone step
 * follows only while the saved record lacks a phone, and the request chain ends in the tab bar.
 * Each test sets its replies before opening the screen, and `waitReplies` lets queued replies land
 * before checks.
 */
#include "tests/support/ui/BannerPresenterTestApi.h"
#include "account/GuideRegisterViewController.h"
#include "account/SmsCodeButton.h"
#include "account/TabBarEntry.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "tests/account/SignInTest.h"
#include "platform/UsingPlatform.h"

namespace {

class GuideRegisterViewControllerTest : public SignInTest {
protected:
    // The picker offers only 上海 (3101) and 杭州 (3301), and the located city 杭州 with no location
    // failure becomes the city button's first title.
    void SetUp() override {
        SignInTest::SetUp();
        Value base = utils.baseDic();
        base.set("citys", Value::dictionary({{"allcity", Value::array({city("上海", "3101", "shanghai"),
                                                                       city("杭州", "3301", "hangzhou")})}}));
        utils.setBaseDic(base);
        utils.setCurrenLocation("杭州");
        utils.setLocationFailed("");
    }
    static Value city(const char* n, const char* k, const char* py) {
        return Value::dictionary({{"n", n}, {"k", k}, {"py", py}, {"sz", ""}});
    }
    std::shared_ptr<GuideRegisterViewController> openRegistration() {
        showChoices();
        return openFromChooser<GuideRegisterViewController>("注册");
    }
    // Visibility::Any reaches fields of a step that is not on screen yet.
    void setField(int tag, const std::string& text) {
        auto field = std::dynamic_pointer_cast<TextField>(driver.findTag(tag, Visibility::Any));
        ASSERT_NE(field, nullptr) << tag;
        field->setText(text);
    }
    void fillAccount(const std::string& nickname, const std::string& password, const std::string& repeat) {
        setField(GuideRegisterViewController::kNicknameTag, nickname);
        setField(GuideRegisterViewController::kPasswordTag, password);
        setField(GuideRegisterViewController::kRepeatTag, repeat);
    }
    // uid 9 in city 3301; an empty mobile is what leads to the phone step.
    static Value accountRecord(const char* mobile = "") {
        return Value::dictionary({{"uid", "9"}, {"city", "3301"}, {"city_name", "杭州"}, {"mobile", mobile}});
    }
    // The city button's title carries three leading spaces before the name.
    std::string cityTitle() {
        return std::dynamic_pointer_cast<Button>(driver.findTag(GuideRegisterViewController::kCityTag))->currentTitle();
    }
};

// Lengths count UTF-16 units: "😀" is one character but two units, so it meets the 2 minimum.
// Twelve CJK characters pass and thirteen fail the 12 maximum; passwords must be 6 to 16 long. A
// form that passes is sent and refused with "暂不支持该城市", so that banner marks a send.
TEST_F(GuideRegisterViewControllerTest, AccountStepLengthsCountUtf16Units) {
    struct Case {
        std::string nickname;
        std::string password;
        const char* banner;  // "" when sent
    };
    const std::string twelve = "一二三四五六七八九十一二";
    const Case cases[] = {
        {"", "secret", "请填写昵称"},
        {"a", "secret", "昵称应为2-12位字符"},
        {"😀", "secret", ""},  // one character, two units
        {twelve, "secret", ""},
        {twelve + "a", "secret", "昵称应为2-12位字符"},
        {"ab", "12345", "密码应为6-16位字符"},
        {"ab", "1234567890123456", ""},
        {"ab", "12345678901234567", "密码应为6-16位字符"},
    };
    service.reply("update_userinfo", FixtureReply::refusal("暂不支持该城市"));
    openRegistration();
    for (const Case& c : cases) {
        // Banners and recorded requests are cleared per case, so each case sees exactly one banner
        // and its own requests.
        BannerPresenterTestApi::forgetAll();
        service.clearRequests();
        fillAccount(c.nickname, c.password, c.password);
        ASSERT_TRUE(driver.tap("下一步").ok());
        waitReplies();
        const bool sent = std::string(c.banner).empty();
        EXPECT_EQ(service.requestCount("update_userinfo"), sent ? 1u : 0u) << c.nickname << " / " << c.password;
        EXPECT_EQ(bannerTitles(), std::vector<std::string>{sent ? "暂不支持该城市" : c.banner}) << c.nickname;
    }
}

TEST_F(GuideRegisterViewControllerTest, StepButtonsAndTheCodeButtonAreBoldFifteen) {
    serveChain(accountRecord());
    openRegistration();
    // A missing button yields a default Font, so its comparison fails instead of crashing.
    auto font = [this](const std::string& title) {
        auto button = std::dynamic_pointer_cast<Button>(driver.find(title, Visibility::Any));
        return button ? button->titleLabel()->font() : Font{};
    };
    EXPECT_EQ(font("下一步"), Font::boldSystem(15));
    fillAccount("小林", "secret", "secret");
    ASSERT_TRUE(driver.tap("下一步").ok());
    waitReplies();
    ASSERT_TRUE(driver.shows("手机验证"));
    EXPECT_EQ(font("开始"), Font::boldSystem(15));
    EXPECT_EQ(font("获取验证码"), Font::boldSystem(15));
}

// The located city 拉萨 is not in the city list, so the first "下一步" asks for a new choice. 上海 is
// then sent and refused. 杭州 finally passes, and get_baseinfo is sent for city 3301 with no
// "updatetime" field.
TEST_F(GuideRegisterViewControllerTest, ARefusedCityIsChosenAgainInThePicker) {
    utils.setCurrenLocation("拉萨");
    service.enqueue("update_userinfo", FixtureReply::refusal("暂不支持该城市"));
    serveChain(accountRecord());
    auto screen = openRegistration();
    EXPECT_EQ(cityTitle(), "   拉萨");
    fillAccount("小林", "secret", "secret");
    ASSERT_TRUE(driver.tap("下一步").ok());
    EXPECT_EQ(bannerTitles(), std::vector<std::string>{"暂无该城市数据,请重新选择"});

    ASSERT_TRUE(driver.tapTag(GuideRegisterViewController::kCityTag).ok());
    advance(1);
    ASSERT_TRUE(driver.tap("上海").ok());
    advance(1);
    EXPECT_EQ(cityTitle(), "   上海");
    ASSERT_TRUE(driver.tap("下一步").ok());
    waitReplies();
    EXPECT_EQ(bannerTitles().back(), "暂不支持该城市");
    EXPECT_EQ(service.lastRequest("update_userinfo")->field("city"), "3101");

    ASSERT_TRUE(driver.tapTag(GuideRegisterViewController::kCityTag).ok());
    advance(1);
    ASSERT_TRUE(driver.tap("杭州").ok());
    advance(1);
    ASSERT_TRUE(driver.tap("下一步").ok());
    waitReplies();
    EXPECT_EQ(service.lastRequest("update_userinfo")->field("city"), "3301");
    EXPECT_EQ(service.lastRequest("get_baseinfo")->field("city"), "3301");
    EXPECT_FALSE(service.lastRequest("get_baseinfo")->has("updatetime"));
    // Index 2 is the phone step ("手机验证"), reached because the reply's record has no mobile.
    EXPECT_EQ(screen->currenIndex(), 2);
    EXPECT_TRUE(driver.shows("手机验证"));
}

// With a phone in the replied record, the walk-through stays at index 1.
TEST_F(GuideRegisterViewControllerTest, NoPhoneStepWhenTheSavedRecordHasAPhone) {
    serveChain(accountRecord("13800138000"));
    auto screen = openRegistration();
    fillAccount("小林", "secret", "secret");
    ASSERT_TRUE(driver.tap("下一步").ok());
    waitReplies();
    EXPECT_EQ(screen->currenIndex(), 1);
    EXPECT_TRUE(driver.shows("注册新用户"));
}

// A stored record with a city opens straight at the phone step. The first get_user_baseinfo is
// dropped, and the retry sends only get_user_baseinfo, not update_userinfo again. "updatesub" is
// still unposted when the tab bar appears, and the chooser's stack returns to one screen after the
// return delay.
TEST_F(GuideRegisterViewControllerTest, AStoredRecordWithACityResumesAtThePhoneStepAndEndsInTheTabBar) {
    AppUtils::setConfigure(RecordStore::kUserInfo, accountRecord());
    serveChain(accountRecord("13800138000"));
    service.reply("send_mobile_verificationcode", FixtureReply::ok(Value()));
    service.enqueue("get_user_baseinfo", FixtureReply::dropConnection());
    auto updatesub = record("updatesub");
    auto screen = openRegistration();
    EXPECT_EQ(screen->currenIndex(), 2);
    EXPECT_TRUE(driver.shows("手机验证"));

    setField(GuideRegisterViewController::kPhoneTag, "13800138000");
    ASSERT_TRUE(driver.tapTag(SmsCodeButton::kTag).ok());
    waitReplies();
    EXPECT_EQ(bannerTitles(), std::vector<std::string>{"验证码发送成功"});
    setField(GuideRegisterViewController::kCodeTag, "461125");
    ASSERT_TRUE(driver.tap("开始").ok());
    waitReplies();
    EXPECT_EQ(bannerTitles().back(), "似乎已断与互联网的连接");
    EXPECT_EQ(service.requestCount("update_userinfo"), 1u);

    ASSERT_TRUE(driver.tap("开始").ok());
    waitReplies();
    EXPECT_EQ(service.requestCount("update_userinfo"), 1u) << "the saved phone is not sent again";
    EXPECT_EQ(service.requestCount("get_user_baseinfo"), 2u);
    EXPECT_TRUE(tabBarShown());
    EXPECT_TRUE(updatesub->empty());
    advance(TabBarEntry::kReturnDelay + 0.5);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

}  // namespace
