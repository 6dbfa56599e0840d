// The base screens against the fixture service: the shared user-record update with its banners, files
// and notification, the city change that waits for the city's exam structure, the back actions, and the
// leave confirmation of the reports.

#include "core/ChildTwoViewController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "core/ChildViewController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "tests/core/CoreScreenTest.h"
#include "tests/support/ui/BannerPresenterTestApi.h"
#include "platform/UsingPlatform.h"

namespace {

// Banner text expected for every transport failure: both a dropped connection on the update and an
// HTTP 500 on the exam-structure request map to it, so the failure table compares against this one
// string.
const char* kNoNetwork = "似乎已断开与互联网的连接";

// A screen whose own pop leaves without animation, so that it is out of the tab bar at once.
class InstantPopScreen : public ChildTwoViewController {
public:
    // A screen that is in no navigation stack has no controller, and nothing is popped.
    void pop() override {
        if (auto navigation = navigationController()) navigation->popViewController(false);
    }
};

// The city name is built from the city, e.g. city "3" gives city_name "城市3", so two records for
// different cities differ in both fields.
Value userRecord(const std::string& city, const std::string& nickname) {
    return Value::dictionary({{"uid", "u1"}, {"city", city}, {"city_name", "城市" + city}, {"nickname", nickname}});
}

// One subject whose "n" holds the given name, which the city test reads back through
// subjectsArray()[0]["n"], plus an empty guide_category.
Value examStructure(const std::string& name) {
    return Value::dictionary({{"exam_structure", Value::array({Value::dictionary({{"k", "1"}, {"n", name}})})},
                              {"guide_category", Value::array()}});
}

// Every case starts with oldRecord stored under "userInfo" and base user info holding only uid
// "u1"; that uid is the push alias the city test expects.
class ChildTwoViewControllerTest : public CoreScreenTest {
protected:
    void SetUp() override {
        CoreScreenTest::SetUp();
        // Stored before any screen exists, so the failure cases can prove nothing was written by
        // comparing "userInfo" with oldRecord.
        AppUtils::setConfigure("userInfo", oldRecord);
        utils.setBaseUserInfo(Value::dictionary({{"uid", "u1"}}));
    }

    // Defaults to a plain ChildTwoViewController; push runs pending main-loop work, so the screen
    // is already on top when this returns.
    std::shared_ptr<ChildTwoViewController> pushScreen(std::shared_ptr<ChildTwoViewController> screen = nullptr) {
        if (!screen) screen = std::make_shared<ChildTwoViewController>();
        screen->setTitle("编辑");
        push(screen);
        return screen;
    }
    // Compares pointers, so it asks whether this very instance is topmost, not just one with the
    // same title.
    bool onTop(const std::shared_ptr<ViewController>& screen) const {
        return navigation->topViewController() == screen;
    }

