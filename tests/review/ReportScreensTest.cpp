// The practice report after a real hand-in of the practice screen, and the test report from a timed
// test's hand-in, against the fixture service on the manual clock.
#include <gtest/gtest.h>

#include "core/AppNotifications.h"
#include "core/GuideDetailViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "practice/FrameModel.h"
#include "practice/QuestionLookups.h"
#include "practice/TestHandIn.h"
#include "practice/TestPageList.h"
#include "practice/TestSession.h"
#include "review/ReviewScreens.h"
#include "review/YDAnalysisVC.h"
#include "review/YDDoneExerciseVC.h"
#include "review/YDTestDoneVC.h"
#include "tests/practice/PracticeScreenTest.h"
#include "tests/practice/TestSuiteFixture.h"
#include "platform/UsingPlatform.h"

namespace practice_screen {
namespace {

// The reply to submit_exercise_suit. Its conclusion links to point 1002 and its author page is
// http. It has three suggestions: a "new" ctgg suite with a list option, a "continue" naming suite
// 88, and a "new" zxlx suite whose numeric option cannot be followed.
const char* kReport = R"json({"conclusion": {
  "content": "<p>本次练习正确率 50%，<a href='http://127.0.0.1/point/1002'>会计基本假设</a>错题较多。</p>",
  "by": {"icon": "", "n": "题库君", "intro": "智能学习助手", "url": "http://127.0.0.1:9/web/author"},
  "suggests": [
    {"title": "巩固本次错题 (2道)", "action": {"action_option": {"method": "new", "type": "ctgg", "option": [1002]}}},
    {"title": "继续上次未完成的练习", "action": {"action_option": {"method": "continue", "option": [88]}}},
    {"title": "换一种练法", "action": {"action_option": {"method": "new", "type": "zxlx", "option": 5}}}]}})json";

// Runs on PracticeScreenTest's practice screen, driver and fixture service, so a real hand-in
// pushes the report.
class ReportScreensTest : public PracticeScreenTest {
protected:
    void SetUp() override {
        PracticeScreenTest::SetUp();
        navigation->navigationBar()->setTranslucent(false);  // as the home shell's stacks have it
        // Without the registered review screens, the hand-in would have no report screen to push.
        registerReviewScreens();
    }

    // The practice suite handed in: q1 wrong, q2 right, q3 wrong (group 1), q4 right (group 2).
    std::shared_ptr<YDDoneExerciseVC> handIn(const char* report = kReport) {
        // Answers q1 and q3 wrongly and q2 rightly, then ends group 1 with the bottom button and
        // continues into group 2.
        auto screen = open();
        tapText("历史成本");
        tapText("下一题");
        tapText("原材料");
        tapText("错误");
        EXPECT_TRUE(driver.tapView(screen->bottomButton()).ok());
        driver.advance(1);
        EXPECT_TRUE(driver.tap("继续第2组练习 (共2组)").ok());
        driver.advance(1);
        tapText("对");
        // The reply is queued before the tap that submits, so the fixture service can answer it
        // when settle runs.
        service.reply("submit_exercise_suit", FixtureReply::ok(Value::fromJson(report)));
        // The counter starts just before the report opens, so it counts only the notification the
        // report posts.
        updates = count(AppNotifications::kUpdateSub);
        EXPECT_TRUE(driver.tap("查看练习报告").ok());
        settle();
        // settle delivers the submit reply and advance(1) finishes the push. The cast gives null
        // if something other than a report is on top, which callers check.
        driver.advance(1);
        return std::dynamic_pointer_cast<YDDoneExerciseVC>(navigation->topViewController());
    }
    // Several views can show the same number. Only a Button with a Normal background image counts,
    // and the first such button's image name is returned, or "" if none is found.
    std::string gridImage(const std::string& number) {
        for (const auto& view : driver.findAll(number)) {
            auto button = std::dynamic_pointer_cast<Button>(view);
            if (button && button->backgroundImage(ControlState::Normal))
                return button->backgroundImage(ControlState::Normal)->name();
        }
        return "";
    }
    void tapRow(const std::string& text) {
        const DriverResult tapped = driver.tap(text);
        // The failure message carries the driver's dump of the screen, and the tick that follows
        // lets any push finish.
        ASSERT_TRUE(tapped.ok()) << text << ": " << tapped.message() << driver.dump();
        driver.advance(1);
    }
    void scrollReportTo(const std::string& text) {
        auto table = std::dynamic_pointer_cast<YDDoneExerciseVC>(navigation->topViewController())->tableView();
        // Stops after six swipes so that a text that never appears cannot loop forever. Callers
        // then check what is shown.
        for (int i = 0; i < 6 && !driver.shows(text); ++i) driver.swipe(table, SwipeDirection::Up);
        driver.advance(1);
    }

