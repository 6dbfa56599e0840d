// The timed test screen and its pause screen against the fixture service, on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/AppNotifications.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "practice/QuestionLookups.h"
#include "practice/TestAnswerSheetRow.h"
#include "practice/TestClock.h"
#include "practice/YDPauseTestVC.h"
#include "practice/YDStartTestVC.h"
#include "tests/core/CoreScreenTest.h"
#include "tests/practice/QuestionScreenChecks.h"
#include "tests/practice/RecordingReviewOpener.h"
#include "platform/UsingPlatform.h"

namespace {

// Pages: 0 intro, 1 q1 (single), 2 q2 (single), 3 intro, 4 q3 (multiple), 5 intro, 6 material with q4, q5.
const char* kSuite = R"({"suitdata": {"id": 31, "test_time_limit": 90, "groups": [
  {"title": "一、单项选择题", "desc": "每题只有一个正确答案", "infos": [
    {"info_status": false, "questions": [{"qid": 1, "no": 1, "type": 1, "content": "第1题",
      "opt": [{"k": "A", "c": "选项1A"}, {"k": "B", "c": "选项1B"}]}]},
    {"info_status": false, "questions": [{"qid": 2, "no": 2, "type": 1, "content": "第2题",
      "opt": [{"k": "A", "c": "选项2A"}, {"k": "B", "c": "选项2B"}]}]}]},
  {"title": "二、多项选择题", "desc": "至少两个正确答案", "infos": [
    {"info_status": false, "questions": [{"qid": 3, "no": 3, "type": 2, "content": "第3题",
      "opt": [{"k": "A", "c": "选项3A"}, {"k": "B", "c": "选项3B"}, {"k": "C", "c": "选项3C"}]}]}]},
  {"title": "四、不定项选择题", "desc": "根据资料作答", "infos": [
    {"info_status": true, "info": {"title": "资料一", "content": "甲公司购入原材料一批"}, "questions": [
      {"qid": 4, "no": 4, "type": 1, "content": "第4题", "opt": [{"k": "A", "c": "选项4A"}, {"k": "B", "c": "选项4B"}]},
      {"qid": 5, "no": 5, "type": 1, "content": "第5题", "opt": [{"k": "A", "c": "选项5A"}, {"k": "B", "c": "选项5B"}]}]}]}
]}})";

// Before each test it sets the service's replies, shows the tab bar, and pushes a fresh test
// screen built from kSuite.
class YDStartTestVCTest : public CoreScreenTest {
protected:
    void SetUp() override {
        CoreScreenTest::SetUp();
        // Single answers get an empty reply. The hand-in gets a report with score_total 100, which
        // the report test reads back.
        service.reply("submit_test_answer", FixtureReply::ok(Value::dictionary()));
        service.reply("submit_test_suit", FixtureReply::ok(Value::dictionary({{"score_total", 100}})));
        // The tab bar has to be shown so that hiding the bottom bar on push takes effect.
        showInTabBar();
        test = std::make_shared<YDStartTestVC>();
        test->setDataDic(Value::fromJson(kSuite));
        test->setTitName("全真模拟考试");
        test->setHidesBottomBarWhenPushed(true);  // as its openers push it
        push(test);
    }
    // A tap, then the touch lock and the delayed steps pass.
    void tapAndSettle(const std::string& text) {
        // On a failed tap, the message carries the text and a dump of the screen.
        ASSERT_TRUE(driver.tap(text)) << text << "\n" << driver.dump();
        driver.advance(YDStartTestVC::kTouchLock);
        // Answers are sent without waiting for each other; one at a time here, so the service sees the order.
        settle();
    }
    // Settles first so that every answer still in flight reaches the service. It then reads one
    // field from each submit in the order the service received them.
    std::vector<std::string> sentAnswers(const std::string& field) {
        settle();
        std::vector<std::string> sent;
        for (const auto& request : service.requests("submit_test_answer")) sent.push_back(*request.field(field));
        return sent;
    }
    // Seconds counted by the test clock.
    long long counted() const { return test->clock().totalTime(); }
    void openPause() {
        // The right navigation button opens the pause screen.
        const DriverResult tapped = driver.tapView(test->rightBtn());
        ASSERT_TRUE(tapped) << ::testing::PrintToString(tapped) << driver.dump();
        driver.advance(1);
    }

