#pragma once
// What a report shows of a handed-in suite and what its taps open, without views: the groups with their
// titles, questions and marks, the analysis list of the whole suite and of one group's wrong questions,
// and where the pager opens for a question of the grid.
//
// A question's answer record is found by the text of its `no` (a later record for the same number
// replaces an earlier one); no record: not answered. Right and wrong are AnswerMarking::isRight, so the
// grid, the wrong lists and the pager's marks agree. The analysis lists are copies: the suite is never
// changed, and their questions carry `no_g` 1, 2, 3 … in list order.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "review/AnalysisStart.h"
#include "platform/UsingPlatform.h"

struct PracticeHandIn;
struct TestHandIn;

class ReportSheet {
public:
    enum class Mark { Right, Wrong, Unanswered };
    struct Group {
        std::string title;
        Value questions;  // in grid order
    };

    // `groups`: the suite's groups the report lists (each with its `infos`); `shown`: one entry per group
    // in the same order; `answers`: the answer records {no, answer}.
    ReportSheet(Value groups, std::vector<Group> shown, const Value& answers);
    // The practice report: groups "第%zd组" with the questions their infos show.
    static ReportSheet forPractice(const PracticeHandIn& handIn);
    // The test report: the groups' titles and question lists as the timed test laid them out.
    static ReportSheet forTest(const TestHandIn& handIn);

    std::size_t groupCount() const { return shown_.size(); }
    // Checked: an empty group outside the list.
    const Group& group(std::size_t index) const;
    Mark mark(const Value& question) const;

    // Every info of the suite that shows a question, one page each: a shared material with all of its
    // questions, any other info with its first. Built on first use, then kept.
    const Value& allQuestionItems();
    // The infos of group `index` holding only its questions that are not right (unanswered ones
    // included); infos left without questions are dropped. Built afresh on every call.
    Value wrongQuestionItems(std::size_t index) const;
    // Where the pager opens on the whole suite for the question numbered `no` (found by its text); the
    // first page when no question has that number.
    AnalysisStart startFor(const Value& no);

    const Value& answers() const { return answers_; }

private:
    Value groups_;
    std::vector<Group> shown_;
    Value answers_;
    Value answerByNo_ = Value::dictionary();
    Value allQuestionItems_;
};