    const Value oldRecord = userRecord("1", "旧名");
};

// Each case pushes a fresh screen, sends its changes against a reply carrying newRecord, then
// checks the request, the store, the "updatesub" notification, the pop and the banners.
TEST_F(ChildTwoViewControllerTest, ASavedProfileChangeIsStoredAnnouncedAndLeftWithItsBannersStillShown) {
    struct Case {
        const char* what;
        Value changes;
        std::vector<std::string> banners;
        // True when the change must delete the stored "mycollect" and "mywrong" entries; only
        // subject and exam changes do, and they raise no banner.
        bool removesBooks;
    };
    const Case cases[] = {
        {"nickname", Value::dictionary({{"nickname", "新名"}}), {"修改昵称成功"}, false},
        {"password", Value::dictionary({{"oldpassword", "a1"}, {"newpassword", "b2"}}), {"密码修改成功"}, false},
        {"mobile", Value::dictionary({{"mobile", "13800000000"}, {"code", "1234"}}), {"修改手机号成功"}, false},
        {"several, in the fixed order",
         Value::dictionary(
             {{"mobile", "13800000000"}, {"nickname", "新名"}, {"oldpassword", "a1"}, {"newpassword", "b2"}}),
         {"密码修改成功", "修改昵称成功", "修改手机号成功"},
         false},
        {"subject", Value::dictionary({{"subject", "7"}}), {}, true},
        {"exam", Value::dictionary({{"exam", "2"}}), {}, true},
    };
    showInTabBar();
    // The observer lives for the whole test, so the counter is zeroed at the top of each case
    // instead of being taken anew.
    const auto updatesub = count("updatesub");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the banners of the previous case, so bannerTitles lists only this case's.
        BannerPresenterTestApi::forgetAll();
        *updatesub = 0;
        service.clearRequests();
        // Restored every case because the previous success stored newRecord and may have deleted
        // both entries below.
        AppUtils::setConfigure("userInfo", oldRecord);
        AppUtils::setConfigure("mycollect", Value::dictionary({{"a", 1}}));
        AppUtils::setConfigure("mywrong", Value::dictionary({{"a", 1}}));
        const Value newRecord = userRecord("1", "新名");
        // Registered per case, before the push, so each case's request meets this reply.
        service.reply("update_userinfo", FixtureReply::ok(Value::dictionary({{"userinfo", newRecord}})));
        // Popped without animation: out of the tab bar before its banners are raised.
        auto screen = pushScreen(std::make_shared<InstantPopScreen>());

        // The several-fields case expects password, nickname, mobile banners in that order,
        // whatever order its dictionary lists them.
        screen->updateUserInfoWithDictionary(c.changes);
        // The indicator is checked before settle, so it must appear synchronously, before any
        // reply is handled.
        EXPECT_TRUE(driver.hudVisible());
        settle();

        const auto request = service.lastRequest("update_userinfo");
        ASSERT_TRUE(request);
        // The request must carry the changed keys plus the envelope fields clientcode, ver and a,
        // nothing more; sorting ignores field order. The nickname case expects {a, clientcode,
        // nickname, ver}.
        std::vector<std::string> expectedFields = c.changes.keys();
        for (const char* envelope : {"clientcode", "ver", "a"}) expectedFields.push_back(envelope);
        std::vector<std::string> sentFields = request->fieldNames();
        std::sort(expectedFields.begin(), expectedFields.end());
        std::sort(sentFields.begin(), sentFields.end());
        EXPECT_EQ(sentFields, expectedFields) << "exactly the changed fields";
        EXPECT_EQ(AppUtils::getConfigureWithName("userInfo"), newRecord);
        EXPECT_EQ(*updatesub, 1);
        // Only the root is left: the screen popped itself after the success.
        EXPECT_EQ(driver.navigationTitles(), std::vector<std::string>{"根"});
        EXPECT_FALSE(driver.hudVisible());
        EXPECT_EQ(bannerTitles(), c.banners);
        // The banner on screen is the first of the list, e.g. "密码修改成功" in the several-fields case.
        if (!c.banners.empty()) {
            const auto shown = driver.currentBanner();
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->kind, BannerKind::Success);
            EXPECT_EQ(shown->title, c.banners.front());
        }
        // exists() is false once the entry is deleted, so the flags flip for the subject and exam
        // cases only.
        EXPECT_EQ(AppUtils::getConfigureWithName("mycollect").exists(), !c.removesBooks);
        EXPECT_EQ(AppUtils::getConfigureWithName("mywrong").exists(), !c.removesBooks);
    }
}

// A city change takes two requests: update_userinfo, then get_baseinfo for the city the server
// returned; holding the second reply lets the test see the state between them.
TEST_F(ChildTwoViewControllerTest, ACityChangeStoresNothingAndStaysUntilTheCitysExamStructureHasLoaded) {
    showInTabBar();
    const auto updatesub = count("updatesub");
    const Value newRecord = userRecord("3", "旧名");
    service.reply("update_userinfo", FixtureReply::ok(Value::dictionary({{"userinfo", newRecord}})));
    // The reply is held until releaseHeld; the failure table shows a plain status-true envelope
    // for this request counting as an error, so an updated reply is used here.
    service.reply("get_baseinfo", FixtureReply::updated(examStructure("新考试")).heldUntilReleased());
    auto screen = pushScreen();

    screen->updateUserInfoWithDictionary(Value::dictionary({{"update_city", "2"}}));
    // Waits until the second request has reached the service, then runs whatever the first reply
    // queued on the main loop.
    ASSERT_TRUE(runUntil([&] { return service.requestCount("get_baseinfo") == 1; }));
    RunLoop::main().runPending();

    // Between the two replies: the indicator stays, nothing is stored or shown, the screen stays.
    EXPECT_TRUE(driver.hudVisible());
    EXPECT_TRUE(driver.banners().empty());
    EXPECT_TRUE(onTop(screen));
    EXPECT_EQ(AppUtils::getConfigureWithName("userInfo"), oldRecord);
    const auto request = service.lastRequest("get_baseinfo");
    // "3" comes from the returned record, not the "2" the screen asked for.
    EXPECT_EQ(request->field("city"), "3") << "the city as the server returned it";
    EXPECT_EQ(request->field("updatetime"), "");

    service.releaseHeld();
    settle();
    EXPECT_FALSE(driver.hudVisible());
    EXPECT_EQ(AppUtils::getConfigureWithName("userInfo"), newRecord);
    EXPECT_EQ(AppUtils::getConfigureWithName("mainInfo"), examStructure("新考试"));
    EXPECT_EQ(utils.mainInfo(), examStructure("新考试"));
    EXPECT_EQ(utils.subjectsArray()[0]["n"].text(), "新考试");
    EXPECT_EQ(bannerTitles(), std::vector<std::string>{"城市修改成功"});
    // Exactly one tags-alias call, tagged with the new city and aliased to the uid set in SetUp.
    ASSERT_EQ(PushClient::shared().tagsAliasCalls().size(), 1u);
    EXPECT_EQ(PushClient::shared().tagsAliasCalls()[0].tags, std::set<std::string>{"3"});
    EXPECT_EQ(PushClient::shared().tagsAliasCalls()[0].alias, "u1");
    EXPECT_EQ(*updatesub, 1);
    EXPECT_EQ(driver.navigationTitles(), std::vector<std::string>{"根"});
    ASSERT_TRUE(driver.currentBanner());
    EXPECT_EQ(driver.currentBanner()->title, "城市修改成功");
}