    // Filled from count(kUpdateSub) in handIn.
    std::shared_ptr<int> updates;
};

TEST_F(ReportScreensTest, AHandedInPracticeSuiteShowsItsReport) {
    auto report = handIn();
    ASSERT_TRUE(report) << driver.dump();
    EXPECT_EQ(*updates, 1) << "the report posts updatesub";
    EXPECT_EQ(driver.navigationTitles().back(), "练习报告");
    EXPECT_TRUE(driver.shows("会计概述 专项练习答对"));
    EXPECT_TRUE(driver.shows("2")) << "the right count";
    // With "2" shown, this reads as two right out of four.
    EXPECT_TRUE(driver.shows("道 / 4道"));
    EXPECT_TRUE(driver.shows("题库君\n智能学习助手"));
    EXPECT_TRUE(driver.shows("总结"));
    EXPECT_TRUE(driver.shows("第1组"));
    // q1 and q3 were answered wrongly, so both cells show "dp_w".
    EXPECT_EQ(gridImage("1"), "dp_w");
    EXPECT_EQ(gridImage("3"), "dp_w");
    const double w = report->view()->bounds().width();
    // At rest, the coloured header is as wide as the view and 200 high.
    EXPECT_EQ(report->tableHeadBGView()->frame(), Rect(0, 0, w, 200));
    auto& table = *report->tableView();
    EXPECT_DOUBLE_EQ(table.rectForRow(IndexPath::forRow(1, 0)).height(), 105);
    // 60 + 3 * 50 = 210.
    EXPECT_DOUBLE_EQ(table.rectForRow(IndexPath::forRow(3, 0)).height(), 60 + 3 * 50);
    EXPECT_DOUBLE_EQ(table.rectForRow(IndexPath::forRow(4, 0)).height(), 50);

    // Scrolling to the final "返回" row brings group 2 and the suggestions into view.
    scrollReportTo("返回");
    EXPECT_EQ(gridImage("4"), "dp_r");
    EXPECT_TRUE(driver.shows("第2组"));
    EXPECT_TRUE(driver.shows("接下来"));
    EXPECT_TRUE(driver.shows("继续上次未完成的练习"));
}

// The conclusion is drawn as the analysis draws its text (its font, line spacing and paragraphs that run
// on), the style its row was measured in: in another, its lines would not fit the box sized for them.
TEST_F(ReportScreensTest, TheConclusionIsDrawnInTheAnalysisStyle) {
    std::string report = kReport;
    const std::string end = "错题较多。</p>";
    // A second paragraph is added right after the first, so the test can check that paragraphs run
    // on.
    report.replace(report.find(end), end.size(), end + "<p>继续加油。</p>");
    auto screen = handIn(report.c_str());
    ASSERT_TRUE(screen);
    std::shared_ptr<RichTextLabel> conclusion;
    // Walks the view tree depth first and stops at the first RichTextLabel holding the
    // conclusion's text.
    std::vector<std::shared_ptr<View>> views{screen->view()};
    while (!views.empty() && !conclusion) {
        auto view = views.back();
        views.pop_back();
        if (auto label = std::dynamic_pointer_cast<RichTextLabel>(view);
            label && label->text().find("本次练习正确率") != std::string::npos)
            conclusion = label;
        for (const auto& sub : view->subviews()) views.push_back(sub);
    }
    ASSERT_TRUE(conclusion) << driver.dump();
    const RichTextStyle analysis = FrameModel::analysisStyle();
    EXPECT_DOUBLE_EQ(conclusion->font().pointSize, analysis.font.pointSize);
    EXPECT_DOUBLE_EQ(conclusion->lineSpacing(), analysis.lineSpacing);
    EXPECT_GT(analysis.lineSpacing, 0);
    // With no paragraph replacement and no newline in the plain text, the two paragraphs join on
    // one run of text.
    EXPECT_EQ(conclusion->paragraphReplacement(), "");
    EXPECT_EQ(conclusion->richText().plainText().find('\n'), std::string::npos) << "the two paragraphs run on";
}

