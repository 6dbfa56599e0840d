/*
 * Drives the practice screen through the shared PracticeScreenTest fixture: most tests open a
 * suite, tap options or buttons through the driver, advance the manual clock, then check the
 * counter text, the session, the requests the fixture service saw and the screens pushed onto the
 * navigation stack. A right answer moves on by itself, a wrong one stays and shows the answer line
 * and notes. The last question of a group leads to a summary page on the root scroll, and the last
 * group's summary hands the suite in. Three small helpers serve many tests: one scrolls a question
 * table to its end, one works out where a scroll view's content ends on screen, and one reads the
 * badge image of a table row. Later tests resume suites where they were left, build long groups
 * lazily, and write snapshots.
 */
#include "core/ColorConfig.h"
#include "practice/YDCSViewController.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/AppNotifications.h"
#include "core/RecordStore.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "practice/QuestionLookups.h"
#include "practice/QuestionTable.h"
#include "tests/practice/PracticeScreenTest.h"
#include "tests/practice/QuestionScreenChecks.h"
#include "tests/practice/RecordingReviewOpener.h"
#include "platform/UsingPlatform.h"

namespace practice_screen {
namespace {

using YDCSViewControllerTest = PracticeScreenTest;

// Scrolls the shown question's table to its end, where the footer and the key points are.
void showTableEnd(ScreenDriver& driver, const std::shared_ptr<QuestionTable>& table) {
    // Four upward swipes reach the end of the tables these tests show. The one-second advance lets
    // the scroll settle before anything is located.
    for (int i = 0; i < 4; ++i) driver.swipe(table, SwipeDirection::Up);
    driver.advance(1);
}

// Where a scroll view's content ends on the screen.
double contentEndOnScreen(ScreenDriver& driver, const std::shared_ptr<ScrollView>& scroll) {
    // locate gives the frame on screen, or nothing when the view is not shown, and then the result
    // is 0. maxY minus the bounds height is the top of the viewport on screen, and adding the
    // content height minus the offset gives the content's end. For example, with the viewport
    // bottom at 500, a height of 400, content 900 high and an offset of 500, the end is 100 + 900
    // − 500 = 500.
    const auto seen = driver.locate(scroll);
    return seen ? seen->frame.maxY() - scroll->bounds().height() + scroll->contentSize().height -
                      scroll->contentOffset().y
                : 0;
}

// Returns "(no cell)" when the row is not built, and "(no badge)" when the view tagged 5004 is
// missing, is not an image view, or has no image. Otherwise it returns the image's name.
std::string badgeOf(const std::shared_ptr<QuestionTable>& table, int row) {
    auto cell = table->cellForRow(IndexPath::forRow(row, 0));
    if (!cell) return "(no cell)";
    auto badge = std::dynamic_pointer_cast<ImageView>(cell->contentView()->viewWithTag(5004));
    return badge && badge->image() ? badge->image()->name() : "(no badge)";
}

// The title runs up to the counter: a chapter with its mode is not cut on the narrowest screen.
TEST_F(YDCSViewControllerTest, TheTitleKeepsAChapterWithItsModeWholeOn320Points) {
    // The check only means something at this width, so the test stops on any other screen.
    ASSERT_EQ(Screen::main().size().width, 320);
    Value data = suite();
    data["suitdata"].set("title", "货币资金 错题巩固");
    auto screen = open(data);
    ASSERT_TRUE(screen);
    auto title = std::dynamic_pointer_cast<Label>(driver.find("货币资金 错题巩固"));
    ASSERT_TRUE(title);
    // The width the title needs on one line: the 1e9 box never forces a wrap.
    const double needed = TextMeasurer::shared().boundingRect(title->text(), Size{1e9, 1e9}, title->font()).width();
    EXPECT_GE(title->frame().width(), needed);
    // The title must also end before the counter label starts, so the extra width cannot come from
    // overlapping it.
    EXPECT_LE(title->frame().maxX(), screen->showNumlab()->frame().minX());
}

TEST_F(YDCSViewControllerTest, OpensOnTheFirstQuestion) {
    auto screen = open();
    ASSERT_TRUE(screen);
    // The counter reads "第<group>组   <shown> / <questions in group>".
    EXPECT_EQ(counterText(*screen), "第1组   1 / 3");
    EXPECT_EQ(screen->bottomButton()->title(ControlState::Normal).value_or(""), "查看解析");
    EXPECT_TRUE(driver.shows("下列各项中，属于会计基本假设的是？"));
    EXPECT_FALSE(screen->topCollectBtn()->isHidden());
    // For this suite the star starts selected on the first question.
    EXPECT_TRUE(screen->topCollectBtn()->isSelected());
}

TEST_F(YDCSViewControllerTest, WrongAnswerShowsMarksAnswerLineAndNotes) {
    auto screen = open();
    tapText("历史成本");
    auto table = screen->tableOf(0);
    // Rows 1 to 3 of the options section each carry a badge, and the test compares the badge names
    // row by row.
    EXPECT_EQ(badgeOf(table, 1), "w_1");
    EXPECT_EQ(badgeOf(table, 2), "r_2");
    EXPECT_EQ(badgeOf(table, 3), "n_3");
    // After an answer the table gains a second section for the notes.
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRows(0), 8);
    EXPECT_EQ(table->numberOfRows(1), 4);  // header, own note, one other note, show all
    EXPECT_TRUE(driver.shows("正确答案是 B , 你的答案是 A"));
    EXPECT_EQ(screen->bottomButton()->title(ControlState::Normal).value_or(""), "下一题");
    // The answer is sent in the background, so the test waits until the service has seen two
    // requests before it reads the submit.
    ASSERT_TRUE(service.waitForRequests(2));
    const auto sent = service.lastRequest("submit_exercise_answer");
    ASSERT_TRUE(sent);
    // Request fields arrive as strings: the question number and the chosen option's key.
    EXPECT_EQ(sent->field("question_no"), "1");
    EXPECT_EQ(sent->field("answer"), "A");
}

TEST_F(YDCSViewControllerTest, RightAnswersMoveOnToTheSummaryAndTheNextGroup) {
    auto screen = open();
    tapText("会计主体");
    // The right answer moved on to page 1 without any tap on the bottom button.
    EXPECT_EQ(screen->session().page(), 1u);
    EXPECT_EQ(counterText(*screen), "第1组   2 / 3");
    tapText("原材料");
    EXPECT_EQ(counterText(*screen), "第1组   3 / 3");
    tapText("错误");  // wrong: stays on the question
    // On the group's last question, a wrong answer turns the bottom button into the way to the
    // summary.
    EXPECT_EQ(screen->bottomButton()->title(ControlState::Normal).value_or(""), "查看第1组小结");
    ASSERT_TRUE(driver.tapView(screen->bottomButton()).ok());
    driver.advance(1);
    EXPECT_TRUE(screen->session().isOnSummary());
    EXPECT_TRUE(driver.shows("答对"));
    // Two right out of three gives 66.7, which is shown rounded as "67".
    EXPECT_EQ(screen->session().summary().rateText(), "67");
    EXPECT_EQ(Application::shared().statusBarStyle(), StatusBarStyle::LightContent);
    // The continue button names the next group and the number of groups with questions.
    ASSERT_TRUE(driver.tap("继续第2组练习 (共2组)").ok());
    driver.advance(1);
    EXPECT_EQ(counterText(*screen), "第2组   1 / 1");
    EXPECT_EQ(Application::shared().statusBarStyle(), StatusBarStyle::Default);
    EXPECT_TRUE(driver.shows("企业应当以权责发生制为基础进行会计确认。"));
}

// A group without `infos` and an empty group before the first one with questions: the practice opens on
// the group with questions and counts only groups that have some.
TEST_F(YDCSViewControllerTest, OpensOnTheFirstGroupWithQuestions) {
    Value data = suite();
    Value groups = data["suitdata"]["groups"];
    // One group without infos and one empty dictionary go in front of the suite's groups, and a
    // group with an empty infos array goes at the end.
    groups.insert(0, Value::fromJson(R"({"title": "空组"})"));
    groups.insert(1, Value::dictionary());
    groups.append(Value::fromJson(R"({"title": "空组", "infos": []})"));
    auto screen = open(data);
    ASSERT_TRUE(screen);
    // The counter still says group 1, so the groups without questions are neither shown nor
    // numbered.
    EXPECT_EQ(counterText(*screen), "第1组   1 / 3");
    EXPECT_FALSE(screen->session().isOnSummary());
    EXPECT_TRUE(driver.shows("下列各项中，属于会计基本假设的是？"));
    tapText("会计主体");
    tapText("原材料");
    tapText("正确");
    ASSERT_TRUE(screen->session().isOnSummary());
    // The summary counts two groups, not the five now in the data.
    EXPECT_TRUE(driver.shows("  (共2组)")) << driver.dump();
    ASSERT_TRUE(driver.tap("继续第2组练习 (共2组)").ok());
    driver.advance(1);
    EXPECT_EQ(counterText(*screen), "第2组   1 / 1");
    tapText("对");
    // After the last counted group, the summary offers the report instead of another group.
    EXPECT_TRUE(driver.shows("查看练习报告"));
}

// Paging the root scroll by hand: the summary page turns the status bar light and shows the figures as
// they are now; the question page turns it dark again. A right answer updates the summary at once.
TEST_F(YDCSViewControllerTest, PagingTheRootByHandShowsACurrentSummary) {
    // The right answer at once updates the summary page, which is off screen, so the search at 178
    // uses Visibility::Any.
    auto screen = open();
    tapText("会计主体");
    EXPECT_TRUE(driver.find("1 / 3 道", Visibility::Any)) << "the summary follows each right answer";
    const double w = screen->view()->bounds().width();
    // Dragging one full width to the left turns the root scroll to its second page, the summary.
    ASSERT_TRUE(driver.dragFrom(Point{w / 2, 40}, Point{-w, 0}).ok());  // on the question area's top bar
    driver.advance(1);
    EXPECT_DOUBLE_EQ(screen->rootScroll()->contentOffset().x, w);
    EXPECT_EQ(Application::shared().statusBarStyle(), StatusBarStyle::LightContent);
    EXPECT_TRUE(driver.shows("1 / 3 道")) << driver.dump();
    // One right out of three is shown as 33 %.
    EXPECT_TRUE(driver.shows("33 %"));

    // The drag back starts lower, at y 200, and moves the root scroll to offset 0.
    ASSERT_TRUE(driver.dragFrom(Point{w / 2, 200}, Point{w, 0}).ok());
    driver.advance(1);
    EXPECT_DOUBLE_EQ(screen->rootScroll()->contentOffset().x, 0);
    EXPECT_EQ(Application::shared().statusBarStyle(), StatusBarStyle::Default);
    // The question page still shows 2 / 3, where the right answer had moved it.
    EXPECT_EQ(counterText(*screen), "第1组   2 / 3");
}

// The bottom bar lies over the foot of the question pages: a question table scrolled to its end, on a
// plain page and on a material's pager, shows all of its content above the bar.
TEST_F(YDCSViewControllerTest, QuestionTablesScrollClearOfTheBottomBar) {
    auto screen = open();
    tapText("历史成本");
    // The bar's top edge on screen, the limit that every table end is checked against.
    const double barTop = driver.locate(screen->bottomBar())->frame.y();
    showTableEnd(driver, screen->tableOf(0));
    // The half-point margin allows for fractional layout.
    EXPECT_LE(contentEndOnScreen(driver, screen->tableOf(0)), barTop + 0.5);
    EXPECT_TRUE(driver.shows("错题举报"));

    tapText("下一题");
    // Table 1 is the table on the material's pager, and this answer fills it before the scroll.
    tapText("库存商品");
    showTableEnd(driver, screen->tableOf(1));
    EXPECT_LE(contentEndOnScreen(driver, screen->tableOf(1)), barTop + 0.5);
}

// After a move to another page or another question of a material, the bottom button rests for kBarFade.
TEST_F(YDCSViewControllerTest, BottomButtonIgnoresTapsForAMomentAfterEachMove) {
    auto screen = open();
    // Waits `seconds`, taps the bottom button regardless of the result, then gives the tap 0.01 s
    // to take effect.
    const auto tapBottomAfter = [&](double seconds) {
        driver.advance(seconds);
        (void)driver.tapView(screen->bottomButton());
        driver.advance(0.01);
    };
    ASSERT_TRUE(driver.tap("会计主体").ok());  // right: on to the material's first question
    // The right answer at 218 moved to the material's first question, which starts the lock. This
    // tap lands 0.1 s before the lock ends.
    tapBottomAfter(YDCSViewController::kBarFade - 0.1);
    EXPECT_EQ(screen->session().liveAnswer(1), "") << "a tap inside the lock does nothing";
    tapBottomAfter(0.1);
    EXPECT_EQ(screen->session().liveAnswer(1), "?") << "a tap after the lock records don't know";

    // Recording "don't know" is not a move, so a tap at once acts: it goes to the material's next
    // question and starts a new lock.
    tapBottomAfter(0);  // "下一题": the material's next question
    ASSERT_EQ(counterText(*screen), "第1组   3 / 3");
    tapBottomAfter(YDCSViewController::kBarFade - 0.1);
    EXPECT_EQ(screen->session().liveAnswer(2), "");
    tapBottomAfter(0.1);
    EXPECT_EQ(screen->session().liveAnswer(2), "?");
}

// The screen's delayed steps are its own timers: popped before they are due, they never run, even while
// something else (a request waiting for its reply) still holds the screen.
TEST_F(YDCSViewControllerTest, APoppedScreensDelayedStepsNeverRun) {
    for (const bool popFirst : {false, true}) {
        SCOPED_TRACE(popFirst ? "popped before the pages are built" : "left on screen");
        // Built straight from create rather than open, so the pages are not yet built when the
        // screen is pushed.
        auto screen = YDCSViewController::create(Value::dictionary({{"dataDic", suite()}}));
        ASSERT_TRUE(screen);
        push(screen);
        ASSERT_FALSE(screen->itemScroll()) << "the pages follow kPageBuildDelay later";
        if (popFirst) navigation->popViewController(false);
        driver.advance(1);
        // Only the screen left on screen gets its pages, so popping it also drops the pending
        // build.
        EXPECT_EQ(screen->itemScroll() != nullptr, !popFirst);
        // Popping at the end leaves the navigation stack as the next run expects it.
        if (!popFirst) navigation->popViewController(false);
    }
}

TEST_F(YDCSViewControllerTest, HandInPushesTheReportAfterTheLastGroup) {
    // The installed opener records what the screen hands to the analysis and report screens.
    const auto opener = RecordingReviewOpener::install();
    auto screen = open();
    tapText("会计主体");
    tapText("原材料");
    tapText("正确");
    driver.advance(1);
    ASSERT_TRUE(screen->session().isOnSummary());

    // The summary's whole-group analysis gets the group, its answers and the screen's own lookups, and a
    // refresh that redraws the screen while it lives.
    ASSERT_TRUE(driver.tap("整组解析").ok());
    driver.advance(1);
    ASSERT_EQ(opener->analyses.size(), 1u);
    const AnalysisRequest& analysis = opener->analyses[0];
    EXPECT_EQ(analysis.infos, screen->session().groupInfos());
    // Three answers, one for each of the group's three questions.
    EXPECT_EQ(analysis.answers.count(), 3u);
    EXPECT_EQ(analysis.lookups, screen->session().lookups());
    EXPECT_TRUE(analysis.updateData);
    ASSERT_TRUE(analysis.refresh);
    // Calling the refresh while the screen lives leaves the analysis screen on top.
    analysis.refresh();
    auto pager = std::dynamic_pointer_cast<StandInScreen>(navigation->topViewController());
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->screenName(), "YDAnalysisVC");
    navigation->popViewController(false);
    ASSERT_TRUE(driver.tap("继续第2组练习 (共2组)").ok());
    driver.advance(1);
    // The hand-in reply is set before the last answer, so the report can open as soon as it is
    // asked for.
    service.reply("submit_exercise_suit", FixtureReply::ok(Value::fromJson(R"({"conclusion": {"content": "不错"}})")));
    tapText("对");
    driver.advance(1);
    ASSERT_TRUE(driver.tap("查看练习报告").ok());
    settle();
    const auto sent = service.lastRequest("submit_exercise_suit");
    ASSERT_TRUE(sent);
    // Every answer of both groups, in question order: three from group 1 and one from group 2.
    EXPECT_EQ(sent->field("suit_answers"),
              R"([{"no":"1","answer":"B"},{"no":"2","answer":"A"},{"no":"3","answer":"t"},{"no":"4","answer":"A"}])");
    auto report = std::dynamic_pointer_cast<StandInScreen>(navigation->topViewController());
    ASSERT_TRUE(report);
    EXPECT_EQ(report->screenName(), "YDDoneExerciseVC");
    // The total is 3 + 1, the questions of the two counted groups.
    EXPECT_EQ(report->inputs()["totalCount"].intValue(), 4);