    std::shared_ptr<YDStartTestVC> test;
};

TEST_F(YDStartTestVCTest, TheClockCountsOnlyOnQuestionPagesAndSendsWholeMinutes) {
    // 100 s on the first intro page add nothing.
    driver.advance(100);
    EXPECT_EQ(counted(), 0) << "nothing before the first intro page is left";
    EXPECT_TRUE(driver.shows("每题只有一个正确答案"));

    tapAndSettle("开始");
    // The count is read at 59 s and again at 60 s after the move, so the move to question 2 lands
    // across the minute boundary.
    driver.advance(58 - YDStartTestVC::kTouchLock);
    EXPECT_EQ(counted(), 59);
    tapAndSettle("选项1A");
    driver.advance(1 - YDStartTestVC::kTouchLock);
    EXPECT_EQ(counted(), 60) << "arriving on the next question keeps the clock's rhythm";
    tapAndSettle("选项2B");
    // used_time is sent in whole minutes: "0" for the answer given before 60 s, "1" for the one
    // after.
    EXPECT_EQ(sentAnswers("used_time"), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(sentAnswers("answer"), (std::vector<std::string>{"A", "B"}));

    driver.advance(1);
    EXPECT_TRUE(driver.shows("至少两个正确答案")) << "a single choice moves on to the next group's intro";
    const long long atIntro = counted();
    // 100 s on the next intro page leave the count unchanged.
    driver.advance(100);
    EXPECT_EQ(counted(), atIntro);
}

// A single choice locks the screen and moves on 0.1 s later, which locks it again: the lock ends
// kTouchLock after the move, not after the answer.
TEST_F(YDStartTestVCTest, TouchesWaitForTheLockOfTheLastPageChange) {
    tapAndSettle("开始");
    ASSERT_TRUE(driver.tap("选项1A"));
    // The lock started by the move 0.1 s after the answer ends kTouchLock later. This stops 0.05 s
    // short of that.
    driver.advance(0.1 + YDStartTestVC::kTouchLock - 0.05);
    ASSERT_TRUE(driver.shows("第2题"));
    (void)driver.tap("选项2B");
    driver.advance(0.01);
    // The session keys its answers by the question number as a string.
    EXPECT_FALSE(test->session().answers().isAnswered("2")) << "a tap inside the lock does nothing";

    driver.advance(0.05);
    ASSERT_TRUE(driver.tap("选项2B"));
    EXPECT_TRUE(test->session().answers().isAnswered("2")) << "a tap after the lock acts";
}

TEST_F(YDStartTestVCTest, AWithdrawnMultipleChoiceDropsItsRecordAndGreysItsSheetButton) {
    // The centre button's current title is tapped four times, which goes from page 0 through q1,
    // q2 and the second intro to q3 on page 4.
    for (int i = 0; i < 4; ++i) tapAndSettle(test->centerBtn()->currentTitle());
    ASSERT_TRUE(driver.shows("第3题"));
    // B gives "B", A gives "A,B", B again gives "A", and A again leaves nothing. The empty answer
    // is not sent.
    for (const char* option : {"选项3B", "选项3A", "选项3B", "选项3A"}) tapAndSettle(option);
    EXPECT_EQ(sentAnswers("answer"), (std::vector<std::string>{"B", "A,B", "A"})) << "a withdrawn answer is not sent";
    EXPECT_FALSE(test->session().answers().isAnswered("3"));
    // An unanswered sheet button shows dp_k, and an answered one shows dp_r at 681.
    EXPECT_EQ(test->buttonArray().at("3")->currentBackgroundImage(), Image::named("dp_k"));
    tapAndSettle("选项3C");
    EXPECT_EQ(test->buttonArray().at("3")->currentBackgroundImage(), Image::named("dp_r"));
}

TEST_F(YDStartTestVCTest, ThePauseScreenStopsTheClockAndJumpsToAMaterialsSubPage) {
    tapAndSettle("开始");
    driver.advance(10);
    const long long before = counted();
    openPause();
    EXPECT_TRUE(driver.shows(YDPauseTestVC::kTitle)) << driver.dump();
    EXPECT_TRUE(driver.shows("继续"));
    // Before the end page has been reached, the pause screen offers no hand-in.
    EXPECT_FALSE(driver.shows("交卷"));
    driver.advance(30);
    EXPECT_EQ(counted(), before);

    // Number 5 is the second question of the material on page 6, so the jump lands on page 6 and
    // turns the material's pager.
    ASSERT_TRUE(driver.tap("5"));
    driver.advance(1);
    EXPECT_FALSE(driver.shows(YDPauseTestVC::kTitle));
    EXPECT_EQ(test->session().currenIndex(), 6u);
    EXPECT_EQ(test->session().shownNo(), "5");
    EXPECT_TRUE(driver.shows("选项5A")) << "the material's pager shows the chosen question";
    // Back on a question page, the clock runs again.
    EXPECT_GT(counted(), before);
}

TEST_F(YDStartTestVCTest, OnceTheEndPageWasReachedThePauseScreenHandsIn) {
    tapAndSettle("开始");
    openPause();
    ASSERT_TRUE(driver.tap("5"));
    driver.advance(1);
    // Answering the last question moves on to the end page. Less than a minute was used, so the
    // page shows 0 minutes.
    tapAndSettle("选项5A");
    driver.advance(1);
    EXPECT_TRUE(test->session().isEndPageShown());
    EXPECT_TRUE(driver.shows("用时：0 分钟 / 90 分钟"));

    // The number on the end page's answer sheet opens question 1.
    ASSERT_TRUE(driver.tap("1"));  // back to a question page from the answer sheet
    driver.advance(1);
    openPause();
    // Once the end page has been shown, the pause screen offers the hand-in.
    EXPECT_TRUE(driver.shows("交卷"));
    ASSERT_TRUE(driver.tap("交卷"));
    driver.advance(1);
    const auto alert = driver.topAlert();
    ASSERT_TRUE(alert);
    // Only question 5 is answered, so 4 of the 5 are left.
    EXPECT_EQ(alert->message, "你还有4道题没有做答是否确定交卷");
}

TEST_F(YDStartTestVCTest, AFailedHandInPausesTheClockAndASecondOneOpensTheReport) {
    const auto opener = RecordingReviewOpener::install();
    // The queued refusal answers the first hand-in only. Later hand-ins get the reply set in
    // SetUp.
    service.enqueue("submit_test_suit", FixtureReply::refusal("交卷失败"));
    tapAndSettle("开始");
    // With 70 s on question pages, whole minutes come to 1.
    driver.advance(70);
    openPause();
    ASSERT_TRUE(driver.tap("5"));
    driver.advance(1);
    tapAndSettle("选项5B");
    driver.advance(1);
    ASSERT_TRUE(driver.tap("交卷"));
    ASSERT_TRUE(driver.answerAlert("确定"));
    settle();
    EXPECT_EQ(bannerTitles(), (std::vector<std::string>{"交卷失败"}));
    const long long handedIn = counted();
    driver.advance(30);
    EXPECT_EQ(counted(), handedIn) << "paused after the confirmation";

    // The failed hand-in leaves the end page shown, and its sheet button opens question 2.
    ASSERT_TRUE(driver.tap("2"));
    driver.advance(5);
    EXPECT_GT(counted(), handedIn) << "a question page counts again after a failed hand-in";

    tapAndSettle("选项2A");
    driver.advance(1);
    // At most five moves, each tapping whichever onward button is shown, until the hand-in button
    // appears.
    for (int page = 0; page < 5 && !driver.shows("交卷"); ++page) {  // onward to the end page
        const char* onward = driver.shows("完成") ? "完成" : driver.shows("继续") ? "继续" : "下一题";
        const DriverResult moved = driver.tap(onward);
        ASSERT_TRUE(moved) << moved.message() << driver.dump();
        driver.advance(1);
    }
    ASSERT_TRUE(driver.tap("交卷"));
    ASSERT_TRUE(driver.answerAlert("确定"));
    settle();
    driver.advance(1);
    const auto sent = service.requests("submit_test_suit");
    ASSERT_EQ(sent.size(), 2u);
    // "1" is the whole minutes counted, 70 s plus the time spent on the pages since.
    EXPECT_EQ(*sent[1].field("used_time"), "1");
    // The answers are listed in the order they were given: 5 first, then 2.
    EXPECT_EQ(*sent[1].field("suit_answers"), R"([{"no":"5","answer":"B"},{"no":"2","answer":"A"}])");
    EXPECT_TRUE(test->clock().isStopped());
    EXPECT_EQ(navigation->viewControllers().back()->typeName(), "YDTestDoneVC");

    // The report gets the hand-in as a typed value: the suite, its questions and groups, the answers,
    // the timings and the screen's own lookups.
    ASSERT_EQ(opener->testReports.size(), 1u);
    const TestHandIn& handIn = opener->testReports[0];
    EXPECT_EQ(handIn.title.text(), "全真模拟考试");
    EXPECT_EQ(handIn.report["score_total"].intValue(), 100);
    // Three groups and five questions. The maps are keyed by group index as a string, so "2" is
    // the material group with q4 and q5.
    EXPECT_EQ(handIn.groups.count(), 3u);
    EXPECT_EQ(handIn.questions.count(), 5u);
    EXPECT_EQ(handIn.groupQuestions["2"].count(), 2u);
    EXPECT_EQ(handIn.groupIntros["0"]["title"].text(), "一、单项选择题");
    EXPECT_EQ(handIn.answers.toJson(), sent[1].field("suit_answers"));
    EXPECT_EQ(handIn.usedMinutes, "1");
    EXPECT_EQ(handIn.timeLimit, test->session().testTimeLimit());
    EXPECT_EQ(handIn.lookups, test->session().lookups());
}

TEST_F(YDStartTestVCTest, AMaterialPageShowsTheMaterialAboveItsQuestions) {
    // Six moves from the first intro reach the material on page 6.
    for (int i = 0; i < 6; ++i) tapAndSettle(test->centerBtn()->currentTitle());
    ASSERT_EQ(test->session().currenIndex(), 6u);
    EXPECT_TRUE(driver.shows("资料一")) << driver.dump();
    EXPECT_TRUE(driver.shows("甲公司购入原材料一批"));
    EXPECT_TRUE(driver.shows("第4题"));
}

// A group without `infos`, an empty group and one whose material has no questions show nothing: the test
// opens on the first group with questions, and the answer sheet lists only groups with questions.
TEST_F(YDStartTestVCTest, GroupsWithoutQuestionsAreLeftOut) {
    Value data = Value::fromJson(kSuite);
    Value groups = data["suitdata"]["groups"];
    groups.insert(0, Value::fromJson(R"({"title": "零、空组", "desc": "本组没有题目"})"));
    groups.insert(1, Value::dictionary());
    groups.append(Value::fromJson(R"({"title": "五、材料组", "desc": "只有材料",
      "infos": [{"info_status": true, "info": {"title": "资料二"}, "questions": []}]})"));
    test = std::make_shared<YDStartTestVC>();
    test->setDataDic(data);
    test->setHidesBottomBarWhenPushed(true);
    push(test);

    EXPECT_TRUE(driver.shows("每题只有一个正确答案")) << driver.dump();
    EXPECT_FALSE(driver.shows("本组没有题目"));
    // Still seven pages: the added groups add none.
    EXPECT_EQ(test->session().pages().pageCount(), 7u);
    tapAndSettle("开始");
    EXPECT_TRUE(driver.shows("第1题"));
    EXPECT_EQ(test->session().shownNo(), "1");
    openPause();
    EXPECT_TRUE(driver.shows("一、单项选择题"));
    EXPECT_FALSE(driver.shows("零、空组"));
    EXPECT_FALSE(driver.shows("五、材料组"));
}

// The bottom button lies over the foot of the end page: a long answer sheet scrolled to its end shows its
// last row, and what follows it, above the button.
TEST_F(YDStartTestVCTest, TheEndPageScrollsClearOfTheBottomButton) {
    std::string infos;
    // Forty plain single-choice infos are joined into one JSON array, with a comma before every
    // one after the first.
    for (int no = 1; no <= 40; ++no) {
        infos += std::string(no > 1 ? "," : "") + R"({"info_status": false, "questions": [{"qid": )" +
                 std::to_string(no) + R"(, "no": )" + std::to_string(no) +
                 R"(, "type": 1, "opt": [{"k": "A", "c": "甲"}]}]})";
    }
    test = std::make_shared<YDStartTestVC>();
    test->setDataDic(Value::fromJson(R"({"suitdata": {"id": 7, "test_time_limit": 90, "groups": [
      {"title": "一、单项选择题", "infos": [)" +
                                     infos + "]}]}}"));
    test->setHidesBottomBarWhenPushed(true);
    push(test);
    // At most 42 moves cover the intro page, the 40 questions and the end page. The loop stops
    // once the end page shows.
    for (int i = 0; i < 42 && !test->session().isEndPageShown(); ++i) tapAndSettle(test->centerBtn()->currentTitle());
    driver.advance(1);
    ASSERT_TRUE(test->session().isEndPageShown()) << driver.dump();
    // The time label heads the sheet's table.
    const auto sheet =
        std::dynamic_pointer_cast<ScrollView>(driver.find("用时：0 分钟 / 90 分钟")->superview()->superview());
    ASSERT_TRUE(sheet);
    for (int i = 0; i < 3; ++i) driver.swipe(sheet, SwipeDirection::Up);
    driver.advance(1);
    const auto seen = driver.locate(sheet);
    // The same reckoning as contentEndOnScreen in the practice tests: the viewport's top on
    // screen, plus the content height, minus the offset.
    const double contentEnd =
        seen->frame.maxY() - sheet->bounds().height() + sheet->contentSize().height - sheet->contentOffset().y;
    EXPECT_LE(contentEnd, driver.locate(test->centerBtn())->frame.y() + 0.5);
    // The last number, 40, is visible above the button.
    EXPECT_TRUE(driver.shows("40"));
}

// One group of `count` plain single-choice questions, numbered 1 to `count`.
Value longTest(int count) {
    // Question no has qid 9000 + no. Option A, "对", is the one the tests tap.
    Value infos = Value::array();
    for (int no = 1; no <= count; ++no)
        infos.append(Value::dictionary(
            {{"info_status", false},
             {"questions", Value::array({Value::dictionary(
                               {{"qid", 9000 + no},
                                {"no", no},
                                {"type", 1},
                                {"content", "第" + std::to_string(no) + "题"},
                                {"opt", Value::array({Value::dictionary({{"k", "A"}, {"c", "对"}}),
                                                      Value::dictionary({{"k", "B"}, {"c", "错"}})})}})})}}));
    return Value::dictionary(
        {{"suitdata",
          Value::dictionary(
              {{"id", 8},
               {"test_time_limit", 90},
               {"groups", Value::array({Value::dictionary({{"title", "一、单项选择题"}, {"infos", infos}})})}})}});
}

// A test of a thousand questions opens with its intro page, then builds the first question beside it; the
// rest are built as the test comes near them, and plain pages left behind are taken down.
TEST_F(YDStartTestVCTest, ALongTestBuildsOnlyThePagesNearTheOneShown) {
    constexpr std::size_t kCount = 1000;
    test = std::make_shared<YDStartTestVC>();
    test->setDataDic(longTest(kCount));
    test->setHidesBottomBarWhenPushed(true);
    push(test);
    EXPECT_TRUE(driver.shows("一、单项选择题")) << driver.dump();
    // Only the intro page is shown at first, with no question table built.
    EXPECT_TRUE(builtTables(*test, kCount).empty()) << "the intro page alone at first";
    // After kPageBuildDelay the first question's table is built beside the intro.
    driver.advance(YDStartTestVC::kPageBuildDelay);
    EXPECT_EQ(builtTables(*test, kCount), (std::vector<std::size_t>{0}));

    tapAndSettle("开始");
    EXPECT_TRUE(driver.shows("第1题"));
    EXPECT_TRUE(driver.shows("1 / 1000"));
    EXPECT_EQ(builtTables(*test, kCount), (std::vector<std::size_t>{0, 1}));
    for (const char* shown : {"第1题", "第2题"}) {
        ASSERT_TRUE(driver.shows(shown)) << driver.dump();
        tapAndSettle("对");
        driver.advance(1);
    }
    EXPECT_TRUE(driver.shows("第3题"));
    EXPECT_EQ(test->session().shownNo(), "3");
    // Page 0 was taken down once it fell behind, leaving the shown page and its two neighbours.
    EXPECT_EQ(builtTables(*test, kCount), (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(sentAnswers("question_no"), (std::vector<std::string>{"1", "2"}));
}

// The numbers the answer sheet in `table` has buttons for now.
std::vector<std::string> sheetNumbers(const TableView& table) {
    // Collects the titles of the buttons in the visible sheet rows, top to bottom.
    std::vector<std::string> numbers;
    for (const auto& cell : table.visibleCells())
        if (const auto row = std::dynamic_pointer_cast<TestAnswerSheetRow>(cell))
            for (const auto& button : row->shownButtons()) numbers.push_back(button->currentTitle());
    return numbers;
}

bool holds(const std::vector<std::string>& numbers, const std::string& no) {
    return std::find(numbers.begin(), numbers.end(), no) != numbers.end();
}

// The answer sheets of a long test, on the pause screen and on the end page, have buttons only for the rows
// on screen, reused as they scroll; the last number is reached by scrolling, shows whether it was answered,
// and its tap opens that question.
TEST_F(YDStartTestVCTest, ALongTestsAnswerSheetsHaveButtonsOnlyForTheRowsOnScreen) {
    constexpr int kCount = 1000;
    test = std::make_shared<YDStartTestVC>();
    test->setDataDic(longTest(kCount));
    test->setHidesBottomBarWhenPushed(true);
    push(test);
    tapAndSettle("开始");

    // At most the rows that fit, and one cut at each edge.
    const auto onScreenOnly = [](const TableView& table) {
        const auto numbers = sheetNumbers(table);
        // Rows are counted 55 points high, plus one cut row at each edge, with at most five
        // buttons a row. For example, a 440-point table gives 8 + 2 = 10 rows, so at most 50
        // buttons.
        const auto rowsThatFit = static_cast<std::size_t>(table.bounds().height() / 55) + 2;
        return !numbers.empty() && numbers.size() <= 5 * rowsThatFit;
    };
    // Swipes up until the sheet moves no further.
    const auto scrollToTheEnd = [&](const std::shared_ptr<TableView>& table) {
        // Up to 100 swipes. The loop stops when a swipe leaves the offset unchanged, and after
        // each swipe it checks that only on-screen rows have buttons.
        for (int swipe = 0; swipe < 100; ++swipe) {
            const double before = table->contentOffset().y;
            ASSERT_TRUE(driver.swipe(table, SwipeDirection::Up));
            driver.advance(1);
            ASSERT_TRUE(onScreenOnly(*table)) << ::testing::PrintToString(sheetNumbers(*table));
            if (table->contentOffset().y == before) break;
        }
        EXPECT_TRUE(holds(sheetNumbers(*table), "1000"));
        EXPECT_FALSE(holds(sheetNumbers(*table), "1")) << "the first row scrolled away";
    };
    const auto sheetUnder = [&](const std::string& timeLabel) {
        const auto label = driver.find(timeLabel);
        // The time label heads the sheet, and the table is two levels above it.
        return label ? std::dynamic_pointer_cast<TableView>(label->superview()->superview()) : nullptr;
    };

    openPause();
    const auto paused = sheetUnder("用时：0 分钟 / 90 分钟");
    ASSERT_TRUE(paused) << driver.dump();
    EXPECT_TRUE(onScreenOnly(*paused)) << ::testing::PrintToString(sheetNumbers(*paused));
    // The pause sheet opens at its top row.
    EXPECT_EQ(sheetNumbers(*paused).front(), "1");
    scrollToTheEnd(paused);
    // Tapping 1000 closes the pause screen and shows that question.
    ASSERT_TRUE(driver.tap("1000")) << driver.dump();
    driver.advance(1);
    EXPECT_FALSE(driver.shows(YDPauseTestVC::kTitle));
    EXPECT_EQ(test->session().shownNo(), "1000");
    ASSERT_TRUE(driver.shows("第1000题")) << driver.dump();

    tapAndSettle("对");  // the last question's single choice moves on to the end page
    driver.advance(1);
    ASSERT_TRUE(test->session().isEndPageShown()) << driver.dump();
    const auto end = sheetUnder("用时：0 分钟 / 90 分钟");
    ASSERT_TRUE(end) << driver.dump();
    EXPECT_TRUE(onScreenOnly(*end)) << ::testing::PrintToString(sheetNumbers(*end));
    scrollToTheEnd(end);
    ASSERT_TRUE(test->buttonArray().count("1000"));
    // Question 1000 was just answered, so its button shows dp_r. Question 999 never was, so it
    // shows dp_k.
    EXPECT_EQ(test->buttonArray().at("1000")->currentBackgroundImage(), Image::named("dp_r"));
    EXPECT_EQ(test->buttonArray().at("999")->currentBackgroundImage(), Image::named("dp_k"));
    const DriverResult tapped = driver.tap("1000");
    ASSERT_TRUE(tapped) << tapped.message() << driver.dump();
    driver.advance(1);
    // Tapping a number on the end page leaves the end page for that question.
    EXPECT_FALSE(test->session().isEndPageShown());
    EXPECT_EQ(test->session().shownNo(), "1000");
}

TEST_F(YDStartTestVCTest, LeavingHandsTheSuiteToTheReleaseRunner) {
    // Holds only weak pointers, then drops the fixture's strong pointer, so the helper sees what
    // the screen itself keeps alive.
    const std::weak_ptr<QuestionScreen> left = test;
    const std::weak_ptr<QuestionLookups> session = test->session().lookups();
    test.reset();
    expectLeavingReleasesTheSuite(driver, left, session);
}

TEST_F(YDStartTestVCTest, AConfirmedExitPopsStopsTheClockAndPostsUpdatesub) {
    const auto posts = count(AppNotifications::kUpdateSub);
    tapAndSettle("开始");
    // The back arrow is the second subview of the screen view's first subview.
    ASSERT_TRUE(driver.tapView(test->view()->subviews().front()->subviews()[1]));  // the back arrow
    const auto alert = driver.topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, "是否确认退出本次考试");
    ASSERT_TRUE(driver.answerAlert("确定"));
    driver.advance(1);
    EXPECT_EQ(*posts, 1);
    // A confirmed exit stops the clock and pops back to the root.
    EXPECT_TRUE(test->clock().isStopped());
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

}  // namespace