// The practice screen's summary opens the pager on the group, with the screen's own lookups: a favourite
// changed there shows on the practice screen when the pager has gone.
TEST_F(ReportScreensTest, ThePracticeSummaryOpensThePagerOnItsGroup) {
    auto screen = open();
    // Answering the three questions of group 1 on the practice screen itself brings up the
    // summary.
    tapText("会计主体");
    tapText("原材料");
    tapText("正确");
    ASSERT_TRUE(screen->session().isOnSummary());
    ASSERT_TRUE(driver.tap("整组解析").ok());
    driver.advance(1);
    auto pager = std::dynamic_pointer_cast<YDAnalysisVC>(navigation->topViewController());
    ASSERT_TRUE(pager) << driver.dump();
    EXPECT_EQ(pager->paging().questionCount(), 3u);
    EXPECT_EQ(pager->showNumlab()->attributedText()->text(), "1 / 3");
    // Opened from the practice screen, the pager asks for updateData. A report's pager does not.
    EXPECT_TRUE(pager->request().updateData);
    // The reply is queued before the tap so the collect request gets an answer on settle.
    service.reply("edit_user_collect", FixtureReply::ok(Value(true)));
    ASSERT_TRUE(driver.tapView(pager->topCollectBtn()).ok());
    settle();
    // The pager works on the practice session's own lookups, so the change is already there. After
    // the pager is gone, the practice screen's button agrees.
    EXPECT_FALSE(screen->session().lookups()->isCollected(Value(41)));
    driver.advance(5);
    ASSERT_TRUE(driver.tap("返回").ok());
    driver.advance(1);
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_FALSE(screen->topCollectBtn()->isSelected());
}

// The coloured background follows the table: pulled down by 40 it is 240 high, at rest 200 again.
TEST_F(ReportScreensTest, ThePracticeHeaderStretchesWithAPull) {
    auto report = handIn();
    // Without animation, the header grows by the pull: 200 + 40 = 240.
    report->tableView()->setContentOffset(Point{0, -40}, false);
    EXPECT_DOUBLE_EQ(report->tableHeadBGView()->frame().height(), 240);
    report->tableView()->setContentOffset(Point{0, 0}, false);
    EXPECT_DOUBLE_EQ(report->tableHeadBGView()->frame().height(), 200);
    // A real drag of 120 and its release let the table bounce back, so the header returns to 200.
    ASSERT_TRUE(driver.drag(report->tableView(), Point{0, 120}).ok());
    driver.advance(1);
    EXPECT_DOUBLE_EQ(report->tableHeadBGView()->frame().height(), 200) << "back at rest";
}

// A number opens the pager on the whole suite at that question (the material's second question here);
// "错题解析" opens the group's wrong questions, or says there are none.
TEST_F(ReportScreensTest, GridCellsAndWrongListsOpenThePager) {
    handIn();
    tapRow("3");
    auto pager = std::dynamic_pointer_cast<YDAnalysisVC>(navigation->topViewController());
    ASSERT_TRUE(pager) << driver.dump();
    driver.advance(1);
    // q3 opens the whole suite at "3 / 4", yet the current page is index 1, since it is the
    // material's second question.
    EXPECT_EQ(pager->showNumlab()->attributedText()->text(), "3 / 4");
    EXPECT_EQ(pager->paging().currentPage(), 1u);
    // q3 was answered "错误" against a right answer of √.
    EXPECT_TRUE(driver.shows("正确答案是 √ , 你的答案是 ×"));
    // A pager opened from a report asks for no refresh.
    EXPECT_FALSE(pager->request().updateData) << "a report asks for no refresh";
    ASSERT_TRUE(driver.tap("返回").ok());
    driver.advance(1);

    // The first "错题解析" belongs to group 1, whose wrong questions are q1 and q3.
    auto wrong = driver.findAll("错题解析");
    ASSERT_FALSE(wrong.empty());
    ASSERT_TRUE(driver.tapView(wrong[0]).ok());
    driver.advance(1);
    pager = std::dynamic_pointer_cast<YDAnalysisVC>(navigation->topViewController());
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->paging().questionCount(), 2u) << "q1 and q3";
    EXPECT_EQ(pager->showNumlab()->attributedText()->text(), "1 / 2");
    ASSERT_TRUE(driver.tap("返回").ok());
    driver.advance(1);

    scrollReportTo("返回");
    // After scrolling, the last "错题解析" is group 2's, whose only question q4 was right. It shows a
    // banner and pushes nothing.
    ASSERT_TRUE(driver.tapView(driver.findAll("错题解析").back()).ok());
    driver.advance(1);
    EXPECT_EQ(bannerTitles().back(), ReportViewController::kNoWrongQuestions);
    EXPECT_EQ(driver.navigationTitles().back(), "练习报告");
}

