#pragma once
// The practice of one suite, group by group, as the practice screen drives it: which page and question are
// shown, the live answer of each question of the group, marking, moving on, the group summary, the step to
// the next group and the hand-in. The screen tells the session what the user did and draws what it reads
// back; each action returns what the screen has to move or redraw.
//
// A question of the group is addressed by its position in the group (`no_g` − 1, its table's tag). It goes
// unanswered → (multiple choice only) selecting → answered; only the step into answered records an answer
// and sends it through on_answer, and there is no way back. Every mark is AnswerMarking::isRight.
//
// A group that shows no question (no `infos`, an empty list, materials without questions) is passed over:
// the practice opens on the first group with questions, and groups are counted and numbered among those
// shown (the counter, the summary, the report's groups).
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "practice/PracticePages.h"
#include "practice/PracticeSummary.h"
#include "practice/QuestionLookups.h"
#include "practice/ResumeState.h"
#include "practice/SuiteReply.h"
#include "platform/UsingPlatform.h"

class PracticeSession {
public:
    // A right answer that moved the screen on redraws its table this much later.
    static constexpr double kRedrawDelay = 0.34;

    enum class Move {
        None,
        NextInMaterial,  // the material page's question pager moves one question on
        NextPage,        // the info pager moves to page(); a material page's pager first goes back to its first
                         // question, without animation
        Summary,         // the root scroll moves to the group summary
    };
    struct Step {
        Move move = Move::None;
        std::vector<std::size_t> redraw;         // question tables to redraw at once
        std::optional<std::size_t> redrawLater;  // redrawn after kRedrawDelay
        bool markedRight = false;                // a right answer was recorded: the summary's figures changed
    };
    enum class GroupEnd { NextGroup, HandIn };
    enum class SummaryAction { None, WrongAnalysis, WholeAnalysis };
    // The question counter in its three styled parts: "第%zd组   ", the shown question's number, " / %zd".
    struct Counter {
        std::string group;
        std::string item;
        std::string total;
    };

    // `suite` must not be empty (the openers refuse an empty one). `resume`: the state PracticeResume rebuilt
    // from this suite; the lookups are filled for every group up to the resumed one.
    PracticeSession(SuiteReply suite, std::shared_ptr<QuestionLookups> lookups,
                    std::optional<ResumeState> resume = std::nullopt);

    // An answer leaves: the parameters of `submit_exercise_answer` {suit_id, question_no, answer}.
    std::function<void(const Value& params)> on_answer;

    const SuiteReply& suite() const { return suite_; }
    const std::shared_ptr<QuestionLookups>& lookups() const { return lookups_; }

    // The group: its index in the suite, and how many groups are shown.
    std::size_t groupIndex() const { return group_; }
    std::size_t groupCount() const { return shownGroups_.size(); }
    // The suite's groups that are shown, in order (the report's `exeArray`).
    const Value& groups() const { return groups_; }
    // Its infos as the service sent them (the whole-group analysis).
    Value groupInfos() const { return suite_.infos(group_); }
    const PracticePages& pages() const { return pages_; }
    std::size_t questionCount() const { return pages_.questionCount(); }
    // Missing out of range.
    Value question(std::size_t q) const { return pages_.questions()[q]; }

    // Where the user is: the info page, the question it shows (nothing only in an empty suite) and whether
    // the summary is in view.
    std::size_t page() const { return page_; }
    std::optional<std::size_t> shownQuestion() const;
    // The question a page shows (its first until the user or the session moved its pager).
    std::optional<std::size_t> questionShownOn(std::size_t page) const;
    bool isOnSummary() const { return onSummary_; }

    // Answer state of a question of the group.
    std::string liveAnswer(std::size_t q) const;
    bool isConfirmed(std::size_t q) const { return confirmed_.contains(q); }
    // A live answer, confirmed for multiple choice.
    bool isAnswered(std::size_t q) const;
    bool isRight(std::size_t q) const;

    // A tap on row `row` of section `section` of question q's table: rows 1 to n are its options, row n + 1
    // don't know ("不会"); anything else changes nothing.
    Step tapRow(std::size_t q, std::size_t section, std::size_t row);
    // The bottom button of the question pages.
    Step bottomButton();
    // The user's paging came to rest: on an info page, or on question `indexInPage` of a material page's
    // pager. A pending multiple-choice selection of the question shown before is confirmed first.
    Step pagedToPage(std::size_t page);
    Step pagedToQuestion(std::size_t page, std::size_t indexInPage);
    // The root scroll came to rest on its page `rootPage` (0 questions, 1 and on summary).
    Step pagedRoot(std::size_t rootPage);
    // The summary's bottom button or the side page's first button: the next group with questions opens on
    // its first page, or the suite is to be handed in.
    GroupEnd submit();
    // A tap on a row of the summary table.
    SummaryAction summaryRowTapped(std::size_t row) const;

    Counter counter() const;
    // The bottom button's title for the shown question: "下一题", "查看第%zd组小结" on the group's last
    // question, else "选择完成" (multiple choice) or "查看解析" while it is not answered.
    std::string bottomTitle() const;
    PracticeSummary summary() const;

    // The group's infos with only the questions not answered right (unanswered ones stay), on copies whose
    // `no_g` runs 1, 2, 3 … over the list; infos left without questions are dropped.
    Value wrongItems() const;
    // `no` of the questions answered right, of the group and of the suite, in the order they were marked.
    const Value& rightNos() const { return rightNos_; }
    const Value& allRightNos() const { return allRightNos_; }
    // Answer records of the group and of the suite, in the order the answers were given.
    const Value& currentAnswers() const { return currentAnswers_; }
    const Value& totalAnswers() const { return totalAnswers_; }
    // `suit_answers`: the suite's records as compact JSON.
    std::string suitAnswers() const;
    // The parameters of `submit_exercise_suit` {suit_id, suit_answers}.
    Value handInParams() const;
    // The practice report's question count: the `no` of the suite's last question.
    long long reportQuestionCount() const;

private:
    // Opens shown group `position` (its place among the shown groups).
    void openGroup(std::size_t position, const std::optional<ResumeState>& resume);
    void fillLookups(std::size_t group);
    // The step into answered: the record, the answer sent, the mark. Returns whether it is right.
    bool answer(std::size_t q, const std::string& live, Step& step);
    void confirmPending(Step& step);
    // nextExeTest: the next question of the material, the next page, or the summary.
    Move moveOn();
    Move showSummary();
    bool isLastQuestion(std::size_t q) const { return q + 1 >= questionCount(); }

    SuiteReply suite_;
    std::shared_ptr<QuestionLookups> lookups_;
    std::vector<std::size_t> shownGroups_;  // suite indexes of the groups with questions
    Value groups_ = Value::array();
    std::size_t position_ = 0;  // place of the open group among shownGroups_
    std::size_t group_ = 0;
    PracticePages pages_;
    std::size_t page_ = 0;
    std::vector<std::size_t> pageQuestion_;  // the question each page shows
    bool onSummary_ = false;
    std::map<std::size_t, std::string> answers_;
    std::set<std::size_t> confirmed_;
    Value rightNos_ = Value::array();
    Value allRightNos_ = Value::array();
    Value currentAnswers_ = Value::array();
    Value totalAnswers_ = Value::array();
};
