// The question-suite project screen against the fixture service, on the manual clock: the header and its
// figures, the indicator only while no suite is shown, the segment moving into the navigation bar and
// back, the wrong-question summary (its zero state sends nothing), the pools, the practice starts, the
// footer's link, "updatesub" and a lost connection.

#include <gtest/gtest.h>

#include "catalogue/BookCell.h"
#include "catalogue/BookDetailView.h"
#include "catalogue/SuitTestVC.h"
#include "catalogue/WrongSuitCell.h"
#include "catalogue/WrongSummaryCell.h"
#include "core/AppNotifications.h"
#include "core/ColorConfig.h"
#include "core/ColorModel.h"
#include "core/LoadView.h"
#include "core/RecordStore.h"
#include "core/ScreenRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "tests/support/ui/StandInScreen.h"
#include "practice/ExerciseStarter.h"
#include "tests/core/CoreScreenTest.h"
#include "platform/UsingPlatform.h"

namespace {

// Project-info reply. The first suite shows its rates as "85%" and "9%". The second has exe_r 0
// and an empty wro_r, so it shows "--" in fontcolor_7. In the wrong summary wro_k is 0, which puts
// the middle summary button in the zero state. The wrongs list gives the pools tab two rows, the
// first at 50 / 0 / 50.
const char* kInfo = R"({"exe_num": 12, "expiry": "2027-06-30",
    "suit_list": [{"id": 301, "title": "2027 冲刺卷（一）", "exe_r": 85, "wro_r": 9},
                  {"id": 302, "title": "2027 冲刺卷（二）", "exe_r": 0, "wro_r": ""}],
    "wrong_list": {"wro_t": 3, "wro_k": 0, "wro_c": 2, "wro_tr": 60, "wro_kr": 0, "wro_cr": 40,
                   "wrongs": [{"id": 11, "title": "会计概述", "total": 4, "wro_tr": 50, "wro_kr": 0, "wro_cr": 50},
                              {"id": 12, "title": "资产", "total": 1, "wro_tr": 0, "wro_kr": 0, "wro_cr": 0}]}})";

// A minimal create_exercise_suit reply with one group, one info and one question, from which the
// practice screen is pushed. The tests that need an empty suite queue their own reply instead.
const char* kSuite = R"({"suitdata": {"id": 9, "title": "2027 冲刺卷（一）", "groups": [{"infos": [
    {"info_status": false, "questions": [{"qid": 1, "no": 1, "no_g": 1, "type": 1, "content": "第一题",
      "opt": [{"k": "A", "c": "甲"}, {"k": "B", "c": "乙"}], "correct": ["A"]}]}]}]}})";

// Counts showView calls, so the footer-link test can see the side menu open without building a
// real menu.
class StandInSideMenu : public SideMenu {
public:
    void showView() override { ++shown; }
    int shown = 0;
};

// Before each test, the info and suite replies are queued, the practice screen is stubbed, and the
// colours and the base-data placeholder text are seeded.
class SuitTestVCTest : public CoreScreenTest {
protected:
    void SetUp() override {
        CoreScreenTest::SetUp();
        ScreenRegistry::shared().registerScreen(ExerciseStarter::kScreenName, [](const Value& inputs) {
            return std::make_shared<StandInScreen>(ExerciseStarter::kScreenName, inputs);
        });
        // These are the colour keys the screen reads. fontcolor_7 is the one the header test
        // compares against for a suite without rates.
        ColorConfig::shared().setColorModel(ColorModel::colorWithDict(Value::dictionary({{"fontcolor_3", "333333"},
                                                                                         {"fontcolor_7", "777777"},
                                                                                         {"fontcolor_8", "888888"},
                                                                                         {"fontcolor_9", "999999"},
                                                                                         {"bgcolor_1", "1f9e89"}})));
        // The placeholder text, including its link, is shown as the footer under the suites. Its
        // link label is what the footer test taps.
        RecordStore::shared().set(
            RecordStore::kBaseData,
            Value::dictionary(
                {{"placeholder_text",
                  Value::dictionary({{"adv_explain", "开通后可反复练习。<a href=\"menu\">切换科目</a>"}})}}));
        // Default replies for the two functions the screen calls. A test that needs another
        // outcome queues its own reply before the request is triggered.
        service.reply("get_adv_project_info", FixtureReply::ok(Value::fromJson(kInfo)));
        service.reply("create_exercise_suit", FixtureReply::ok(Value::fromJson(kSuite)));
    }