    // The report gets the hand-in as a typed value: the suite, the reply's report, every answer, the
    // questions answered right and the screen's own lookups.
    ASSERT_EQ(opener->practiceReports.size(), 1u);
    const PracticeHandIn& handIn = opener->practiceReports[0];
    EXPECT_EQ(handIn.title.text(), "会计概述 专项练习");
    EXPECT_EQ(handIn.report["conclusion"]["content"].text(), "不错");
    EXPECT_EQ(handIn.groups.count(), 2u);
    EXPECT_EQ(handIn.answers.toJson(), sent->field("suit_answers"));
    // The right numbers come from the session across all groups.
    EXPECT_EQ(handIn.rightNos, screen->session().allRightNos());
    EXPECT_EQ(handIn.questionCount, 4);
    EXPECT_EQ(handIn.lookups, screen->session().lookups());
}

TEST_F(YDCSViewControllerTest, FavouriteOffAndOnWithTheirBanners) {
    auto screen = open();
    tapText("历史成本");
    showTableEnd(driver, screen->tableOf(0));
    // The service accepts the change. The tap at 307 hits the favourite label at the table's end,
    // which reads "已收藏" while the question is collected.
    service.reply("edit_user_collect", FixtureReply::ok(Value(true)));
    ASSERT_TRUE(driver.tap("已收藏").ok());
    settle();
    // A type of "0" removes the favourite and "1" adds it.
    EXPECT_EQ(service.lastRequest("edit_user_collect")->field("type"), "0");
    EXPECT_EQ(bannerTitles().back(), "取消收藏成功");
    // The session's lookups drop the question at once, and the star and the label follow.
    EXPECT_FALSE(screen->session().lookups()->isCollected(Value(41)));
    EXPECT_FALSE(screen->topCollectBtn()->isSelected());
    EXPECT_TRUE(driver.shows("未收藏"));
    driver.advance(5);  // the banner leaves the top bar

    // The second change goes through the top star rather than the label, so both entry points send
    // the same request.
    const DriverResult starTap = driver.tapView(screen->topCollectBtn());
    ASSERT_TRUE(starTap.ok()) << starTap.message();
    settle();
    EXPECT_EQ(service.lastRequest("edit_user_collect")->field("type"), "1");
    EXPECT_EQ(bannerTitles().back(), "收藏成功");
    EXPECT_TRUE(screen->topCollectBtn()->isSelected());
    EXPECT_TRUE(driver.shows("已收藏"));
}

