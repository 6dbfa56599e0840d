#pragma once
// The launch chooser with its choices shown, talking to the fixture service, for the sign-in roads.

#include <string>
#include <vector>

#include "core/RecordStore.h"
#include "tests/account/ChooserTest.h"
#include "tests/support/fixture/FixtureService.h"
#include "tests/support/TestDeadline.h"

class SignInTest : public ChooserTest {
protected:
    static constexpr const char* kPhoneHint = "请输入手机号";
    static constexpr const char* kPasswordHint = "请输入密码";

    void SetUp() override {
        ChooserTest::SetUp();
        Localization::setTable({});
        utils.setKAPI_BASE_URL(service.rootPath());
        utils.setKAPI_METHOD(service.apiFunctions());
        utils.setKAPI_KEY("pylox");
        UserDefaults::standard().setObject("Guide", true);
        UserDefaults::standard().setObject("showLeft", Value("YES"));  // not home's first visit: no side menu
        utils.setBaseDic(Value::dictionary(
            {{"placeholder_text", Value::dictionary({{"dl_sjh", kPhoneHint}, {"dl_mm", kPasswordHint}})}}));
    }

    // The chooser with "注册", "登录" and "游客访问" on screen.
    void showChoices() {
        launchChooser();
        chooser->showLogin();
        settle();
        ASSERT_TRUE(showsChoices());
    }
    // The screen `button` opens, pushed on the chooser's stack.
    template <typename Screen>
    std::shared_ptr<Screen> openFromChooser(const std::string& button) {
        auto tapped = driver.tap(button);
        EXPECT_TRUE(tapped.ok()) << tapped.message();
        advance(1);
        auto screen = std::dynamic_pointer_cast<Screen>(navigation->topViewController());
        EXPECT_NE(screen, nullptr) << button;
        return screen;
    }
    // The service answering every step of the sign-in chain with success.
    void serveChain(const Value& record = signedIn()) {
        service.reply("get_baseinfo", FixtureReply::updated(Value::dictionary({{"exam_structure", Value::array({"s1"})},
                                                                               {"guide_category", Value::array()}})));
        service.reply("get_user_baseinfo", FixtureReply::ok(Value::dictionary({{"uid", "7"}})));
        for (const char* first : {"bind_user", "forget_password_submit", "update_userinfo"}) {
            service.reply(first, FixtureReply::ok(Value::dictionary({{"userinfo", record}})));
        }
    }
    static Value signedIn() {
        return Value::dictionary(
            {{"uid", "7"}, {"mobile", "13800138000"}, {"city", "1101"}, {"city_name", "北京"}, {"registered", "1"}});
    }
    // Taps the field showing `shown` (its text or placeholder) and types `text` at its end.
    DriverResult typeInto(const std::string& shown, const std::string& text) {
        auto result = driver.tap(shown);
        if (!result.ok()) return result;
        return driver.typeText(text);
    }
    void waitReplies() { ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok()); }
    std::vector<std::string> bannerTitles() const {
        std::vector<std::string> titles;
        for (const auto& shown : driver.banners()) titles.push_back(shown.title);
        return titles;
    }
    static bool stored(const char* name) { return !AppUtils::getConfigureWithName(name).isMissing(); }
    bool tabBarShown() const { return chooser->navigationController()->presentedViewController() != nullptr; }

    FixtureService service;
};