// Covers a failure at each step; a case without a baseinfo reply must stop before get_baseinfo is
// sent.
TEST_F(ChildTwoViewControllerTest, EveryFailureHidesTheIndicatorStoresNothingAndKeepsTheScreen) {
    const Value cityRecord = userRecord("3", "旧名");
    const Value withoutCity = Value::dictionary({{"uid", "u1"}, {"nickname", "旧名"}});
    const FixtureReply cityAccepted = FixtureReply::ok(Value::dictionary({{"userinfo", cityRecord}}));
    struct Case {
        const char* what;
        Value changes;
        FixtureReply update;
        std::optional<FixtureReply> baseinfo;  // none: get_baseinfo must not be sent
        std::string banner;
    };
    const Case cases[] = {
        {"update refused", Value::dictionary({{"nickname", "新名"}}), FixtureReply::refusal("昵称已被使用"),
         std::nullopt, "昵称已被使用"},
        {"update transport failure", Value::dictionary({{"nickname", "新名"}}), FixtureReply::dropConnection(),
         std::nullopt, kNoNetwork},
        // A success without the new record is the refusal: no "updatesub", no success banner, no leaving.
        {"update true without a user record", Value::dictionary({{"nickname", "新名"}}),
         FixtureReply::envelope(Value::dictionary({{"status", true},
                                                   {"data", Value::dictionary()},
                                                   {"error", Value::dictionary({{"error_msg", "资料未返回"}})}})),
         std::nullopt, "资料未返回"},
        {"city: update true without a user record", Value::dictionary({{"update_city", "2"}}),
         FixtureReply::ok(Value::dictionary({{"userinfo", "无"}})), std::nullopt, ""},
        {"city: exam structure refused", Value::dictionary({{"update_city", "2"}}), cityAccepted,
         FixtureReply::refusal("该城市暂无考试"), "该城市暂无考试"},
        {"city: status true is not an update", Value::dictionary({{"update_city", "2"}}), cityAccepted,
         FixtureReply::envelope(Value::dictionary({{"status", true},
                                                   {"data", examStructure("不算")},
                                                   {"error", Value::dictionary({{"error_msg", "未更新"}})}})),
         "未更新"},
        {"city: exam structure transport failure", Value::dictionary({{"update_city", "2"}}), cityAccepted,
         FixtureReply::httpError(500), kNoNetwork},
        {"city: the returned record names no city", Value::dictionary({{"update_city", "2"}}),
         FixtureReply::ok(Value::dictionary({{"userinfo", withoutCity}})), std::nullopt,
         "数据加载失败，请检查网络状态"},
    };
    // Every failure must still raise exactly one error banner, so the stack sits in a tab bar.
    showInTabBar();
    const auto updatesub = count("updatesub");
    const Value oldMainInfo = examStructure("旧考试");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BannerPresenterTestApi::forgetAll();
        service.clearRequests();
        // Reset each case so that a failed exam-structure step is seen to leave the old structure
        // stored.
        AppUtils::setConfigure("mainInfo", oldMainInfo);
        service.reply("update_userinfo", c.update);
        if (c.baseinfo) service.reply("get_baseinfo", *c.baseinfo);
        auto screen = pushScreen();

        screen->updateUserInfoWithDictionary(c.changes);
        settle();

        EXPECT_FALSE(driver.hudVisible());
        // get_baseinfo is sent only when the update itself succeeded with a city, which is exactly
        // when the case supplies a reply.
        EXPECT_EQ(service.requestCount("get_baseinfo"), c.baseinfo ? 1u : 0u);
        // Exactly one banner; the case whose record is a string instead of a dictionary expects an
        // empty title.
        EXPECT_EQ(bannerTitles(), std::vector<std::string>{c.banner});
        ASSERT_TRUE(driver.currentBanner());
        EXPECT_EQ(driver.currentBanner()->kind, BannerKind::Error);
        EXPECT_EQ(AppUtils::getConfigureWithName("userInfo"), oldRecord);
        EXPECT_EQ(AppUtils::getConfigureWithName("mainInfo"), oldMainInfo);
        EXPECT_EQ(*updatesub, 0);
        EXPECT_TRUE(onTop(screen));
        EXPECT_TRUE(PushClient::shared().tagsAliasCalls().empty());

        // The indicator of a later step over the same view is left alone.
        ProgressHUD::show(navigation->view());
        driver.advance(2);
        EXPECT_TRUE(driver.hudVisible());
        ProgressHUD::hide(navigation->view());
        // Removes the failed screen, so the next case pushes onto the root again.
        navigation->popViewController(false);
    }
}