TEST_F(YDCSViewControllerTest, FailedFavouriteLeavesEverythingAsItWas) {
    struct Case {
        const char* name;
        FixtureReply reply;
        const char* banner;
    };
    // Each case pairs a service reply with the banner it must raise: the refusal's own message, or
    // the lost-connection text.
    const std::vector<Case> cases = {
        {"refused", FixtureReply::refusal("题目不存在"), "题目不存在"},
        {"no connection", FixtureReply::dropConnection(), "似乎已断开与互联网的连接"},
    };
    auto screen = open();
    tapText("历史成本");
    showTableEnd(driver, screen->tableOf(0));
    // One screen serves both cases, so after the first failure the label must still read "已收藏" for
    // the second tap to find it.
    for (const auto& c : cases) {
        service.reply("edit_user_collect", c.reply);
        ASSERT_TRUE(driver.tap("已收藏").ok()) << c.name;
        settle();
        EXPECT_EQ(bannerTitles().back(), c.banner) << c.name;
        EXPECT_TRUE(screen->session().lookups()->isCollected(Value(41))) << c.name;
        EXPECT_TRUE(screen->topCollectBtn()->isSelected()) << c.name;
        EXPECT_TRUE(driver.shows("已收藏")) << c.name;
    }
}

TEST_F(YDCSViewControllerTest, SecondFavouriteTapWhileTheFirstRunsIsIgnored) {
    auto screen = open();
    tapText("历史成本");
    showTableEnd(driver, screen->tableOf(0));
    // A held reply is not delivered until releaseHeld, which keeps the first request running.
    FixtureReply held = FixtureReply::ok(Value(true));
    held.held = true;
    service.reply("edit_user_collect", held);
    const DriverResult starTap = driver.tapView(screen->topCollectBtn());
    ASSERT_TRUE(starTap.ok()) << starTap.message();
    // The third request is the held favourite change. The tap at 359 comes while it is still open,
    // and its result is ignored.
    ASSERT_TRUE(service.waitForRequests(3));
    driver.tap("已收藏");
    service.releaseHeld();
    settle();
    EXPECT_EQ(service.requestCount("edit_user_collect"), 1u);
    // Only the first tap's removal is applied.
    EXPECT_FALSE(screen->session().lookups()->isCollected(Value(41)));
    EXPECT_FALSE(screen->topCollectBtn()->isSelected());
}

