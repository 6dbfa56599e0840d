#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "practice/PracticeResume.h"
#include "practice/PracticeSession.h"
#include "tests/practice/PracticeSuiteFixture.h"

namespace {

using practice_fixture::questionNo;
using practice_fixture::suiteData;
using Move = PracticeSession::Move;

class PracticeSessionTest : public ::testing::Test {
protected:
    void open(const Value& data, std::optional<ResumeState> resume = std::nullopt) {
        session_ = std::make_unique<PracticeSession>(SuiteReply(data), lookups_, std::move(resume));
        session_->on_answer = [this](const Value& params) { sent_.push_back(params.toJson()); };
    }
    void open() { open(suiteData()); }
    PracticeSession& s() { return *session_; }
    std::string shownCounter() const { return session_->counter().item; }

    std::shared_ptr<QuestionLookups> lookups_ = QuestionLookups::create();
    std::unique_ptr<PracticeSession> session_;
    std::vector<std::string> sent_;
};

TEST_F(PracticeSessionTest, ANewSuiteOpensOnTheFirstQuestionOfItsFirstGroup) {
    open();
    EXPECT_EQ(s().groupIndex(), 0u);
    EXPECT_EQ(s().pages().count(), 4u);
    EXPECT_EQ(s().questionCount(), 6u);
    EXPECT_EQ(s().page(), 0u);
    EXPECT_EQ(s().shownQuestion(), 0u);
    EXPECT_FALSE(s().isOnSummary());
    const PracticeSession::Counter counter = s().counter();
    EXPECT_EQ(counter.group + counter.item + counter.total, "第1组   1 / 6");
    EXPECT_EQ(s().bottomTitle(), "查看解析");
    // The lookups hold the open group only.
    EXPECT_TRUE(lookups_->isCollected(11));
    EXPECT_TRUE(lookups_->allCollectDic().contains("16"));
    EXPECT_FALSE(lookups_->allCollectDic().contains("17"));
}

TEST_F(PracticeSessionTest, RightAnswersMoveOnThroughPlainAndMaterialPagesToTheSummary) {
    open();
    // plain -> material: a right single choice records, sends, marks and moves on; its table is redrawn later.
    PracticeSession::Step step = s().tapRow(0, 0, 2);
    EXPECT_EQ(step.move, Move::NextPage);
    EXPECT_EQ(step.redrawLater, 0u);
    EXPECT_TRUE(step.redraw.empty());
    EXPECT_EQ(s().page(), 1u);
    EXPECT_EQ(s().shownQuestion(), 1u);
    EXPECT_EQ(sent_, (std::vector<std::string>{R"({"suit_id":501,"question_no":1,"answer":"B"})"}));

    // material -> the material's next question.
    step = s().tapRow(1, 0, 1);
    EXPECT_EQ(step.move, Move::NextInMaterial);
    EXPECT_EQ(s().page(), 1u);
    EXPECT_EQ(s().shownQuestion(), 2u);
    EXPECT_EQ(shownCounter(), "3");

    // Multiple choice: selecting records nothing; the bottom button confirms; right moves material -> material.
    EXPECT_EQ(s().tapRow(2, 0, 3).redraw, std::vector<std::size_t>{2});
    s().tapRow(2, 0, 1);
    EXPECT_EQ(s().liveAnswer(2), "A、C");
    EXPECT_FALSE(s().isAnswered(2));
    EXPECT_EQ(s().bottomTitle(), "选择完成");
    EXPECT_EQ(sent_.size(), 2u);
    step = s().bottomButton();
    EXPECT_EQ(step.move, Move::NextPage);
    EXPECT_EQ(step.redrawLater, 2u);
    EXPECT_EQ(s().page(), 2u);
    EXPECT_EQ(s().shownQuestion(), 3u);
    EXPECT_EQ(sent_.back(), R"({"suit_id":501,"question_no":3,"answer":"A,C"})");

    // A wrong true/false answer stays on its analysis.
    step = s().tapRow(3, 0, 2);
    EXPECT_EQ(step.move, Move::None);
    EXPECT_EQ(step.redraw, std::vector<std::size_t>{3});
    EXPECT_EQ(s().bottomTitle(), "下一题");
    EXPECT_EQ(s().bottomButton().move, Move::NextInMaterial);

    // A right type-4 answer does not move on by itself.
    step = s().tapRow(4, 0, 2);
    EXPECT_EQ(step.move, Move::None);
    EXPECT_EQ(step.redraw, std::vector<std::size_t>{4});
    EXPECT_TRUE(s().isRight(4));
    EXPECT_EQ(s().bottomTitle(), "下一题");
    // material -> plain.
    EXPECT_EQ(s().bottomButton().move, Move::NextPage);
    EXPECT_EQ(s().page(), 3u);
    EXPECT_EQ(s().shownQuestion(), 5u);

    // The last question: a right confirmation opens the summary.
    s().tapRow(5, 0, 2);
    s().tapRow(5, 0, 4);
    step = s().bottomButton();
    EXPECT_EQ(step.move, Move::Summary);
    EXPECT_EQ(step.redrawLater, 5u);
    EXPECT_TRUE(s().isOnSummary());
    EXPECT_EQ(s().bottomTitle(), "查看第1组小结");

    const PracticeSummary summary = s().summary();
    EXPECT_EQ(summary.rightText() + summary.outOfText(), "5 / 6 道");
    EXPECT_EQ(summary.rateText(), "83");
    EXPECT_EQ(s().rightNos().toJson(), "[1,2,3,5,6]");
    EXPECT_EQ(s().summaryRowTapped(1), PracticeSession::SummaryAction::WrongAnalysis);
    EXPECT_EQ(s().summaryRowTapped(2), PracticeSession::SummaryAction::WholeAnalysis);
    EXPECT_EQ(s().summaryRowTapped(0), PracticeSession::SummaryAction::None);
}

TEST_F(PracticeSessionTest, SummaryLeadsToTheNextGroupAndAfterTheLastToTheHandIn) {
    open();
    s().tapRow(0, 0, 2);  // right
    s().tapRow(1, 0, 2);  // wrong
    s().pagedRoot(1);     // the user scrolls to the summary, leaving the rest unanswered
    EXPECT_TRUE(s().isOnSummary());
    EXPECT_EQ(s().summary().submitTitle(), "继续第2组练习 (共2组)");
    EXPECT_EQ(s().summary().sideTitle(), "继续练习");

    EXPECT_EQ(s().submit(), PracticeSession::GroupEnd::NextGroup);
    EXPECT_EQ(s().groupIndex(), 1u);
    EXPECT_FALSE(s().isOnSummary());
    EXPECT_EQ(s().page(), 0u);
    EXPECT_EQ(s().shownQuestion(), 0u);
    EXPECT_EQ(s().counter().group + s().counter().item + s().counter().total, "第2组   1 / 3");
    EXPECT_EQ(s().currentAnswers().count(), 0u);
    EXPECT_EQ(s().rightNos().count(), 0u);
    EXPECT_EQ(s().liveAnswer(0), "");
    EXPECT_EQ(s().totalAnswers().count(), 2u);
    EXPECT_EQ(s().allRightNos().toJson(), "[1]");
    EXPECT_TRUE(lookups_->allCollectDic().contains("11")) << "lookups are kept";
    EXPECT_TRUE(lookups_->allCollectDic().contains("19"));

    s().tapRow(0, 0, 1);  // right: plain -> material
    s().tapRow(1, 0, 4);  // multiple choice: don't know is final and wrong at once
    EXPECT_TRUE(s().isAnswered(1));
    EXPECT_EQ(s().tapRow(1, 0, 1).redraw.size(), 0u) << "a confirmed question takes no more taps";
    s().bottomButton();
    EXPECT_EQ(s().shownQuestion(), 2u);
    EXPECT_EQ(s().tapRow(2, 0, 2).move, Move::Summary);  // right on the group's last question
    EXPECT_EQ(s().summary().submitTitle(), "查看练习报告");
    EXPECT_EQ(s().summary().sideTitle(), "查看报告");

    EXPECT_EQ(s().submit(), PracticeSession::GroupEnd::HandIn);
    EXPECT_EQ(s().groupIndex(), 1u);
    EXPECT_EQ(s().submit(), PracticeSession::GroupEnd::HandIn) << "a failed hand-in can be tried again";
    EXPECT_EQ(s().handInParams().toJson(),
              R"({"suit_id":501,"suit_answers":"[{\"no\":\"1\",\"answer\":\"B\"},{\"no\":\"2\",\"answer\":\"B\"},)"
              R"({\"no\":\"7\",\"answer\":\"A\"},{\"no\":\"8\",\"answer\":\"?\"},{\"no\":\"9\",\"answer\":\"f\"}]"})");
    EXPECT_EQ(s().suitAnswers(),
              R"([{"no":"1","answer":"B"},{"no":"2","answer":"B"},{"no":"7","answer":"A"},{"no":"8","answer":"?"},)"
              R"({"no":"9","answer":"f"}])");
    EXPECT_EQ(s().allRightNos().toJson(), "[1,7,9]");
    EXPECT_EQ(s().reportQuestionCount(), 9);
}

TEST_F(PracticeSessionTest, AnsweredSingleChoiceIsFinalAndTheBottomButtonAnswersDontKnow) {
    open();
    s().tapRow(0, 0, 1);  // wrong
    EXPECT_EQ(s().tapRow(0, 0, 2).redraw.size(), 0u);
    EXPECT_EQ(s().liveAnswer(0), "A");
    EXPECT_EQ(sent_.size(), 1u);
    // Taps outside the options and on the notes section change nothing.
    for (auto [section, row] : {std::pair<std::size_t, std::size_t>{0, 0}, {0, 6}, {1, 1}}) s().tapRow(0, section, row);
    EXPECT_EQ(sent_.size(), 1u);
    EXPECT_EQ(s().bottomButton().move, Move::NextPage);

    // Nothing chosen: the bottom button answers don't know and stays.
    PracticeSession::Step step = s().bottomButton();
    EXPECT_EQ(step.move, Move::None);
    EXPECT_EQ(s().liveAnswer(1), "?");
    EXPECT_FALSE(s().isRight(1));
    EXPECT_EQ(sent_.back(), R"({"suit_id":501,"question_no":2,"answer":"?"})");

    // A multiple choice whose every key was taken back is unanswered: the button records don't know.
    s().bottomButton();
    s().tapRow(2, 0, 2);
    s().tapRow(2, 0, 2);
    EXPECT_EQ(s().liveAnswer(2), "");
    EXPECT_EQ(s().bottomTitle(), "选择完成");
    s().bottomButton();
    EXPECT_TRUE(s().isConfirmed(2));
    EXPECT_EQ(s().liveAnswer(2), "?");
    EXPECT_EQ(s().currentAnswers().toJson(),
              R"([{"no":"1","answer":"A"},{"no":"2","answer":"?"},{"no":"3","answer":"?"}])");
}

TEST_F(PracticeSessionTest, PagingAwayConfirmsAPendingSelectionWithoutMoving) {
    open();
    s().pagedToPage(1);
    s().pagedToQuestion(1, 1);
    EXPECT_EQ(s().shownQuestion(), 2u);
    s().tapRow(2, 0, 1);
    s().tapRow(2, 0, 3);
    const PracticeSession::Step step = s().pagedToPage(2);
    EXPECT_EQ(step.move, Move::None);
    EXPECT_EQ(step.redraw, std::vector<std::size_t>{2});
    EXPECT_TRUE(s().isConfirmed(2));
    EXPECT_TRUE(s().isRight(2));
    EXPECT_EQ(s().rightNos().toJson(), "[3]");
    EXPECT_EQ(sent_, (std::vector<std::string>{R"({"suit_id":501,"question_no":3,"answer":"A,C"})"}));
    EXPECT_EQ(s().page(), 2u);
    EXPECT_EQ(s().shownQuestion(), 3u);

    // A selection on the shown question is confirmed also when the root scroll moves to the summary.
    s().pagedToPage(3);
    s().tapRow(5, 0, 1);
    EXPECT_EQ(s().pagedRoot(1).redraw, std::vector<std::size_t>{5});
    EXPECT_FALSE(s().isRight(5));
    // Paging to an info page that does not exist leaves the position as it is.
    s().pagedRoot(0);
    s().pagedToPage(9);
    EXPECT_EQ(s().page(), 3u);
}

// Decision: moving on from one material to the next shows the next material's first question, also when
// its pager was left on a later one.
TEST_F(PracticeSessionTest, MovingOnToTheNextMaterialSetsItsPagerBackToItsFirstQuestion) {
    open();
    s().pagedToPage(2);
    s().pagedToQuestion(2, 1);  // the user looks at q5, then goes back
    s().pagedToPage(1);
    EXPECT_EQ(s().questionShownOn(2), 4u);
    s().pagedToQuestion(1, 1);
    s().tapRow(2, 0, 2);
    EXPECT_EQ(s().bottomButton().redraw, std::vector<std::size_t>{2});  // wrong: stays on the analysis
    EXPECT_EQ(s().bottomButton().move, Move::NextPage);
    EXPECT_EQ(s().page(), 2u);
    EXPECT_EQ(s().shownQuestion(), 3u);
    EXPECT_EQ(shownCounter(), "4");
    EXPECT_EQ(s().bottomTitle(), "查看解析");
    s().tapRow(3, 0, 1);
    EXPECT_EQ(sent_.back(), R"({"suit_id":501,"question_no":4,"answer":"t"})");
}

TEST_F(PracticeSessionTest, WrongListIsMadeOfRenumberedCopies) {
    open();
    s().tapRow(0, 0, 2);  // q1 right
    s().tapRow(1, 0, 1);  // q2 right
    s().tapRow(2, 0, 2);  // q3 wrong
    s().bottomButton();
    s().bottomButton();   // q3 -> q4
    s().tapRow(3, 0, 1);  // q4 right: moves to q5
    s().tapRow(4, 0, 1);  // q5 wrong; q6 stays unanswered

    const Value wrong = s().wrongItems();
    ASSERT_EQ(wrong.count(), 3u) << wrong.toJson();
    EXPECT_EQ(wrong[0]["info"]["title"].text(), "资料");
    struct Kept {
        std::size_t info;
        long long no;
        long long no_g;
    };
    const Kept kept[] = {{0, 3, 1}, {1, 5, 2}, {2, 6, 3}};
    for (const Kept& k : kept) {
        const Value questions = wrong[k.info]["questions"];
        ASSERT_EQ(questions.count(), 1u) << k.no;
        EXPECT_EQ(questions[0]["no"].intValue(), k.no);
        EXPECT_EQ(questions[0]["no_g"], Value(k.no_g));
    }
    // The suite's own dictionaries are not changed.
    const Value original = questionNo(s().suite().data(), 5);
    EXPECT_EQ(original["no_g"].intValue(), 5);
    EXPECT_FALSE(wrong[1]["questions"][0].sameObject(original));
    EXPECT_EQ(s().suite().infos(0)[2]["questions"].count(), 2u);

    // A group answered all right has no wrong list and an inert wrong-analysis row.
    s().pagedRoot(1);
    s().submit();
    s().tapRow(0, 0, 1);
    s().tapRow(1, 0, 1);
    s().tapRow(1, 0, 2);
    s().bottomButton();
    s().tapRow(2, 0, 2);
    EXPECT_EQ(s().wrongItems().count(), 0u);
    EXPECT_TRUE(s().summary().allRight());
    EXPECT_EQ(s().summary().rateText(), "100");
    EXPECT_EQ(s().summaryRowTapped(1), PracticeSession::SummaryAction::None);
}

// A group that shows no question (no `infos`, an empty group, a material without questions) is passed
// over: the practice opens on the first group with questions, and groups are counted and numbered among
// those shown.
TEST_F(PracticeSessionTest, GroupsWithoutQuestionsArePassedOver) {
    Value data = suiteData();
    Value groups = data["suitdata"]["groups"];
    groups.insert(0, Value::fromJson(R"({"title": "空"})"));
    groups.insert(2,
                  Value::fromJson(R"({"title": "空", "infos": [{"info_status": true, "info": {}, "questions": []}]})"));
    groups.append(Value::dictionary());
    open(data);
    EXPECT_EQ(s().groupIndex(), 1u);
    EXPECT_FALSE(s().isOnSummary());
    EXPECT_EQ(s().shownQuestion(), 0u);
    EXPECT_EQ(s().counter().group + s().counter().item + s().counter().total, "第1组   1 / 6");
    EXPECT_EQ(s().summary().heading() + s().summary().headingGroups(), "第1组答题完成  (共2组)");
    EXPECT_EQ(s().summary().submitTitle(), "继续第2组练习 (共2组)");
    EXPECT_TRUE(lookups_->allCollectDic().contains("11"));

    s().pagedRoot(1);
    ASSERT_EQ(s().submit(), PracticeSession::GroupEnd::NextGroup);
    EXPECT_EQ(s().groupIndex(), 3u);
    EXPECT_FALSE(s().isOnSummary());
    EXPECT_EQ(s().counter().group + s().counter().item + s().counter().total, "第2组   1 / 3");
    EXPECT_TRUE(s().summary().isLastGroup());
    EXPECT_EQ(s().summary().submitTitle(), "查看练习报告");
    EXPECT_EQ(s().tapRow(0, 0, 1).move, Move::NextPage);
    EXPECT_EQ(s().tapRow(1, 0, 1).redraw.size(), 1u);
    EXPECT_EQ(s().bottomTitle(), "选择完成");
    EXPECT_EQ(s().groups().count(), 2u);
    EXPECT_TRUE(s().groups()[1].sameObject(groups[3]));
    EXPECT_EQ(s().submit(), PracticeSession::GroupEnd::HandIn);
    EXPECT_EQ(s().reportQuestionCount(), 9) << "the last question of the suite, past the empty group";
}

TEST_F(PracticeSessionTest, AResumedSuiteOpensWhereTheUserStoppedWithItsAnswersFinal) {
    Value data = suiteData();
    for (auto [no, answer] : {std::pair<long long, const char*>{1, "B"}, {3, "A,C"}, {4, "f"}, {7, "?"}, {8, "A,B"}})
        questionNo(data, no).set("answer", answer);
    data["suitdata"].set("last_group", 1);
    data["suitdata"].set("last_infos", 1);
    data["suitdata"].set("last_question", 1);
    const SuiteReply suite(data);
    std::optional<ResumeState> resume = PracticeResume::build(suite);
    ASSERT_TRUE(resume);
    open(data, resume);

    EXPECT_EQ(s().groupIndex(), 1u);
    EXPECT_EQ(s().page(), 1u);
    EXPECT_EQ(s().shownQuestion(), 2u);
    EXPECT_EQ(s().counter().group + s().counter().item + s().counter().total, "第2组   3 / 3");
    EXPECT_EQ(s().bottomTitle(), "查看解析");
    EXPECT_TRUE(lookups_->allCollectDic().contains("11")) << "lookups of the groups before";
    EXPECT_TRUE(lookups_->allCollectDic().contains("19"));
    EXPECT_TRUE(s().isAnswered(1));
    EXPECT_EQ(s().tapRow(1, 0, 3).redraw.size(), 0u) << "a resumed multiple choice is confirmed";
    EXPECT_EQ(s().tapRow(0, 0, 2).redraw.size(), 0u) << "a resumed answer is final";

    EXPECT_EQ(s().tapRow(2, 0, 2).move, Move::Summary);
    EXPECT_EQ(s().summary().rightText(), "2");
    EXPECT_EQ(s().wrongItems()[0]["questions"][0]["no"].intValue(), 7);
    EXPECT_EQ(s().allRightNos().toJson(), "[1,3,8,9]");
    EXPECT_EQ(s().suitAnswers(),
              R"([{"no":"1","answer":"B"},{"no":"3","answer":"A,C"},{"no":"4","answer":"f"},{"no":"7","answer":"?"},)"
              R"({"no":"8","answer":"A,B"},{"no":"9","answer":"f"}])");
}

}  // namespace