    // Shows the tab bar before pushing the screen with the bottom bar hidden. It then settles, so
    // the first info request has been answered and the suites are on screen before the test goes
    // on.
    std::shared_ptr<SuitTestVC> open(const Value& project = kProject()) {
        showInTabBar();
        screen = SuitTestVC::create(Value::dictionary({{"dataDic", project}}));
        screen->setHidesBottomBarWhenPushed(true);
        push(screen);
        settle();
        return screen;
    }
    // The expiry and image URL are empty, so the header has no expiry until a reply brings one.
    // The id 7 is what requests send as pid and apid.
    static Value kProject() {
        return Value::dictionary({{"id", 7},
                                  {"title", "2027 初级会计实务冲刺卷"},
                                  {"description", "考前冲刺"},
                                  {"qb_num", 500},
                                  {"expiry", ""},
                                  {"img", Value::dictionary({{"url", ""}})}});
    }
    // Sets the offset directly, then runs pending main-loop work, so the screen's scroll handling
    // has moved or restored the segment before the test checks it.
    void scrollTo(double offset) {
        screen->tableView()->setContentOffset(Point{0, offset});
        RunLoop::main().runPending();
    }
    // Switches to the second tab, the wrong-question pools. It sets the control's index and also
    // calls the screen's selectedSegment handler, then runs pending work.
    void showPools() {
        screen->segmented()->setSelectedSegmentIndex(1);
        screen->selectedSegment(1);
        RunLoop::main().runPending();
    }
    // Once the pools tab is shown, the summary is row 0 of section 0. The cast yields null if
    // another kind of cell sits there.
    std::shared_ptr<WrongSummaryCell> summary() {
        return std::dynamic_pointer_cast<WrongSummaryCell>(screen->tableView()->cellForRow(IndexPath::forRow(0, 0)));
    }

    std::shared_ptr<SuitTestVC> screen;
};