TEST_F(YDCSViewControllerTest, GuestFavouriteOpensGuestCompletionAndSendsNothing) {
    // A user info record with "bool" true makes the user a guest for this screen.
    RecordStore::shared().set(RecordStore::kUserInfo, Value::dictionary({{"bool", true}}));
    auto screen = open();
    const DriverResult starTap = driver.tapView(screen->topCollectBtn());
    ASSERT_TRUE(starTap.ok()) << starTap.message();
    // Pending run-loop work has to run before the guest screen is on top.
    RunLoop::main().runPending();
    auto guest = std::dynamic_pointer_cast<StandInScreen>(navigation->topViewController());
    ASSERT_TRUE(guest);
    EXPECT_EQ(guest->screenName(), "CompleteDataVC");
    EXPECT_EQ(service.requestCount("edit_user_collect"), 0u);
}

TEST_F(YDCSViewControllerTest, KeyPointPanelLaysOutItsFigures) {
    auto screen = open();
    tapText("历史成本");
    showTableEnd(driver, screen->tableOf(0));
    // The reply has empty points and the counts the panel lays out.
    service.reply("get_point_info",
                  FixtureReply::ok(Value::fromJson(R"({"points": "", "exe_c": 12, "wro_d": 3, "kpl": 14})")));
    ASSERT_TRUE(driver.tap("会计基本假设").ok());
    settle();
    // The request names the key point of the question shown.
    EXPECT_EQ(service.lastRequest("get_point_info")->field("point_id"), "kp-7");
    auto panels = driver.findType("PointView");
    ASSERT_EQ(panels.size(), 1u);
    // A blank name: t is 42, the panel 207 high, and the stars stop at nine.
    EXPECT_DOUBLE_EQ(panels[0]->frame().height(), 207);
    // Tag 9 exists and tag 10 does not, so the stars run to nine.
    EXPECT_DOUBLE_EQ(panels[0]->frame().width(), 280);
    EXPECT_TRUE(panels[0]->viewWithTag(9));
    EXPECT_FALSE(panels[0]->viewWithTag(10));
    // The view tagged 3 sits two steps of 29 past the 15-point inset, at 73.
    EXPECT_DOUBLE_EQ(panels[0]->viewWithTag(3)->frame().x(), 15 + 29 * 2);
    EXPECT_TRUE(driver.shows("练题量 :"));
    EXPECT_TRUE(driver.shows("待巩固错题 :"));
}