// "new" starts a suite with the option as compact JSON; another method resumes the suite it names; a
// suggestion of another shape says "暂无数据" and sends nothing.
TEST_F(ReportScreensTest, SuggestionsStartOrResumeASuite) {
    handIn();
    scrollReportTo("返回");
    // The count is taken before the taps, so an unchanged count shows that nothing was sent.
    const std::size_t created = service.requests("create_exercise_suit").size();
    // The third suggestion's option is a number, so it cannot be followed.
    tapRow("换一种练法");
    EXPECT_EQ(bannerTitles().back(), "暂无数据");
    EXPECT_EQ(service.requests("create_exercise_suit").size(), created);
    EXPECT_FALSE(service.lastRequest("get_exercise_suit"));

    auto report = std::dynamic_pointer_cast<YDDoneExerciseVC>(navigation->topViewController());
    // Index 3 is past the three suggestions and gives the same banner.
    report->chooseItemAction(3);  // no fourth suggestion
    EXPECT_EQ(bannerTitles().back(), "暂无数据");
    EXPECT_EQ(service.requests("create_exercise_suit").size(), created);

    tapRow("巩固本次错题 (2道)");
    settle();
    driver.advance(1);
    const auto started = service.lastRequest("create_exercise_suit");
    EXPECT_EQ(started->field("exercises_type"), "ctgg");
    // The list option goes out compacted as "[1002]".
    EXPECT_EQ(started->field("exercises_option"), "[1002]");
    EXPECT_EQ(navigation->topViewController()->typeName(), "YDCSViewController");
    // Popping returns to the report for the next suggestion.
    navigation->popViewController(false);
    driver.advance(1);

    // Queued before the tap so that resuming suite 88 gets a suite back.
    service.reply("get_exercise_suit", FixtureReply::ok(suite()));
    tapRow("继续上次未完成的练习");
    settle();
    driver.advance(1);
    EXPECT_EQ(service.lastRequest("get_exercise_suit")->field("suit_id"), "88");
    EXPECT_EQ(navigation->topViewController()->typeName(), "YDCSViewController");
}

TEST_F(ReportScreensTest, TheConclusionsLinkOpensItsPointAndTheAuthorLineItsPage) {
    handIn();
    // The refusal still lets the test check that the link's last piece, 1002, was sent as
    // point_id.
    service.reply("get_point_info", FixtureReply::refusal("考点不存在"));
    ASSERT_TRUE(driver.tapLink("会计基本假设").ok());
    settle();
    EXPECT_EQ(service.lastRequest("get_point_info")->field("point_id"), "1002");

    tapRow("题库君\n智能学习助手");
    // The author's http page opens in a GuideDetailViewController.
    EXPECT_TRUE(std::dynamic_pointer_cast<GuideDetailViewController>(navigation->topViewController()));
}

TEST_F(ReportScreensTest, AnAuthorPageThatIsNotHttpOpensNothing) {
    std::string report = kReport;
    report.replace(report.find("http://127.0.0.1:9/web/author"), 29, "javascript:alert(1)");
    handIn(report.c_str());
    tapRow("题库君\n智能学习助手");
    // The title is unchanged, so nothing was pushed.
    EXPECT_EQ(driver.navigationTitles().back(), "练习报告");
}

// The "返回" row goes back to the root at once; the back arrow asks first.
TEST_F(ReportScreensTest, LeavingTheReport) {
    handIn();
    // The back arrow raises a "是否返回" alert. Answer 1 confirms it and leaves only the root.
    ASSERT_TRUE(driver.tapImage("arrow_whrite").ok());
    ASSERT_TRUE(driver.topAlert());
    EXPECT_EQ(driver.topAlert()->message, "是否返回");
    ASSERT_TRUE(driver.answerAlert(1).ok());
    driver.advance(1);
    EXPECT_EQ(driver.navigationTitles(), std::vector<std::string>{"根"});

    // A second hand-in from the root checks the "返回" row, which goes back without asking.
    handIn();
    scrollReportTo("返回");
    tapRow("返回");
    EXPECT_EQ(driver.navigationTitles(), std::vector<std::string>{"根"});
}