TEST_F(SuitTestVCTest, TheHeaderShowsTheProjectThenItsFigures) {
    // The reply is held, so the screen can be inspected while its first request is still in
    // flight.
    service.reply("get_adv_project_info", FixtureReply::ok(Value::fromJson(kInfo)).heldUntilReleased());
    showInTabBar();
    screen = SuitTestVC::create(Value::dictionary({{"dataDic", kProject()}}));
    push(screen);
    // Waits only until the request has gone out, not until it is answered, so the header still
    // shows the project's own figures.
    ASSERT_TRUE(runUntil([&] { return service.requestCount("get_adv_project_info") == 1; }));
    // A project without expiry: neither caption nor value, until the reply brings one.
    EXPECT_EQ(screen->bookDetailView()->tmCount()->text(), "500 道");
    EXPECT_EQ(screen->bookDetailView()->endTimeLab()->text(), "");
    EXPECT_EQ(screen->bookDetailView()->endTime()->text(), "");
    EXPECT_TRUE(driver.hudVisible()) << "no suite shown yet";
    // The project's id 7 is sent as the text "7".
    EXPECT_EQ(service.lastRequest("get_adv_project_info")->field("pid"), "7");
    service.releaseHeld();
    settle();

    // Once released, the header takes exe_num 12 and the reply's expiry, and the expiry brings the
    // "有效期 :" caption with it.
    EXPECT_EQ(screen->bookDetailView()->lxCount()->text(), "12 道");
    EXPECT_EQ(screen->bookDetailView()->endTimeLab()->text(), "有效期 :");
    EXPECT_EQ(screen->bookDetailView()->endTime()->text(), "2027-06-30");
    for (const char* text : {"2027 初级会计实务冲刺卷", "2027 冲刺卷（一）", "85%", "9%", "2027 冲刺卷（二）", "--"})
        EXPECT_TRUE(driver.shows(text)) << text;
    auto second = std::dynamic_pointer_cast<BookCell>(screen->tableView()->cellForRow(IndexPath::forRow(1, 0)));
    ASSERT_TRUE(second);
    // Both rate labels of the second suite, whose rates are absent, take fontcolor_7.
    EXPECT_EQ(second->testProgress()->textColor(), AppUtils::callColorFromHexRGB("777777"));
    EXPECT_EQ(second->ggProgress()->textColor(), AppUtils::callColorFromHexRGB("777777"));
    EXPECT_TRUE(driver.shows("切换科目")) << "the footer under the suites";

    // Each later appearance (back from practice, say) asks again, silently.
    service.reply("get_adv_project_info", FixtureReply::ok(Value::fromJson(kInfo)).heldUntilReleased());
    // Pushing and popping another controller makes the screen appear again, and that appearance
    // refetches the project info.
    navigation->pushViewController(std::make_shared<ViewController>(), false);
    navigation->popViewController(false);
    ASSERT_TRUE(runUntil([&] { return service.requestCount("get_adv_project_info") == 2; }));
    // Suites are already shown, so the refetch raises no indicator.
    EXPECT_FALSE(driver.hudVisible());
    // Releasing the reply and settling leaves no request pending when the test ends.
    service.releaseHeld();
    settle();
}

TEST_F(SuitTestVCTest, TheSegmentMovesIntoTheNavigationBarAndBack) {
    open();
    // Offsets 184 and 185 lie on either side of the point where the segment moves into the
    // navigation bar's title view.
    scrollTo(184);
    EXPECT_FALSE(screen->navShow());
    EXPECT_EQ(screen->titView()->text(), "返回");
    scrollTo(185);
    EXPECT_TRUE(screen->navShow());
    EXPECT_EQ(screen->segmented()->superview(), screen->titView());
    EXPECT_EQ(screen->titView()->text(), "");
    // The segment is centred in the title view. With a 375-point title view, x is (375 − 200) / 2
    // = 87.5, y is 7, and the size is 200 × 30.
    EXPECT_EQ(screen->segmented()->frame(), Rect((screen->titView()->frame().width() - 200) / 2, 7, 200, 30));
    EXPECT_EQ(screen->tableHeadBGView()->frame().height(), 15) << "the backdrop shrinks with the header";

    // Another tab keeps the segment up there and starts at its first row.
    showPools();
    EXPECT_TRUE(screen->navShow());
    // An offset of 200 keeps the header scrolled past the 185 threshold, so the segment stays up.
    EXPECT_EQ(screen->tableView()->contentOffset().y, 200);

    scrollTo(184);
    EXPECT_FALSE(screen->navShow());
    EXPECT_EQ(screen->titView()->text(), "返回");
    // Back in the screen's view, the segment is centred on the view's width at y 155, still 200 ×
    // 30.
    EXPECT_EQ(screen->segmented()->frame(), Rect((screen->view()->frame().width() - 200) / 2, 155, 200, 30));
    EXPECT_NE(screen->segmented()->superview(), screen->titView());
}