TEST_F(YDCSViewControllerTest, DividerSnapsUpAndCollapsesDown) {
    auto screen = open();
    tapText("会计主体");
    auto page = screen->materialPageAt(1);
    ASSERT_TRUE(page);
    const double pageHeight = page->frame().height();
    // The material pane starts at half the page's height.
    EXPECT_DOUBLE_EQ(page->layout().paneHeight, pageHeight / 2);

    // A drag far past the top stops the pane at 70, with the container at y 40.
    ASSERT_TRUE(driver.drag(page->handle(), Point{0, -1000}).ok());
    EXPECT_DOUBLE_EQ(page->layout().paneHeight, 70);
    EXPECT_DOUBLE_EQ(page->container()->frame().y(), 40);

    // A drag down by the page's height collapses the pane: it takes the whole page, the container
    // shrinks to 30, and the bottom bar hides.
    ASSERT_TRUE(driver.drag(page->handle(), Point{0, pageHeight}).ok());
    driver.advance(1);
    EXPECT_DOUBLE_EQ(page->layout().paneHeight, pageHeight);
    EXPECT_DOUBLE_EQ(page->container()->frame().height(), 30);
    EXPECT_TRUE(screen->bottomBar()->isHidden());
}

TEST_F(YDCSViewControllerTest, LeavingHandsTheSuiteToTheReleaseRunner) {
    auto screen = open();
    ASSERT_TRUE(screen);
    // The test keeps only weak pointers and drops its own strong one, so whatever still holds the
    // screen or its lookups is the screen's own.
    const std::weak_ptr<QuestionScreen> left = screen;
    const std::weak_ptr<QuestionLookups> session = screen->session().lookups();
    screen.reset();
    expectLeavingReleasesTheSuite(driver, left, session);
}

