// Home against the fixture service: what it shows, its first-visit and prompt choreography, the upgrade
// notice, the rebuild on "updatesub", and the chapter's way into the knowledge-point page and practice.

#include "tests/home/HomeScreenTest.h"

#include "catalogue/DetailViewController.h"
#include "core/AppNotifications.h"
#include "core/GuideDetailViewController.h"
#include "core/LoadView.h"
#include "home/BannerHeader.h"
#include "home/HomeCell.h"
#include "home/ScoreView.h"
#include "platform/services/PushClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/UsingPlatform.h"
#include "practice/YDCSViewController.h"
#include "tests/practice/PracticeSuiteFixture.h"

namespace {

// Parses with the app's own helper, so expected colours are read the same way as the screen's
// colours.
Color hex(const char* text) { return AppUtils::callColorFromHexRGB(text); }

// The statistics line's pieces with their colours.
std::vector<std::pair<std::string, Color>> pieces(const Label& label) {
    // Gives one text/colour pair per attributed run, with black for a run that sets no foreground
    // colour. A label with no attributed text gives an empty list.
    std::vector<std::pair<std::string, Color>> found;
    const AttributedString* text = label.attributedText();
    if (!text) return found;
    for (const auto& run : text->runs()) {
        found.emplace_back(text->substring(run.range).text(), run.attributes.foregroundColor.value_or(Color::black()));
    }
    return found;
}

}  // namespace

TEST_F(HomeScreenTest, ShowsSubjectChaptersWithFiguresAndBookCounts) {
    auto home = showHome();
    EXPECT_EQ(home->title(), "初级会计实务");
    EXPECT_TRUE(driver.shows("章节练习"));
    EXPECT_TRUE(driver.shows("会计概述"));
    auto& table = *home->tableView();
    // Scrolls to section 2, so the rows holding the practice entries and book counts are laid out
    // before driver.shows looks for their texts.
    table.scrollToRow(IndexPath::forRow(2, 2), TableViewScrollPosition::Bottom, false);
    RunLoop::main().runPending();
    for (const char* text : {"巩固练习", "我的错题", "12道", "3道", "4条"}) {
        EXPECT_TRUE(driver.shows(text)) << text;
    }
    EXPECT_EQ(table.rectForRow(IndexPath::forRow(0, 1)).size.height, 85);  // a short name
    EXPECT_EQ(table.rectForRow(IndexPath::forRow(1, 1)).size.height, 95);  // a name wider than S - 110

    // The figures, their colour bands, and the bar of tot_r 50: half the track (320 · 0.6 / 2).
    auto first = std::dynamic_pointer_cast<HomeCell>(table.cellForRow(IndexPath::forRow(0, 1)));
    ASSERT_TRUE(first);
    using Pieces = std::vector<std::pair<std::string, Color>>;
    // The first chapter: labels in 131313 and its count 40 in 333333. Its wro_r is "", and the
    // consolidation figure is the grey placeholder " -- ".
    EXPECT_EQ(pieces(*first->statisticsLabel()), (Pieces{{"练题量 : ", hex("131313")},
                                                         {"40", hex("333333")},
                                                         {"        错题巩固 : ", hex("131313")},
                                                         {" -- ", hex("777777")}}));
    EXPECT_DOUBLE_EQ(first->fillView()->frame().size.width, 96);
    // The second chapter's id carries a trailing space and has no statistics: grey "0" and an empty bar.
    auto second = std::dynamic_pointer_cast<HomeCell>(table.cellForRow(IndexPath::forRow(1, 1)));
    ASSERT_TRUE(second);
    EXPECT_EQ(pieces(*second->statisticsLabel())[1], (std::pair<std::string, Color>{"0", hex("777777")}));
    EXPECT_EQ(second->fillView()->frame().size.width, 0);
}

TEST_F(HomeScreenTest, FirstVisitOpensTheMenuAndOffersNoPrompt) {
    // Clearing showLeft makes this a first visit. The base record asks for a prompt, so the case
    // shows that a first visit holds it back and leaves open_comment_box at "1".
    UserDefaults::standard().setObject("showLeft", Value());
    setBaseUserInfo(Value::dictionary({{"uid", "u7"}, {"open_comment_box", "1"}}));
    showHome();
    EXPECT_FALSE(driver.findType("LeftView", Visibility::Any).empty());
    EXPECT_TRUE(UserDefaults::standard().boolForKey("showLeft"));
    advance(1);
    EXPECT_FALSE(Popup::shared()->isShowing());
    EXPECT_EQ(RecordStore::shared().record(RecordStore::kBaseUserInfo)["open_comment_box"].text(), "1");
    // The first build also registers the push tag (the user's city) and alias (uid).
    ASSERT_EQ(PushClient::shared().tagsAliasCalls().size(), 1u);
    EXPECT_EQ(PushClient::shared().tagsAliasCalls()[0].tags, (std::set<std::string>{"1101"}));
    EXPECT_EQ(PushClient::shared().tagsAliasCalls()[0].alias, "u7");
}