TEST_F(SuitTestVCTest, TheSummaryAndPoolsStartTheirDrillsAndAZeroStateSendsNothing) {
    open();
    showPools();
    auto cell = summary();
    ASSERT_TRUE(cell);
    // On a 375-point view, U = 375 − 214 = 161, so the first button is 161 × 0.6 + 60 = 156.6
    // points wide.
    const double w = screen->view()->frame().width();
    // U = W - 214 shared 60 / 0 / 40 on top of 60 points each.
    EXPECT_DOUBLE_EQ(cell->buttons()[0]->frame().width(), (w - 214) * 0.6 + 60);
    // The middle share is 0, which leaves that button only its 60 points. Each button starts 2
    // points after the one before it.
    EXPECT_DOUBLE_EQ(cell->buttons()[1]->frame().width(), 60);
    EXPECT_DOUBLE_EQ(cell->buttons()[1]->frame().x(), cell->buttons()[0]->frame().maxX() + 2);
    EXPECT_TRUE(driver.shows("将消灭"));

    // The middle button's count is wro_k 0, so tapping it shows a banner and requests no drill.
    ASSERT_TRUE(driver.tap("将消灭"));
    settle();
    EXPECT_EQ(service.requestCount("create_exercise_suit"), 0u);
    EXPECT_EQ(bannerTitles(), (std::vector<std::string>{"暂无将消灭错题"}));

    // The pool at 50 / 0 / 50: two bars of equal width.
    auto pool = std::dynamic_pointer_cast<WrongSuitCell>(screen->tableView()->cellForRow(IndexPath::forRow(0, 1)));
    ASSERT_TRUE(pool);
    const auto bar = [&](int tag) { return pool->contentView()->viewWithTag(tag)->frame(); };
    // Each pool row's three bars share w − 117 by their rates, with a 2-point gap between bars. At
    // 375 points, 258 / 2 gives 129 for each of the 50% bars.
    EXPECT_EQ(bar(6001).width(), (w - 117) / 2);
    EXPECT_EQ(bar(6003).width(), bar(6001).width());
    EXPECT_EQ(bar(6003).x(), bar(6001).maxX() + 2);
    EXPECT_EQ(bar(6002).width(), 0);

    // A summary button with a nonzero count starts a drill for the whole project (ctgg_ap, type
    // 2), so no exercises_option is sent.
    ASSERT_TRUE(driver.tap("待消灭"));
    settle();
    auto request = service.lastRequest("create_exercise_suit");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("exercises_type"), "ctgg_ap");
    EXPECT_EQ(request->field("type"), "2");
    EXPECT_EQ(request->field("apid"), "7");
    EXPECT_FALSE(request->has("exercises_option"));
    // The practice is pushed only after the manual clock moves on.
    driver.advance(1);
    auto practice = std::dynamic_pointer_cast<StandInScreen>(navigation->topViewController());
    ASSERT_TRUE(practice);
    EXPECT_TRUE(practice->inputs()["ispop"].boolValue()) << "leaving the practice comes back here";
    EXPECT_TRUE(practice->hidesBottomBarWhenPushed());
    navigation->popViewController(false);
    settle();

    // A suitdata that is an empty dictionary counts as no data: a banner appears and nothing is
    // pushed.
    service.reply("create_exercise_suit", FixtureReply::ok(Value::fromJson(R"({"suitdata": {}})")));
    // Tapping a pool row sends that pool's id as a one-element list, [11].
    ASSERT_TRUE(driver.tap("会计概述"));
    settle();
    request = service.lastRequest("create_exercise_suit");
    EXPECT_EQ(request->field("exercises_option"), "[11]");
    EXPECT_EQ(request->field("apid"), "7");
    EXPECT_EQ(bannerTitles().back(), "暂无数据");
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(SuitTestVCTest, ASuiteOpensThePracticeAndAnEmptySuiteSaysSo) {
    open();
    // A suite row sends the qtlx type with the suite's id in a list.
    ASSERT_TRUE(driver.tap("2027 冲刺卷（二）"));
    settle();
    auto request = service.lastRequest("create_exercise_suit");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("exercises_type"), "qtlx");
    EXPECT_EQ(request->field("exercises_option"), "[302]");
    driver.advance(1);
    ASSERT_TRUE(std::dynamic_pointer_cast<StandInScreen>(navigation->topViewController()));
    navigation->popViewController(false);
    settle();

    // A suitdata that is an empty array also counts as no data.
    service.reply("create_exercise_suit", FixtureReply::ok(Value::fromJson(R"({"suitdata": []})")));
    ASSERT_TRUE(driver.tap("2027 冲刺卷（一）"));
    settle();
    EXPECT_EQ(bannerTitles().back(), "暂无数据");
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(SuitTestVCTest, TheFootersLinkOpensTheSideMenuWhateverItsAddress) {
    auto menu = std::make_shared<StandInSideMenu>();
    // The factory hands back the same menu every time, so the counts from both calls add up.
    ScreenRegistry::shared().setSideMenuFactory([menu] { return menu; });
    open();
    ASSERT_TRUE(driver.tapLink("切换科目"));
    EXPECT_EQ(menu->shown, 1);
    // Any label and any address open the menu, because the handler does not read the link.
    screen->richTextLabelDidSelectLink(*std::make_shared<RichTextLabel>(), "javascript:anything");
    EXPECT_EQ(menu->shown, 2);
}