TEST_F(YDCSViewControllerTest, LeavingAsksThenPopsAndPostsUpdatesub) {
    auto screen = open();
    auto posts = count(AppNotifications::kUpdateSub);
    // Leaving goes through a confirmation alert first. runPending at 432 lets the alert appear.
    screen->pop();
    RunLoop::main().runPending();
    ASSERT_TRUE(driver.topAlert());
    EXPECT_EQ(driver.topAlert()->message, "是否结束练习？");
    ASSERT_TRUE(driver.answerAlert("确定").ok());
    driver.advance(1);
    // After the confirmation only the root screen is left, and one update notification was posted.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(*posts, 1);
}

}  // namespace
}  // namespace practice_screen

namespace practice_screen {
namespace {

TEST_F(YDCSViewControllerTest, ResumedSuiteReopensWhereTheUserLeft) {
    Value data = suite();
    Value suitdata = data["suitdata"];
    // last_infos 1 and last_question 1 point at the material, the group's second info, and at its
    // second question.
    suitdata.set("last_infos", 1);
    suitdata.set("last_question", 1);
    Value first = suitdata["groups"][0]["infos"][0]["questions"][0];
    // A stored answer on the first question must come back as the session's live answer.
    first.set("answer", "A");
    ExerciseStarter::resumeExeWithData(Value::dictionary({{"status", true}, {"data", data}}),
                                       navigation->topViewController());
    RunLoop::main().runPending();
    driver.advance(1);
    auto screen = std::dynamic_pointer_cast<YDCSViewController>(navigation->topViewController());
    ASSERT_TRUE(screen);
    // One plain question plus the material's second question gives 3 / 3.
    EXPECT_EQ(counterText(*screen), "第1组   3 / 3");
    EXPECT_EQ(screen->session().liveAnswer(0), "A");
    // The item scroll rests one width in, at info 1, and the material's pager rests one width in,
    // at question 1.
    EXPECT_DOUBLE_EQ(screen->itemScroll()->contentOffset().x, screen->view()->bounds().width());
    EXPECT_DOUBLE_EQ(screen->materialPageAt(1)->pager()->contentOffset().x, screen->view()->bounds().width());
    EXPECT_TRUE(driver.shows("进项税额可以抵扣。"));
}

// One group of `count` plain single-choice questions, resumed at question `resumeAt` when given.
Value longGroup(int count, std::optional<int> resumeAt = std::nullopt) {
    // Each info holds one plain question with qid 5000 + i, number i, correct answer A, and an
    // empty own-notes list.
    Value infos = Value::array();
    for (int i = 1; i <= count; ++i)
        infos.append(Value::dictionary(
            {{"info_status", false},
             {"questions",
              Value::array({Value::dictionary({{"qid", 5000 + i},
                                               {"no", i},
                                               {"no_g", i},
                                               {"type", 1},
                                               {"correct", Value::array({"A"})},
                                               {"content", "第" + std::to_string(i) + "题"},
                                               {"opt", Value::array({Value::dictionary({{"k", "A"}, {"c", "对"}}),
                                                                     Value::dictionary({{"k", "B"}, {"c", "错"}})})},
                                               {"notes", Value::dictionary({{"me", Value::array()}})}})})}}));
    // The suite resumes in group 0 at info resumeAt, or at 0 when none is given.
    Value suitdata =
        Value::dictionary({{"id", 602},
                           {"title", "长练习"},
                           {"last_group", 0},
                           {"last_infos", resumeAt.value_or(0)},
                           {"last_question", 0},
                           {"groups", Value::array({Value::dictionary({{"title", "第一组"}, {"infos", infos}})})}});
    // When resuming, the first question carries a stored answer A.
    if (resumeAt) suitdata["groups"][0]["infos"][0]["questions"][0].set("answer", "A");
    return Value::dictionary({{"suitdata", suitdata}});
}

// A group of a thousand questions opens with the page shown and its neighbours built; the rest are built
// as the user comes near them, by hand, by the bottom button or by reopening the suite where it was left.
TEST_F(YDCSViewControllerTest, ALongGroupBuildsOnlyThePagesNearTheOneShown) {
    constexpr std::size_t kCount = 1000;
    auto screen = open(longGroup(kCount));
    ASSERT_TRUE(screen);
    // Only the shown page and its right-hand neighbour are built.
    EXPECT_EQ(builtTables(*screen, kCount), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(counterText(*screen), "第1组   1 / 1000");

    ASSERT_TRUE(driver.swipe(screen->itemScroll(), SwipeDirection::Left).ok());
    driver.advance(1);
    EXPECT_EQ(counterText(*screen), "第1组   2 / 1000");
    // The swipe to page 1 builds page 2 beside it.
    EXPECT_EQ(builtTables(*screen, kCount), (std::vector<std::size_t>{0, 1, 2}));
    // "对" is option A, the right answer, so the screen moves on by itself.
    tapText("对");
    EXPECT_EQ(counterText(*screen), "第1组   3 / 1000") << "a right answer moves on";
    // Here pages left behind stay built: page 0 is still in the list.
    EXPECT_EQ(builtTables(*screen, kCount), (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_TRUE(driver.shows("第3题"));

    // Resuming at info 700 shows question 701.
    ExerciseStarter::resumeExeWithData(Value::dictionary({{"status", true}, {"data", longGroup(kCount, 700)}}),
                                       navigation->topViewController());
    RunLoop::main().runPending();
    driver.advance(1);
    auto resumed = std::dynamic_pointer_cast<YDCSViewController>(navigation->topViewController());
    ASSERT_TRUE(resumed);
    EXPECT_EQ(counterText(*resumed), "第1组   701 / 1000");
    EXPECT_EQ(resumed->session().liveAnswer(0), "A");
    // Only the shown page and its two neighbours are built.
    EXPECT_EQ(builtTables(*resumed, kCount), (std::vector<std::size_t>{699, 700, 701}));
    // The item scroll rests 700 widths in.
    EXPECT_DOUBLE_EQ(resumed->itemScroll()->contentOffset().x, 700 * resumed->view()->bounds().width());
    EXPECT_TRUE(driver.shows("第701题"));
}

}  // namespace
}  // namespace practice_screen

namespace practice_screen {
namespace {

// Pictures of a question page, a material page and a group summary; QUILLORA_SNAPSHOT_DIR puts them there
// (docs/).
TEST_F(YDCSViewControllerTest, SnapshotsOfTheQuestionPagesAndASummary) {
    // The pictures go to QUILLORA_SNAPSHOT_DIR when it is set, otherwise to the test's home
    // directory.
    const char* wanted = std::getenv("QUILLORA_SNAPSHOT_DIR");
    const std::string dir = wanted ? wanted : home.path();
    // The theme the service sends, as far as these pages use it.
    ColorConfig& theme = ColorConfig::shared();
    // The page colours are set before open, so the pages are built with them.
    theme.setBgcolor_1(Color::fromHex(0x2bb07e));
    theme.setBgcolor_2(Color::fromHex(0x2bb07e));
    theme.setBgcolor_7(Color::fromHex(0xf1f1f1));
    theme.setFontcolor_1(Color::white());
    theme.setFontcolor_3(Color::fromHex(0x333333));
    theme.setFontcolor_4(Color::fromHex(0x666666));
    theme.setFontcolor_7(Color::fromHex(0x999999));
    theme.setColor_4(Color::fromHex(0xdddddd));
    auto screen = open();
    tapText("历史成本");
    // The first picture is the question page with a wrong answer marked.
    ASSERT_TRUE(driver.snapshot(dir + "/practice-question.png").ok());
    tapText("下一题");
    ASSERT_TRUE(driver.snapshot(dir + "/practice-material.png").ok());
    tapText("原材料");
    tapText("错误");
    // The bottom button now leads to the group summary, where the third picture is taken.
    ASSERT_TRUE(driver.tapView(screen->bottomButton()).ok());
    driver.advance(1);
    ASSERT_TRUE(driver.snapshot(dir + "/practice-summary.png").ok());
}

}  // namespace
}  // namespace practice_screen
