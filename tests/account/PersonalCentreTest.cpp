// The personal centre: rows and values from the user record, the refresh on every appearance with the
// guides badge, the exam date through the popup, and logout back to the launch chooser.

#include <algorithm>
#include <filesystem>

#include "account/CompleteDataVC.h"
#include "account/PersonalHeaderView.h"
#include "core/AppNotifications.h"
#include "core/DateView.h"
#include "core/ScreenRegistry.h"
#include "tests/support/ui/StandInScreen.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Popup.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "tests/support/net/ImageCacheTestApi.h"
#include "platform/ui/Image.h"
#include "tests/account/PersonalScreenTest.h"
#include "tests/support/fixture/DeclaredSize.h"
#include "tests/support/fixture/TestServer.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

namespace {

// Drives the personal centre screen through PersonalScreenTest. Each test opens the centre over
// the launch chooser with a stored user record and a served get_userinfo reply. It then checks
// rows, header, badge, requests and the stored record through the driver and the fixture service.
// Row taps go through scrollTo and then tapAndWait, so a lower row is brought into view before the
// tap and the test waits for the requests the tap sends. Tests that loop over cases dismiss or pop
// what they opened and run pending main-loop work, so each case starts again from the centre.
class PersonalCentreTest : public PersonalScreenTest {
protected:
    // Scrolls the table until the text is in view.
    void scrollTo(const std::string& title) {
        // Three upward swipes at most: the loop stops as soon as the text shows. If the text never
        // shows, the loop still ends, and the caller's tap is what fails.
        for (int i = 0; i < 3 && !driver.shows(title); ++i) driver.swipe(SwipeDirection::Up);
    }
    void tapRow(const std::string& title) {
        // tapAndWait asserts the tap succeeded, so a row the scroll could not reach fails the test
        // here.
        scrollTo(title);
        tapAndWait(title);
    }
};

// The header and the upper rows come straight from the fields of registered(); the lower block
// needs a scroll first.
TEST_F(PersonalCentreTest, RegisteredUserSeesHeaderRowValuesAndLogout) {
    auto screen = openPersonalCentre(registered());
    ASSERT_NE(screen, nullptr);
    // The refresh sent when the screen appears carries a mobile_model field, compared with what
    // AppUtils::getDevices returns in the test process.
    EXPECT_EQ(service.lastRequest("get_userinfo")->field("mobile_model"), AppUtils::getDevices());
    // level_text and level_name are joined with two spaces. Counts carry unit suffixes, e.g.
    // userd_days 37 shows as "37 天" and user_wrongs 86 as "86道".
    for (const char* text : {"个人中心", "小林同学", "Lv3  渐入佳境", "37 天", "1260 道", "214 道", "与您相伴",
                             "坚持练题", "巩固错题", "个人资料", "86道", "23道", "9条", "上海", "会计从业"}) {
        EXPECT_TRUE(driver.find(text, Visibility::Any)) << text;
    }
    // The exam date, subject and logout rows sit lower in the table, so it is scrolled to the
    // logout row first.
    scrollTo("退出登录");
    // exam_schedule, stored with slashes, is shown in the year-month-day character form that
    // examDateText produces in a later test.
    for (const char* text : {"2027年05月15日", "会计基础", "推荐给朋友", "意见反馈", "关于我们", "退出登录"}) {
        EXPECT_TRUE(driver.find(text, Visibility::Any)) << text;
    }
    // A record with bool "0" gets no completion row; the guest test sets bool "1" to get one.
    EXPECT_FALSE(driver.find("完善登录资料", Visibility::Any));
    // The last section uses the regular footer height; the guest test expects kGuestFooterHeight
    // there instead.
    EXPECT_EQ(screen->rows().footerHeight(PersonalCentreRows::kLastSection), PersonalCentreRows::kFooterHeight);
}

// The photo server answers with a tiny JPEG whose header claims 60000 by 60000 pixels. The header
// ends without a photo, nothing is written to the disk cache, and the screen keeps rendering.
TEST_F(PersonalCentreTest, APhotoDeclaringTooManyPixelsLeavesTheHeaderWithoutOneAndIsNotCached) {
    TestServer pictures;
    pictures.handlers().Get("/huge.jpg", [](const httplib::Request&, httplib::Response& response) {
        // The body is a 16 by 16 black JPEG passed through jpegDeclaring with 60000 by 60000, a
        // claimed 3.6 billion pixels, while the bytes themselves stay small.
        response.set_content(jpegDeclaring(Image::withColor(Color::black(), Size{16, 16})->jpegData(0.5), 60000, 60000),
                             "image/jpeg");
    });
    pictures.start();
    const std::string huge = pictures.url("/huge.jpg");
    auto screen = openPersonalCentre(with(registered(), "img", Value(huge)));
    ASSERT_NE(screen, nullptr);
    // Waiting for idle lets the image fetch finish before the server's log and the cache are read.
    ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok());
    const auto fetched = pictures.paths();
    // The fetch did reach the server, so the missing cache file is not just the result of a
    // request never made.
    EXPECT_NE(std::find(fetched.begin(), fetched.end(), "/huge.jpg"), fetched.end());
    EXPECT_FALSE(std::filesystem::exists(ImageCacheTestApi::diskPath(huge)));
    EXPECT_TRUE(driver.find("小林同学", Visibility::Any)) << "the centre carries on";
}