TEST_F(HomeScreenTest, LaterAppearanceOffersThePromptOnceAfterHalfASecond) {
    setBaseUserInfo(Value::dictionary({{"uid", "u7"}, {"open_comment_box", "1"}}));
    auto home = showHome();
    EXPECT_TRUE(driver.findType("LeftView").empty());
    // At 0.4 seconds nothing shows yet; the extra 0.1 reaches the half second at which the prompt
    // appears.
    advance(0.4);
    EXPECT_FALSE(Popup::shared()->isShowing());
    advance(0.1);
    ASSERT_TRUE(Popup::shared()->isShowing());
    EXPECT_TRUE(std::dynamic_pointer_cast<ScoreView>(Popup::shared()->contentView()));
    // Showing the prompt sets open_comment_box to "0" in both the store and utils' copy, and keeps
    // the uid.
    EXPECT_EQ(RecordStore::shared().record(RecordStore::kBaseUserInfo)["open_comment_box"].text(), "0");
    EXPECT_EQ(utils.baseUserInfo()["open_comment_box"].text(), "0");
    EXPECT_EQ(utils.baseUserInfo()["uid"].text(), "u7");

    // Feedback closes the prompt and home opens the feedback page for this user.
    ASSERT_TRUE(driver.tap("吐槽一下"));
    advance(1);
    EXPECT_FALSE(Popup::shared()->isShowing());
    auto page = std::dynamic_pointer_cast<GuideDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    // The feedback address from the base data, with the user's uid appended as a query.
    EXPECT_EQ(page->content(), pages.url("/web/feedback") + "?uid=u7");

    // Back on home: the prompt is not offered again.
    navigation->popViewController(false);
    advance(1);
    EXPECT_FALSE(Popup::shared()->isShowing());
}

TEST_F(HomeScreenTest, UpgradeNoticeOffersTheStore) {
    // With is_show true, the stored update_tip becomes an alert using tip_title and tip_content.
    // The base data must be stored again so home reads it.
    baseData.set("update_tip",
                 Value::dictionary({{"is_show", true}, {"tip_title", "发现新版本"}, {"tip_content", "新增模拟考试"}}));
    RecordStore::shared().set(RecordStore::kBaseData, baseData);
    showHome();
    const auto alert = driver.topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "发现新版本");
    EXPECT_EQ(alert->message, "新增模拟考试");
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{"马上升级", "以后再说"}));
    // The later button closes the alert and leaves no other alert behind.
    EXPECT_TRUE(driver.answerAlert("以后再说"));
    EXPECT_FALSE(driver.topAlert());
}

TEST_F(HomeScreenTest, UpdatesubRebuildsForTheNewSubject) {
    auto home = showHome();
    // Counts banner loads so far; the +1 below shows that the notification caused exactly one
    // more.
    const std::size_t banners = service.requestCount("get_home_suggest");
    RecordStore::shared().set(RecordStore::kUserInfo,
                              Value::dictionary({{"exam", "E1"}, {"subject", "S2"}, {"city", "1101"}}));
    NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
    settle();
    EXPECT_EQ(home->title(), "经济法基础");
    // S2 has an empty points list, so the chapter section has no rows.
    EXPECT_EQ(home->tableView()->numberOfRows(home::ViewController::Chapters), 0);
    EXPECT_EQ(service.requestCount("get_home_suggest"), banners + 1);
    EXPECT_FALSE(driver.shows("会计概述"));
}

TEST_F(HomeScreenTest, ReloaduserStoresTheFreshUserRecordAndHomeShowsIt) {
    auto home = showHome();
    service.reply("get_userinfo",
                  FixtureReply::ok(Value::dictionary({{"exam", "E1"}, {"subject", "S2"}, {"city", "3100"}})));
    NotificationCenter::defaultCenter().post(AppNotifications::kReloadUser);
    settle();
    EXPECT_EQ(home->userInfo()["city"].text(), "3100");
    EXPECT_EQ(RecordStore::shared().record(RecordStore::kUserInfo)["city"].text(), "3100");
    EXPECT_EQ(home->title(), "经济法基础");
    ASSERT_TRUE(service.lastRequest("get_userinfo"));
    // The user info request carries the device model field.
    EXPECT_TRUE(service.lastRequest("get_userinfo")->has("mobile_model"));

    // A reply that is not a record is the load's refusal: the stored record stays.
    service.reply("get_userinfo", FixtureReply::ok(Value("updated")));
    // A plain string reply is not a record, so the second reload must keep S2 from the first one.
    NotificationCenter::defaultCenter().post(AppNotifications::kReloadUser);
    settle();
    EXPECT_EQ(RecordStore::shared().userInfo()["subject"].text(), "S2");
}

TEST_F(HomeScreenTest, ARecordStoredUnderHomeShowsWhenHomeAppearsAgain) {
    auto home = showHome();
    ASSERT_EQ(home->title(), "初级会计实务");
    // Stored by another screen, with no announcement: home reads the store when it comes back.
    RecordStore::shared().set(RecordStore::kUserInfo,
                              Value::dictionary({{"exam", "E1"}, {"subject", "S2"}, {"city", "1101"}}));
    // Calling the appearance methods directly stands for home coming back after another screen
    // stored a record.
    home->viewWillAppear(false);
    home->viewDidAppear(false);
    settle();
    EXPECT_EQ(home->title(), "经济法基础");
    EXPECT_EQ(home->tableView()->numberOfRows(home::ViewController::Chapters), 0);
    EXPECT_FALSE(driver.shows("会计概述"));
}

