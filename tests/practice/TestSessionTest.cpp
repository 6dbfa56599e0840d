/*
 * Drives a TestSession built from the shared test suite fixture through its page list, bottom
 * button, swipes, answers, answer sheet, hand-in message and page cache. The fixture class gives
 * each test a session whose answers are also collected in sent through setOnAnswer. It also shares
 * the session's lookups with the test, so a check can compare the session's own records with what
 * it sends out. From the steps traced below, the fixture has twelve pages: intros at 0, 3, 6 and
 * 8, a material with questions 4 and 5 at 5, an empty material at 9, a material with questions 7
 * to 9 at 10, and plain pages for the rest. The last tests build sessions from inline suites to
 * cover empty suites, empty groups and the time label.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "practice/QuestionLookups.h"
#include "practice/TestSession.h"
#include "tests/practice/TestSuiteFixture.h"

namespace {

using Kind = TestSession::Move::Kind;
using Sent = std::vector<std::pair<std::string, std::string>>;

class TestSessionTest : public ::testing::Test {
protected:
    // The session fills the shared lookups from the fixture while it is built, which the favourite
    // checks later in the file rely on.
    TestSessionTest() : session(testSuiteFixture(), lookups) {
        session.setOnAnswer(
            [this](const std::string& no, const std::string& answer) { sent.emplace_back(no, answer); });
    }

    // Reads the "no" of each record in totalAnswerarray order, which is the order of last change.
    std::vector<std::string> recordNos() const {
        std::vector<std::string> nos;
        for (const Value& record : session.answers().totalAnswerarray().items()) nos.push_back(record["no"].text());
        return nos;
    }
    // Returns the answered flag of the first sheet entry with that number, and fails the test when
    // no section holds it.
    bool sheetShowsAnswered(const std::string& no) const {
        for (const auto& group : session.answerSheet())
            for (const auto& item : group.items)
                if (item.no == no) return item.answered;
        ADD_FAILURE() << "no sheet entry " << no;
        return false;
    }

    // This member is declared before session because members are initialized in declaration order.
    // The session's constructor is given this pointer, so with the order swapped it would receive
    // an empty one.
    std::shared_ptr<QuestionLookups> lookups = QuestionLookups::create();
    TestSession session;
    Sent sent;
};

TEST_F(TestSessionTest, AnnotatesEveryShownQuestionWithItsPlaceInTheTest) {
    const TestPageList& pages = session.pages();
    ASSERT_EQ(pages.pageCount(), 12u);
    ASSERT_EQ(pages.questionCount(), 10u);
    EXPECT_TRUE(pages.isIntroPage(8));
    EXPECT_TRUE(pages.isMaterialPage(9));
    EXPECT_TRUE(pages.isPlainPage(11));
    EXPECT_FALSE(pages.isPlainPage(12));

    struct Expected {
        const char* no;
        long long question_no, info_no, ana_info_no, no_g, cl_index;
    };
    // Traced from the rows: info_no is the page index; question_no is the place within the info;
    // ana_info_no counts infos without intros; no_g is the zero-based place in the test; cl_index
    // is the material number, or -1 on a plain page. Question 5 is the second on material page 5,
    // the fourth info and the fifth question, giving 1, 5, 3, 4 and 0.
    const Expected table[] = {
        {"1", 0, 1, 0, 0, -1},
        {"3", 0, 4, 2, 2, -1},
        {"5", 1, 5, 3, 4, 0},
        {"6", 0, 7, 4, 5, -1},
        // The material without questions before it still takes material number 1.
        {"8", 1, 10, 6, 7, 2},
        {"10", 0, 11, 7, 9, -1},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.no);
        const Value q = pages.question(e.no);
        EXPECT_EQ(q["question_no"].intValue(), e.question_no);
        EXPECT_EQ(q["info_no"].intValue(), e.info_no);
        EXPECT_EQ(q["ana_info_no"].intValue(), e.ana_info_no);
        EXPECT_EQ(q["no_g"].intValue(), e.no_g);
        EXPECT_EQ(q["cl_index"].intValue(), e.cl_index);
    }
    // The annotations are on copies: the suite's own question keeps no page keys.
    EXPECT_FALSE(session.groups()[0]["infos"][0]["questions"][0].contains("info_no"));
    // The test holds ten questions, so number 11 has no entry.
    EXPECT_TRUE(pages.question("11").isMissing());

    // Intro entries are keyed by the group index as text, so "3" is the fourth group.
    EXPECT_EQ(pages.groupIntroDic()["3"]["title"].text(), "四、不定项选择题");
    EXPECT_TRUE(pages.groupIntroDic()["3"]["is_intr"].boolValue());
    EXPECT_EQ(pages.groupIntroDic()["3"]["desc"].text(), "根据资料作答");
    std::vector<long long> group3;
    for (const Value questions = pages.groupQuestDic()["3"]; const Value& q : questions.items())
        group3.push_back(q["no"].intValue());
    EXPECT_EQ(group3, (std::vector<long long>{7, 8, 9, 10}));
    // The lookups were filled when the session was built: qid 101 is a favourite, and qid 110 is
    // recorded with "0".
    EXPECT_TRUE(lookups->isCollected(Value(101)));
    EXPECT_EQ(lookups->allCollectDic()["110"].text(), "0");
}

// A question is annotated once, whichever way it is reached: its page, its place, its number, the whole
// list and its group's list hand out the same copy.
TEST_F(TestSessionTest, AQuestionKeepsOneAnnotatedCopyHoweverItIsReached) {
    const TestPageList& pages = session.pages();
    // Page 10 is the material holding questions 7 to 9, so its second question is number 8, which
    // sits at place 7 counting from zero.
    const Value onPage = pages.questionsOfPage(10)[1];
    EXPECT_EQ(onPage["no"].intValue(), 8);
    EXPECT_TRUE(onPage.sameObject(pages.questionAt(7)));
    EXPECT_TRUE(onPage.sameObject(pages.question("8")));
    EXPECT_TRUE(onPage.sameObject(pages.questArray()[7]));
    EXPECT_TRUE(onPage.sameObject(pages.groupQuestDic()["3"][1]));
    // Place 10 is past the ten questions, so the question is missing and noAt gives empty text.
    EXPECT_TRUE(pages.questionAt(10).isMissing());
    EXPECT_EQ(pages.noAt(9), "10");
    EXPECT_EQ(pages.noAt(10), "");
}

TEST_F(TestSessionTest, BottomButtonStepsThroughIntrosMaterialsAndPagesToTheHandIn) {
    struct Step {
        Kind kind;
        std::size_t page, subPage;
        const char* shown;
        const char* title;
    };
    // Each row is the Move one press must return, then the number shown afterwards ("" on an intro
    // page) and the button title. The empty material at page 9 shows no number but still gets
    // "下一题".
    const Step steps[] = {
        {Kind::Page, 1, 0, "1", "下一题"},
        {Kind::Page, 2, 0, "2", "下一题"},
        {Kind::Page, 3, 0, "", "继续"},
        {Kind::Page, 4, 0, "3", "下一题"},
        {Kind::Page, 5, 0, "4", "下一题"},
        {Kind::SubPage, 5, 1, "5", "下一题"},
        {Kind::Page, 6, 0, "", "继续"},
        {Kind::Page, 7, 0, "6", "下一题"},
        {Kind::Page, 8, 0, "", "继续"},
        {Kind::Page, 9, 0, "", "下一题"},  // a material without questions: the button moves on
        {Kind::Page, 10, 0, "7", "下一题"},
        {Kind::SubPage, 10, 1, "8", "下一题"},
        {Kind::SubPage, 10, 2, "9", "下一题"},
        {Kind::Page, 11, 0, "10", "完成"},
        {Kind::EndPage, 11, 0, "10", "交卷"},
        {Kind::HandIn, 11, 0, "10", "交卷"},
    };
    // Before the first press the title is "开始" and no question is shown.
    EXPECT_EQ(session.centerTitle(), "开始");
    EXPECT_FALSE(session.isQuestionShown());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.page);
        EXPECT_EQ(session.centerBtnAction(), (TestSession::Move{step.kind, step.page, step.subPage}));
        EXPECT_EQ(session.shownNo(), step.shown);
        EXPECT_EQ(session.centerTitle(), step.title);
        // A question counts as shown only when a number is shown and the session is neither on the
        // end page nor at the hand-in.
        EXPECT_EQ(session.isQuestionShown(),
                  *step.shown != '\0' && step.kind != Kind::EndPage && step.kind != Kind::HandIn);
    }
    EXPECT_TRUE(session.allowBool());
}

TEST_F(TestSessionTest, SwipesMoveThePositionAndTheEndPageStaysAllowedAfterLeavingIt) {
    // pagedTo refuses the current page and page 12, which is past the last page, 11.
    EXPECT_FALSE(session.pagedTo(0));   // current already
    EXPECT_FALSE(session.pagedTo(12));  // past the last page
    ASSERT_TRUE(session.pagedTo(10));
    // Page 10 holds three questions, so sub-page 3 does not exist; the accepted swipe returns the
    // number it shows.
    EXPECT_FALSE(session.subPagedTo(3));
    EXPECT_EQ(session.subPagedTo(2), "9");
    EXPECT_EQ(session.subPage(), 2u);

    // Left and revisited, the material still shows the question it was left on.
    ASSERT_TRUE(session.pagedTo(11));
    EXPECT_FALSE(session.subPagedTo(0));  // a plain page has no material pager
    ASSERT_TRUE(session.pagedTo(10));
    EXPECT_EQ(session.shownNo(), "9");
    // From the material's last sub-page, the button goes on to page 11.
    EXPECT_EQ(session.centerBtnAction(), (TestSession::Move{Kind::Page, 11, 0}));

    session.showEndPage();
    EXPECT_EQ(session.centerTitle(), "交卷");
    EXPECT_FALSE(session.isQuestionShown());
    // Leaving the end page brings back page 11's own title, and allowBool stays true.
    session.leaveEndPage();
    EXPECT_EQ(session.centerTitle(), "完成");
    EXPECT_TRUE(session.isQuestionShown());
    EXPECT_TRUE(session.allowBool());
}

TEST_F(TestSessionTest, RecordsFollowTheOrderOfLastChangeAndEachAnswerIsSentAtOnce) {
    ASSERT_TRUE(session.chooseOption("1", "A"));
    ASSERT_TRUE(session.chooseOption("2", "B"));
    ASSERT_TRUE(session.chooseOption("6", "t"));
    // Re-answering moves the record to the end; the same answer again is sent again.
    ASSERT_TRUE(session.chooseOption("1", "C"));
    ASSERT_TRUE(session.chooseOption("6", "t"));

    EXPECT_EQ(recordNos(), (std::vector<std::string>{"2", "1", "6"}));
    // suitAnswers serialises the records in record order, one entry per number, whereas sent keeps
    // every call.
    EXPECT_EQ(session.suitAnswers(), R"([{"no":"2","answer":"B"},{"no":"1","answer":"C"},{"no":"6","answer":"t"}])");
    EXPECT_EQ(sent, (Sent{{"1", "A"}, {"2", "B"}, {"6", "t"}, {"1", "C"}, {"6", "t"}}));
    EXPECT_EQ(session.answers().answer("1"), "C");
}

TEST_F(TestSessionTest, WithdrawnMultipleChoiceDropsItsRecordIsNotSentAndGreysItsSheetEntry) {
    struct Tap {
        const char* key;
        const char* answer;
    };
    // Each tap toggles one key, and the answer lists the chosen keys in letter order. The sixth
    // tap empties the selection: that empty answer is not sent, so sent has five entries for six
    // taps, and the record is removed.
    for (const Tap& tap :
         {Tap{"B", "B"}, Tap{"D", "B,D"}, Tap{"A", "A,B,D"}, Tap{"A", "B,D"}, Tap{"B", "D"}, Tap{"D", ""}}) {
        const auto result = session.chooseOption("7", tap.key);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->answer, tap.answer);
        EXPECT_FALSE(result->moveOn);  // multiple choice stays on its question
    }
    EXPECT_EQ(sent, (Sent{{"7", "B"}, {"7", "B,D"}, {"7", "A,B,D"}, {"7", "B,D"}, {"7", "D"}}));
    EXPECT_TRUE(recordNos().empty());
    EXPECT_FALSE(session.answers().answerDic().contains("7"));
    EXPECT_FALSE(sheetShowsAnswered("7"));
    // No record is left, so all ten questions count as unanswered.
    EXPECT_EQ(session.unanswered(), 10u);

    // A single choice moves on; its sheet entry shows it answered.
    const auto single = session.chooseOption("5", "C");
    ASSERT_TRUE(single);
    EXPECT_TRUE(single->moveOn);
    EXPECT_TRUE(sheetShowsAnswered("5"));
}

TEST_F(TestSessionTest, HandInMessageCountsTheQuestionsWithoutARecord) {
    EXPECT_EQ(session.handInMessage(), "你还有10道题没有做答是否确定交卷");
    // addAnswer takes the answer first and the number second. After seven answers and one
    // withdrawal, six records remain, leaving 10 - 6 = 4.
    for (const char* no : {"1", "2", "3", "4", "5", "6", "7"}) session.addAnswer("A", no);
    session.addAnswer("", "3");  // withdrawn: unanswered again
    EXPECT_EQ(session.unanswered(), 4u);
    EXPECT_EQ(session.handInMessage(), "你还有4道题没有做答是否确定交卷");
    for (const char* no : {"3", "8", "9", "10"}) session.addAnswer("B", no);
    EXPECT_EQ(session.unanswered(), 0u);
    // With nothing left unanswered, the message drops the count.
    EXPECT_EQ(session.handInMessage(), "是否确定交卷");
}

TEST_F(TestSessionTest, UnknownNumbersChangeNothing) {
    // Number 11 and number 0 are outside the test, and "abc" and "" are no number at all; none of
    // them sends, records or moves anything.
    EXPECT_FALSE(session.chooseOption("11", "A"));
    EXPECT_FALSE(session.addAnswer("A", "0"));
    EXPECT_FALSE(session.jumpTarget("abc"));
    EXPECT_FALSE(session.jumpTo(""));
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(recordNos().empty());
    EXPECT_EQ(session.currenIndex(), 0u);
}

TEST_F(TestSessionTest, AnswerSheetJumpLandsOnTheQuestionsSubPageAndLeavesTheEndPage) {
    const auto sheet = session.answerSheet();
    // Four sections, one per group that shows questions; the last holds questions 7 to 10.
    ASSERT_EQ(sheet.size(), 4u);
    EXPECT_EQ(sheet[1].title, "二、多项选择题");
    EXPECT_EQ(sheet[3].items.size(), 4u);

    while (!session.isEndPageShown()) session.centerBtnAction();
    // jumpTarget only works out where question 8 lives, page 10 and sub-page 1, and jumpTo then
    // moves there and leaves the end page.
    EXPECT_EQ(session.jumpTarget("8"), (TestSession::JumpTarget{10, 1, "8"}));
    EXPECT_EQ(session.jumpTo("8"), (TestSession::JumpTarget{10, 1, "8"}));
    EXPECT_EQ(session.currenIndex(), 10u);
    EXPECT_EQ(session.subPage(), 1u);
    EXPECT_FALSE(session.isEndPageShown());
    EXPECT_TRUE(session.isQuestionShown());
    EXPECT_TRUE(session.allowBool());
    // From the landed sub-page the button goes on to the material's next question.
    EXPECT_EQ(session.centerBtnAction(), (TestSession::Move{Kind::SubPage, 10, 2}));
    EXPECT_EQ(session.shownNo(), "9");

    // A plain question lands on its own page at sub-page 0 and brings back that page's "下一题"
    // title.
    EXPECT_EQ(session.jumpTo("2"), (TestSession::JumpTarget{2, 0, "2"}));
    EXPECT_EQ(session.centerTitle(), "下一题");
}

TEST_F(TestSessionTest, TornDownPlainPagesAreBuiltAgainAndKeepTheirAnswers) {
    TestPageCache& cache = session.pageCache();
    // markBuilt returns true only the first time for a page that exists.
    for (std::size_t page : {0u, 1u, 2u, 5u}) EXPECT_TRUE(cache.markBuilt(page));
    EXPECT_FALSE(cache.markBuilt(1));   // built already
    EXPECT_FALSE(cache.markBuilt(12));  // no such page
    session.chooseOption("2", "D");

    // Far from page 7, only the plain pages go: intro and material pages stay built.
    EXPECT_EQ(cache.tearDownAround(7), (std::vector<std::size_t>{1, 2}));
    EXPECT_TRUE(cache.isBuilt(0));
    EXPECT_TRUE(cache.isBuilt(5));
    // Near page 1 there is nothing left to tear down: pages 1 and 2 are already gone, 0 is an
    // intro and 5 is a material.
    EXPECT_TRUE(cache.tearDownAround(1).empty());

    // The torn-down page can be marked built again, and its answer survives because answers live
    // in the session, not in the page.
    EXPECT_TRUE(cache.markBuilt(2));
    EXPECT_EQ(session.answers().answer("2"), "D");
    EXPECT_EQ(recordNos(), (std::vector<std::string>{"2"}));
    // With page 2 built again, tearing down around 3 removes nothing, since page 2 is next to 3.
    EXPECT_TRUE(cache.tearDownAround(3).empty());  // a neighbour stays
}

TEST(TestSessionEmptyTest, AnEmptyPageListGoesStraightToTheEndPage) {
    // No groups gives no pages, so the first press goes straight to the end page.
    TestSession session(SuiteReply(Value::fromJson(R"({"suitdata": {"id": 1, "groups": []}})")), nullptr);
    EXPECT_EQ(session.pages().pageCount(), 0u);
    EXPECT_EQ(session.centerTitle(), "开始");
    EXPECT_EQ(session.centerBtnAction().kind, Kind::EndPage);
    EXPECT_TRUE(session.allowBool());
    EXPECT_TRUE(session.answerSheet().empty());
    EXPECT_EQ(session.handInMessage(), "是否确定交卷");
    EXPECT_EQ(session.suitAnswers(), "[]");
    // The session was given nullptr, yet it hands out a lookups object.
    EXPECT_NE(session.lookups(), nullptr);
}

// A group that shows no question has no intro page, no answer-sheet section and no place in what the
// report gets, so its groups, intro entries and question lists keep one numbering.
TEST(TestSessionEmptyTest, GroupsWithoutQuestionsAreLeftOut) {
    // Groups "空" and {} have no infos, and "材料组" has only an empty material, so all three are
    // dropped. Five pages remain: intro "一", the empty material, question 1, intro "二" and the
    // material with question 2. Question 2 is therefore on page 4 and is info 2 once the intros
    // are left out.
    TestSession session(SuiteReply(Value::fromJson(R"({"suitdata": {"id": 1, "groups": [
      {"title": "空"},
      {},
      {"title": "一", "infos": [{"info_status": true, "info": {"title": "资料"}, "questions": []},
                                {"info_status": false, "questions": [{"qid": 7, "no": 1, "type": 1}]}]},
      {"title": "材料组", "infos": [{"info_status": true, "info": {"title": "资料二"}, "questions": []}]},
      {"title": "二", "infos": [{"info_status": true, "info": {"title": "资料三"},
                                 "questions": [{"qid": 8, "no": 2, "type": 1}]}]}]}})")),
                        nullptr);
    const TestPageList& pages = session.pages();
    ASSERT_EQ(pages.pageCount(), 5u);
    EXPECT_EQ(pages.tmArray()[0]["title"].text(), "一");
    EXPECT_EQ(pages.tmArray()[3]["title"].text(), "二");
    EXPECT_EQ(pages.question("2")["info_no"].intValue(), 4);
    EXPECT_EQ(pages.question("2")["ana_info_no"].intValue(), 2);
    EXPECT_EQ(pages.groupCount(), 2u);
    // After the drop, group "二" is group 1, so its intro and questions are keyed "1".
    EXPECT_EQ(pages.groupIntroDic()["1"]["title"].text(), "二");
    EXPECT_EQ(pages.groupQuestDic()["1"][0]["no"].intValue(), 2);
    ASSERT_EQ(session.groups().count(), 2u);
    EXPECT_EQ(session.groups()[1]["title"].text(), "二");
    const auto sheet = session.answerSheet();
    ASSERT_EQ(sheet.size(), 2u);
    EXPECT_EQ(sheet[0].title, "一");
    EXPECT_EQ(sheet[1].title, "二");
}

TEST(TestSessionLabelTest, TimeLabelShowsUsedMinutesAgainstTheLimit) {
    TestSession session(testSuiteFixture(), nullptr);
    // The used minutes come from the argument, and the limit of 90 comes from the fixture.
    EXPECT_EQ(session.timeLabel("2"), "用时：2 分钟 / 90 分钟");
    EXPECT_EQ(session.suitId().intValue(), 501);
}

}  // namespace