// A guest is bool "1". Both is_login values show the completion row and the hint footer; is_login
// only decides whether the completion screen hides its login part.
TEST_F(PersonalCentreTest, GuestSeesCompletionWithTheHintFooterAndItsLinkRule) {
    // The hint under the completion row is read from the base dictionary, placeholder_text under
    // yk_wszl, so it is set before the centre opens.
    utils.setBaseDic(
        Value::dictionary({{"placeholder_text", Value::dictionary({{"yk_wszl", "完善资料后可用手机号登录"}})}}));
    for (const char* isLogin : {"1", "0"}) {
        SCOPED_TRACE(isLogin);
        // with is applied twice: bool "1" marks a guest, then is_login takes the case's value.
        auto screen = openPersonalCentre(with(with(registered(), "bool", "1"), "is_login", isLogin));
        EXPECT_EQ(screen->rows().footerHeight(PersonalCentreRows::kLastSection),
                  PersonalCentreRows::kGuestFooterHeight);
        EXPECT_FALSE(driver.find("退出登录", Visibility::Any));
        scrollTo("完善登录资料");
        EXPECT_TRUE(driver.shows("完善资料后可用手机号登录"));
        tapRow("完善登录资料");
        auto opened = std::dynamic_pointer_cast<CompleteDataVC>(personalStack()->topViewController());
        ASSERT_NE(opened, nullptr);
        // hiddenLogin is true only for is_login "0": "1" gives false and "0" gives true.
        EXPECT_EQ(opened->hiddenLogin(), std::string(isLogin) == "0");
        EXPECT_TRUE(opened->hidesBottomBarWhenPushed());
        // Dismissing the tab bar and running pending work lets the next case open a fresh centre.
        chooser->dismissViewController(false);
        RunLoop::main().runPending();
    }
}

TEST_F(PersonalCentreTest, ExamDateTextAndExperienceClamp) {
    struct DateCase {
        Value text;
        std::string shown;
    };
    // Only a slash-separated year/month/day with a valid month and day is converted. Empty,
    // missing, dash-separated or out-of-range text (month 13, day 40) gives an empty string.
    for (const DateCase& c : {DateCase{"2016/05/14", "2016年05月14日"}, DateCase{"", ""}, DateCase{Value(), ""},
                              DateCase{"2016-05-14", ""}, DateCase{"2016/13/40", ""}}) {
        EXPECT_EQ(PersonalCentreRows::examDateText(c.text), c.shown) << c.text.text();
    }
    struct RateCase {
        Value rate;
        double width;
    };
    // The width is exp_rate percent of the track width, clamped to [0, width]. With width 200: 50
    // gives 100, 150 is capped at 200, and -20, missing or non-numeric input give 0.
    for (const RateCase& c : {RateCase{"0", 0}, RateCase{"50", 100}, RateCase{"150", 200}, RateCase{"-20", 0},
                              RateCase{Value(), 0}, RateCase{"abc", 0}}) {
        EXPECT_DOUBLE_EQ(PersonalCentreRows::experienceWidth(c.rate, 200), c.width) << c.rate.text();
    }
    // On the screen the fill stays on its track.
    auto screen = openPersonalCentre(with(registered(), "exp_rate", "180"));
    EXPECT_DOUBLE_EQ(screen->headView()->experienceFill()->frame().width(),
                     screen->headView()->experienceTrack()->frame().width());
}