TEST_F(HomeScreenTest, BackgroundLoadsFailQuietlyAndOnlyABannerLoadWithoutReplyIsTold) {
    auto home = showHome();
    const Value record = RecordStore::shared().userInfo();
    // Each case gives one reply to all four loads, the banner titles expected from it and whether
    // the no-network view should show.
    struct Case {
        const char* what;
        FixtureReply reply;
        std::vector<std::string> banners;
        bool noNetworkView;
    };
    const Case cases[] = {
        {"refused", FixtureReply::refusal("服务繁忙"), {}, false},
        {"no reply", FixtureReply::dropConnection(), {"似乎已断开与互联网的连接"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* function : {"get_situation", "get_adv_project", "get_home_suggest", "get_userinfo"}) {
            service.reply(function, c.reply);
        }
        // Banner titles add up across cases, so only those after this index are compared.
        const std::size_t before = bannerTitles().size();
        // The two notifications together start all four background loads.
        NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
        NotificationCenter::defaultCenter().post(AppNotifications::kReloadUser);
        settle();
        const std::vector<std::string> titles = bannerTitles();
        EXPECT_EQ(std::vector<std::string>(titles.begin() + static_cast<std::ptrdiff_t>(before), titles.end()),
                  c.banners)
            << "at most one banner, the banner load's";
        // The banner header's load view shows only when the connection is dropped.
        EXPECT_EQ(!home->bannerHeader()->loadView()->isHidden(), c.noNetworkView);
        // Neither failure may replace the stored user record.
        EXPECT_EQ(RecordStore::shared().userInfo(), record);
        home->tableView()->scrollToRow(IndexPath::forRow(2, 2), TableViewScrollPosition::Bottom, false);
        RunLoop::main().runPending();
        EXPECT_TRUE(driver.shows("12道")) << "the figures shown stay";
    }
}

TEST_F(HomeScreenTest, ChapterOpensItsPageAndStartsPractice) {
    showHome();
    ASSERT_TRUE(driver.tap("会计概述"));
    advance(1);
    auto page = std::dynamic_pointer_cast<DetailViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_TRUE(driver.shows("50%"));
    EXPECT_TRUE(driver.shows("下级考点"));

    // An empty suitdata makes the practice start show "暂无数据" and stay on the chapter page.
    service.enqueue("create_exercise_suit", FixtureReply::ok(Value::dictionary({{"suitdata", Value::dictionary()}})));
    ASSERT_TRUE(driver.tap("开始练习"));
    settle();
    EXPECT_EQ(service.lastRequest("create_exercise_suit")->field("exercises_type"), "zxlx");
    // The practice option is the chapter's id in brackets, with exercises_type zxlx for this
    // button.
    EXPECT_EQ(service.lastRequest("create_exercise_suit")->field("exercises_option"), "[101]");
    EXPECT_EQ(bannerTitles(), (std::vector<std::string>{"暂无数据"}));
    EXPECT_EQ(navigation->topViewController(), page);

    // A full suite from the practice fixture, whose id is 501. Consolidation opens practice at
    // group 0.
    service.enqueue("create_exercise_suit", FixtureReply::ok(Value::fromJson(practice_fixture::kSuite)));
    ASSERT_TRUE(driver.tap("错题巩固"));  // 5 wrong, 2 consolidated: live
    settle();
    advance(1);
    EXPECT_EQ(service.lastRequest("create_exercise_suit")->field("exercises_type"), "ctgg");
    auto practice = std::dynamic_pointer_cast<YDCSViewController>(navigation->topViewController());
    ASSERT_TRUE(practice);
    EXPECT_EQ(practice->session().suite().suitId().intValue(), 501);
    EXPECT_EQ(practice->session().groupIndex(), 0u);
}

TEST_F(HomeScreenTest, PractiseButtonStartsThePracticeOfItsOwnChapter) {
    auto home = showHome();
    auto second = std::dynamic_pointer_cast<HomeCell>(home->tableView()->cellForRow(IndexPath::forRow(1, 1)));
    ASSERT_TRUE(second);
    // An empty string for suitdata is treated like an empty record: a "暂无数据" banner and no push.
    service.enqueue("create_exercise_suit", FixtureReply::ok(Value::dictionary({{"suitdata", ""}})));
    ASSERT_TRUE(driver.tapView(second->practiseButton()));
    settle();
    ASSERT_TRUE(service.lastRequest("create_exercise_suit"));
    // The button of the second cell sends its own chapter's id, trailing space kept.
    EXPECT_EQ(service.lastRequest("create_exercise_suit")->field("exercises_option"), "[102 ]");
    EXPECT_EQ(bannerTitles(), (std::vector<std::string>{"暂无数据"}));
}
