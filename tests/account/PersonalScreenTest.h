#pragma once
// The personal centre and its screens inside the tab bar presented over the launch chooser, talking to
// the fixture service over loopback on the manual clock.

#include <memory>

#include "account/tempPersonalViewController.h"
#include "core/RecordStore.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "tests/account/ChooserTest.h"
#include "tests/support/fixture/FixtureService.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

class PersonalScreenTest : public ChooserTest {
protected:
    void SetUp() override {
        ChooserTest::SetUp();
        utils.setKAPI_METHOD(service.apiFunctions());
        utils.setKAPI_BASE_URL(Value(service.rootPath()));
    }

    static Value registered() {
        return Value::dictionary({{"nickname", "小林同学"},
                                  {"mobile", "13800138000"},
                                  {"bool", "0"},
                                  {"level_text", "Lv3"},
                                  {"level_name", "渐入佳境"},
                                  {"exp_rate", "65"},
                                  {"userd_days", "37"},
                                  {"amount_lt", "1260"},
                                  {"amount_gg", "214"},
                                  {"user_wrongs", "86"},
                                  {"user_collect", "23"},
                                  {"user_note", "9"},
                                  {"city", "310000"},
                                  {"city_name", "上海"},
                                  {"exam_name", "会计从业"},
                                  {"subject_name", "会计基础"},
                                  {"exam_schedule", "2027/05/15"}});
    }
    static Value with(Value record, const char* key, Value value) {
        record.set(key, std::move(value));
        return record;
    }

    // The chooser with the tab bar over it, on the fourth tab; the stored record is `record` and the
    // service answers get_userinfo with `served` (the same record unless given).
    std::shared_ptr<tempPersonalViewController> openPersonalCentre(const Value& record, Value served = Value()) {
        AppUtils::setConfigure(RecordStore::kUserInfo, record);
        service.reply("get_userinfo", FixtureReply::ok(served.isMissing() ? record : served));
        UserDefaults::standard().setObject("Guide", true);             // no first-launch pages over the chooser
        UserDefaults::standard().setObject("showLeft", Value("YES"));  // not home's first visit: no side menu
        // Home, the first tab, loads its own lists meanwhile: empty ones, so it raises no banner.
        service.reply("get_situation", FixtureReply::ok(Value::dictionary({{"subjects", Value::array()}})));
        service.reply("get_adv_project", FixtureReply::ok(Value::array()));
        service.reply("get_home_suggest", FixtureReply::ok(Value::dictionary({{"suggests", Value::array()}})));
        launchChooser();
        chooser->accessHome();
        RunLoop::main().runPending();
        tabs = std::dynamic_pointer_cast<TabBarController>(chooser->presentedViewController());
        auto tapped = driver.tap("个人");
        EXPECT_TRUE(tapped.ok()) << tapped.message() << driver.dump();
        EXPECT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok());
        auto stack = std::dynamic_pointer_cast<NavigationController>(tabs->viewControllers().at(3));
        return std::dynamic_pointer_cast<tempPersonalViewController>(stack->viewControllers().at(0));
    }
    std::shared_ptr<NavigationController> personalStack() const {
        return std::dynamic_pointer_cast<NavigationController>(tabs->viewControllers().at(3));
    }
    // Taps a row (or button) by its text and waits for the requests it sends.
    void tapAndWait(const std::string& text) {
        auto result = driver.tap(text);
        ASSERT_TRUE(result.ok()) << result.message();
        ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok());
    }

    FixtureService service;
    std::shared_ptr<TabBarController> tabs;
};