// Without a tab bar the refusal raises no banner, yet the indicator is still hidden.
TEST_F(ChildTwoViewControllerTest, AScreenOutsideTheTabBarRaisesNoBanner) {
    showInNavigation();
    service.reply("update_userinfo", FixtureReply::refusal("不行"));
    auto screen = pushScreen();
    screen->updateUserInfoWithDictionary(Value::dictionary({{"nickname", "新名"}}));
    settle();
    EXPECT_TRUE(driver.banners().empty());
    EXPECT_FALSE(driver.hudVisible());
}

TEST_F(ChildTwoViewControllerTest, BackShowsTheBarRestoresTheStatusBarAndReturnsOneLevelOrToTheRoot) {
    showInTabBar();
    auto middle = std::make_shared<ViewController>();
    middle->setTitle("中间");
    push(middle);
    auto screen = std::make_shared<ChildTwoViewController>();
    // With this flag, pop also sets the status bar to light content.
    screen->setChangeStatus(true);
    push(screen);
    // Hidden before the pop, so the bar coming back is pop's doing.
    navigation->setNavigationBarHidden(true);

    screen->pop();
    driver.advance(1);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_EQ(driver.navigationTitles(), (std::vector<std::string>{"根", "中间"}));
    EXPECT_EQ(Application::shared().statusBarStyle(), StatusBarStyle::LightContent);

    // The arrow of a screen asked to go to the root, titled "返回".
    auto toRoot = std::make_shared<ChildTwoViewController>();
    // These two flags give the screen a "返回" title label and a 13 by 23 arrow that returns to the
    // root rather than one level back.
    toRoot->setPopToRoot_child(true);
    toRoot->setSetNavStyle(true);
    push(toRoot);
    const auto title = std::dynamic_pointer_cast<Label>(toRoot->navigationItem()->titleView());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "返回");
    const auto arrow = toRoot->navigationItem()->leftBarButtonItem()->customView();
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->frame().size, (Size{13, 23}));
    ASSERT_TRUE(driver.tapView(arrow));
    driver.advance(1);
    // Both pushed screens are gone: the arrow went past "中间" straight to the root.
    EXPECT_EQ(driver.navigationTitles(), (std::vector<std::string>{"根"}));
}

// Pushing a report turns off the system back swipe; its arrow asks first, cancel keeps the stack
// and confirm returns to the root past "测验".
TEST_F(ChildTwoViewControllerTest, TheReportsLeaveConfirmationReturnsToTheRootOnlyOnConfirm) {
    showInTabBar();
    auto below = std::make_shared<ViewController>();
    below->setTitle("测验");
    push(below);
    // Enabled before the push, so its being off afterwards is the report's doing.
    navigation->setSystemBackSwipeEnabled(true);
    auto report = std::make_shared<ChildViewController>();
    report->setTitle("报告");
    push(report);
    EXPECT_FALSE(navigation->isSystemBackSwipeEnabled()) << "a report is left only through its confirmation";
    const auto arrow = report->navigationItem()->leftBarButtonItem()->customView();

    ASSERT_TRUE(driver.tapView(arrow));
    auto alert = driver.topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "提示");
    EXPECT_EQ(alert->message, "是否返回");
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{"取消", "确定"}));
    ASSERT_TRUE(driver.answerAlert("取消"));
    driver.advance(1);
    EXPECT_EQ(driver.navigationTitles(), (std::vector<std::string>{"根", "测验", "报告"}));

    ASSERT_TRUE(driver.tapView(arrow));
    ASSERT_TRUE(driver.answerAlert("确定"));
    driver.advance(1);
    EXPECT_EQ(driver.navigationTitles(), (std::vector<std::string>{"根"}));
}

}  // namespace