// Builds the test report straight from a TestHandIn over the fixture test suite, without going
// through a test screen.
class TestReportTest : public CoreScreenTest {
protected:
    void SetUp() override {
        CoreScreenTest::SetUp();
        showInTabBar();
        navigation->navigationBar()->setTranslucent(false);
    }
    std::shared_ptr<YDTestDoneVC> openReport(const Value& report) {
        const SuiteReply suite = testSuiteFixture();
        auto lookups = QuestionLookups::create();
        // The session and the hand-in share the same lookups, and the hand-in takes its groups,
        // questions, intros and group lists from the session's pages.
        const TestSession session(suite, lookups);
        const TestPageList& pages = session.pages();
        TestHandIn handIn;
        handIn.title = "全真模拟考试";
        handIn.report = report;
        handIn.groups = pages.groups();
        // Only q1 and q8 have answers.
        handIn.answers = Value::fromJson(R"([{"no": "1", "answer": "A"}, {"no": "8", "answer": "A,B"}])");
        handIn.lookups = lookups;
        handIn.questions = pages.questArray();
        handIn.groupIntros = pages.groupIntroDic();
        handIn.groupQuestions = pages.groupQuestDic();
        auto screen = YDTestDoneVC::create(handIn);
        // Counted before the push, so only the report's own notification is counted.
        updates = count(AppNotifications::kUpdateSub);
        push(screen);
        return screen;
    }
    std::shared_ptr<int> updates;
};

TEST_F(TestReportTest, TheTestReportShowsScoreTimeAndTheTestsGroups) {
    auto report = openReport(Value::fromJson(R"({"score_total": 100, "scoret": 86, "used_time": 12,
        "test_time_limit": 90, "conclusion": {"content": "<p>继续保持</p>", "by": {"n": "考试中心教研组"}}})"));
    EXPECT_EQ(*updates, 1);
    EXPECT_EQ(driver.navigationTitles().back(), "全真模拟考试");
    EXPECT_TRUE(driver.shows("总分 : 100"));
    EXPECT_TRUE(driver.shows("86  分"));
    EXPECT_TRUE(driver.shows("用时 : 12 / 90（分钟）"));
    EXPECT_TRUE(driver.shows("考试中心教研组")) << "no intro: the name alone";
    EXPECT_TRUE(driver.shows("一、单项选择题"));
    auto& table = *report->tableView();
    // Section 0 of this report has seven rows.
    ASSERT_EQ(table.numberOfRows(0), 7);
    EXPECT_DOUBLE_EQ(table.rectForRow(IndexPath::forRow(4, 0)).height(), 105) << "q7 … q10";
    // The suggestions row falls back to 50 when the conclusion has none.
    EXPECT_DOUBLE_EQ(table.rectForRow(IndexPath::forRow(5, 0)).height(), 50) << "no suggestions";

    // q8 sits on the second material page of the whole test, at its second question.
    driver.swipe(report->tableView(), SwipeDirection::Up);
    driver.advance(1);
    // One swipe up brings q8's cell into view.
    ASSERT_TRUE(driver.tap("8").ok()) << driver.dump();
    driver.advance(1);
    auto pager = std::dynamic_pointer_cast<YDAnalysisVC>(navigation->topViewController());
    ASSERT_TRUE(pager);
    // q8 is the second question of a material page, so the page index is 5 while the counter reads
    // "8 / 10".
    EXPECT_EQ(pager->paging().currentPage(), 5u);
    EXPECT_EQ(pager->showNumlab()->attributedText()->text(), "8 / 10");
}

TEST_F(TestReportTest, MissingNumbersShowAsNull) {
    openReport(Value::fromJson(R"({"conclusion": {}})"));
    // Each missing number shows as "(null)", in the score and on both sides of the time.
    EXPECT_TRUE(driver.shows("总分 : (null)"));
    EXPECT_TRUE(driver.shows("用时 : (null) / (null)（分钟）"));
}

}  // namespace
}  // namespace practice_screen