TEST_F(SuitTestVCTest, UpdatesubStartsAfreshAndEmptyRepliesShowNoData) {
    open();
    service.reply("get_adv_project_info",
                  FixtureReply::ok(Value::fromJson(R"({"exe_num": 0, "expiry": "", "suit_list": []})")));
    // The table empties as soon as the notification is posted, before the refetch is answered.
    NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 0) << "the table empties at once";
    EXPECT_EQ(screen->bookDetailView()->lxCount()->text(), "12 道") << "the header keeps its figures meanwhile";
    settle();
    // The refetch is the screen's second info request.
    EXPECT_EQ(service.requestCount("get_adv_project_info"), 2u);
    EXPECT_TRUE(driver.shows("暂无数据"));
    // The reply's empty expiry clears the caption again.
    EXPECT_EQ(screen->bookDetailView()->endTimeLab()->text(), "");
    // The wrong-question tab of a reply without a wrong list has nothing either, and no sections.
    showPools();
    // This reply has no wrong_list, so the pools tab has no sections at all and shows the no-data
    // text instead.
    EXPECT_EQ(screen->tableView()->numberOfSections(), 0);
    EXPECT_TRUE(driver.shows("暂无数据"));
}

TEST_F(SuitTestVCTest, ALostConnectionShowsRetryOnlyWhileNoSuiteIsShown) {
    // Every info request fails with a dropped connection until another reply is queued.
    service.reply("get_adv_project_info", FixtureReply::dropConnection());
    open();
    EXPECT_EQ(bannerTitles(), (std::vector<std::string>{"似乎已断开与互联网的连接"}));
    // No suite has been shown yet, so the retry view stays visible.
    EXPECT_FALSE(screen->loadStateView()->isHidden());
    service.reply("get_adv_project_info", FixtureReply::ok(Value::fromJson(kInfo)));
    // The retry tap reloads, and this time it gets the good reply queued just before.
    ASSERT_TRUE(driver.tap("点击重试"));
    settle();
    EXPECT_TRUE(driver.shows("2027 冲刺卷（一）"));

    service.reply("get_adv_project_info", FixtureReply::dropConnection());
    // Reloads directly while suites are on screen.
    screen->loadData();
    settle();
    // The failure still posts a second banner, but the retry view stays hidden.
    EXPECT_EQ(bannerTitles().size(), 2u);
    EXPECT_TRUE(screen->loadStateView()->isHidden()) << "the suites stay";
    EXPECT_TRUE(driver.shows("2027 冲刺卷（一）"));

    // The message of a refused reply becomes the banner's title.
    service.reply("get_adv_project_info", FixtureReply::refusal("项目已下架"));
    screen->loadData();
    settle();
    EXPECT_EQ(bannerTitles().back(), "项目已下架");
}

}  // namespace