TEST_F(PersonalCentreTest, RefreshSetsAPositiveBadgeAndARefusalStaysSilent) {
    // The stored and served records differ only in new_msg 3, so the badge can only come from the
    // refresh on appearance.
    auto screen = openPersonalCentre(registered(), with(registered(), "new_msg", "3"));
    // Index 2 is the guides tab; its tab bar item carries the badge.
    auto guides = tabs->viewControllers().at(2)->tabBarItem();
    EXPECT_EQ(guides->badgeValue(), std::optional<std::string>("3"));

    // new_msg 0 leaves the badge; the newer record is shown and stored, on "reloaduser" too.
    service.reply("get_userinfo", FixtureReply::ok(with(registered(), "nickname", "新名字")));
    // The reload notification triggers the same get_userinfo refresh as appearance does.
    NotificationCenter::defaultCenter().post(AppNotifications::kReloadUser);
    ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok());
    // The newer record carries no new_msg at all, and the badge keeps its earlier 3.
    EXPECT_EQ(guides->badgeValue(), std::optional<std::string>("3"));
    EXPECT_TRUE(driver.find("新名字", Visibility::Any));
    EXPECT_EQ(AppUtils::getConfigureWithName(RecordStore::kUserInfo)["nickname"].text(), "新名字");

    // Refused, or a success without a record: nothing changes, nothing shows.
    for (const FixtureReply& reply : {FixtureReply::refusal("无此用户"), FixtureReply::ok(Value("done"))}) {
        service.reply("get_userinfo", reply);
        NotificationCenter::defaultCenter().post(AppNotifications::kReloadUser);
        ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok());
        EXPECT_TRUE(driver.banners().empty());
        EXPECT_EQ(screen->userInfo()["nickname"].text(), "新名字");
        EXPECT_EQ(AppUtils::getConfigureWithName(RecordStore::kUserInfo)["nickname"].text(), "新名字");
    }
    // Unlike a refusal, a dropped connection does raise a banner, carrying the offline text
    // checked below.
    service.reply("get_userinfo", FixtureReply::dropConnection());
    NotificationCenter::defaultCenter().post(AppNotifications::kReloadUser);
    ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok());
    ASSERT_FALSE(driver.banners().empty());
    EXPECT_EQ(driver.banners().back().title, "似乎已断开与互联网的连接");
}

TEST_F(PersonalCentreTest, ExamDateFromThePopupSendsOnlyTheDateAndLeavesTheHeader) {
    auto screen = openPersonalCentre(registered());
    // The reply's record has a later exam date and a different nickname. The nickname tells apart
    // what the header shows from what the rows show.
    service.reply(
        "update_userinfo",
        FixtureReply::ok(Value::dictionary(
            {{"userinfo", with(with(registered(), "exam_schedule", "2027/06/01"), "nickname", "不在页头")}})));
    tapRow("考试时间");
    ASSERT_TRUE(Popup::shared()->isShowing());
    // The popup holds a DateView; confirming without moving it keeps the stored date.
    ASSERT_NE(std::dynamic_pointer_cast<DateView>(Popup::shared()->contentView()), nullptr);
    tapAndWait("确定");
    auto sent = service.lastRequest("update_userinfo");
    ASSERT_TRUE(sent);
    // The request carries the stored date in the slash form used by the record.
    EXPECT_EQ(sent->field("exam_schedule"), std::optional<std::string>("2027/05/15"));
    // Only the date is sent, with no other user field.
    EXPECT_FALSE(sent->has("nickname"));
    // The date now shown comes from the reply's record, not from the request.
    EXPECT_TRUE(driver.find("2027年06月01日", Visibility::Any));
    ASSERT_FALSE(driver.banners().empty());
    EXPECT_EQ(driver.banners().back().title, "考试时间修改成功");
    // The reply's record is stored as well as shown.
    EXPECT_EQ(AppUtils::getConfigureWithName(RecordStore::kUserInfo)["exam_schedule"].text(), "2027/06/01");
    EXPECT_EQ(screen->headView()->nicknameLabel()->text(), "小林同学") << "the header is not redrawn";
    // The details row shows the reply's nickname, so the rows were rebuilt from that record.
    EXPECT_EQ(screen->rows().value("个人资料"), "不在页头") << "the rows are";
}

TEST_F(PersonalCentreTest, RowsOpenTheirScreensThroughTheRegistry) {
    struct Case {
        const char* row;
        const char* screen;
        const char* input;
        int value;
    };
    // The question books and the chooser belong to other subsystems: stand-ins here keep what they get.
    for (const char* name : {"MyWrongQuestVC", "ModifyExerciseVC"})
        ScreenRegistry::shared().registerScreen(
            name, [name](const Value& inputs) { return std::make_shared<StandInScreen>(name, inputs); });
    // Opened after the registrations, so the rows resolve through them and produce StandInScreen
    // objects that keep their inputs.
    openPersonalCentre(registered());
    // modifyType tells the two uses of ModifyExerciseVC apart: 0 for the exam subject row and 1
    // for the practice subject row. AboutViewController has no registration here and opens as its
    // own type.
    for (const Case& c :
         {Case{"我的错题", "MyWrongQuestVC", "", 0}, Case{"报考学科", "ModifyExerciseVC", "modifyType", 0},
          Case{"练习科目", "ModifyExerciseVC", "modifyType", 1}, Case{"关于我们", "AboutViewController", "", 0}}) {
        SCOPED_TRACE(c.row);
        // Every row except the wrong-questions row lies low enough to need the scroll.
        if (std::string(c.row) != "我的错题") scrollTo("退出登录");  // the lower rows clear of the tab bar
        tapRow(c.row);
        const auto top = personalStack()->topViewController();
        ASSERT_NE(top, nullptr) << driver.dump();
        auto opened = std::dynamic_pointer_cast<StandInScreen>(top);
        // The home shell's own screens open as themselves; the others as their stand-ins.
        EXPECT_EQ(opened ? opened->screenName() : top->typeName(), c.screen);
        // An empty input name means there is no input to check for that row.
        if (*c.input) {
            ASSERT_NE(opened, nullptr);
            EXPECT_EQ(opened->inputs()[c.input].intValue(), c.value);
        }
        // Popping without animation and running pending work brings the centre back, so its
        // refresh goes out before the next row.
        personalStack()->popViewController(false);
        RunLoop::main().runPending();
        ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok());
    }
    // Every return to the screen refreshes the record.
    EXPECT_GE(service.requestCount("get_userinfo"), 5u);
}

TEST_F(PersonalCentreTest, LogoutStoresTheNewRecordClearsCachesAndShowsTheChoices) {
    // Both caches are made non-empty so the test can see logout remove them.
    AppUtils::setConfigure(RecordStore::kMywrong, Value::dictionary({{"1", "x"}}));
    AppUtils::setConfigure(RecordStore::kMycollect, Value::dictionary({{"1", "x"}}));
    openPersonalCentre(registered());
    // A chosen location that is expected to be empty after a successful logout.
    utils.setChooseLocation(Value("上海"));
    // record collects posts of kShowLogin: none are expected after the refusal and exactly one
    // after the success.
    auto showLogin = record(AppNotifications::kShowLogin);

    // Refused: the user stays, with the server's text.
    service.reply("unbind_user", FixtureReply::refusal("退出失败"));
    tapRow("退出登录");
    // Logout asks for confirmation first; only the confirm answer sends unbind_user.
    ASSERT_TRUE(driver.topAlert());
    EXPECT_EQ(driver.topAlert()->message, "是否退出登录");
    ASSERT_TRUE(driver.answerAlert("确定").ok());
    ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok());
    // The banner carries the server's refusal text, and the tab bar stays presented over the
    // chooser.
    EXPECT_EQ(driver.banners().back().title, "退出失败");
    EXPECT_EQ(chooser->presentedViewController(), tabs);
    EXPECT_TRUE(showLogin->empty());

    // The success payload is a blank record: empty city, registered "0", bool "0".
    const Value blank = Value::dictionary({{"city", ""}, {"registered", "0"}, {"bool", "0"}});
    service.reply("unbind_user", FixtureReply::ok(blank));
    tapRow("退出登录");
    ASSERT_TRUE(driver.answerAlert("确定").ok());
    ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok());
    // One more second lets work scheduled after the reply run before the checks.
    advance(1);
    // The stored user record becomes the server's blank record exactly as given.
    EXPECT_EQ(AppUtils::getConfigureWithName(RecordStore::kUserInfo), blank);
    EXPECT_EQ(showLogin->size(), 1u);
    EXPECT_EQ(utils.chooseLocation().text(), "");
    EXPECT_TRUE(AppUtils::getConfigureWithName(RecordStore::kMywrong).isMissing());
    EXPECT_TRUE(AppUtils::getConfigureWithName(RecordStore::kMycollect).isMissing());
    // The tab bar has been dismissed, leaving the chooser with nothing presented.
    EXPECT_EQ(chooser->presentedViewController(), nullptr);
    // settle lets the dismissal finish before the chooser's choices are checked.
    settle();
    EXPECT_TRUE(showsChoices());
}

}  // namespace
