/*
 * Turns a handed-in suite into what a report shows: per-group titles and question lists, and
 * right, wrong or unanswered marks from the answer records. It also builds renumbered copies of
 * the suite's infos for the analysis pager. The constructor indexes the answers by the text of
 * `no` once, and every mark lookup goes through that index. The whole-suite list is cached on
 * first use, and startFor reads its positions. The wrong-question list is rebuilt on every call.
 */
#include "review/ReportSheet.h"

#include "practice/AnswerMarking.h"
#include "practice/PracticeHandIn.h"
#include "practice/SuiteReply.h"
#include "practice/TestHandIn.h"

namespace {

// A copy of `info` holding copies of `questions`, numbered on from `number`.
Value numberedInfo(const Value& info, const std::vector<Value>& questions, long long& number) {
    // `number` is taken by reference, so numbering carries on across several infos; afterwards the
    // caller's counter is one past the last number given.
    Value kept = Value::array();
    for (const Value& question : questions) {
        Value copy = SuiteReply::copyOf(question);
        copy.set("no_g", number++);
        kept.append(copy);
    }
    Value copy = SuiteReply::copyOf(info);
    copy.set("questions", kept);
    return copy;
}

}  // namespace

ReportSheet::ReportSheet(Value groups, std::vector<Group> shown, const Value& answers)
    : groups_(std::move(groups)), shown_(std::move(shown)), answers_(answers) {
    // Records with no `no` text are left out of the index; a later record with the same number
    // overwrites an earlier one through set.
    for (const Value& record : answers.items()) {
        const std::string no = record["no"].serverText();
        if (!no.empty()) answerByNo_.set(no, record);
    }
}

ReportSheet ReportSheet::forPractice(const PracticeHandIn& handIn) {
    std::vector<Group> shown;
    for (std::size_t g = 0; g < handIn.groups.count(); ++g) {
        Value questions = Value::array();
        const Value infos = handIn.groups[g]["infos"];
        for (const Value& info : infos.items()) {
            const Value shownQuestions = SuiteReply::questionsOfInfo(info);
            for (const Value& question : shownQuestions.items()) questions.append(question);
        }
        // Practice groups have no title of their own, so they are numbered from 1 in suite order.
        shown.push_back({"第" + std::to_string(g + 1) + "组", questions});
    }
    return ReportSheet(handIn.groups, std::move(shown), handIn.answers);
}

ReportSheet ReportSheet::forTest(const TestHandIn& handIn) {
    std::vector<Group> shown;
    for (std::size_t g = 0; g < handIn.groups.count(); ++g) {
        const std::string key = std::to_string(g);
        const Value title = handIn.groupIntros[key]["title"];
        const Value questions = handIn.groupQuestions[key];
        // A group missing from groupQuestions, or one whose entry is not an array, gets an empty
        // grid.
        shown.push_back({title.serverText(), questions.isArray() ? questions : Value::array()});
    }
    return ReportSheet(handIn.groups, std::move(shown), handIn.answers);
}

const ReportSheet::Group& ReportSheet::group(std::size_t index) const {
    // A static empty group is returned by reference for an index out of range, so callers can
    // still read `.questions.count()` and get 0.
    static const Group kNone{std::string(), Value::array()};
    return index < shown_.size() ? shown_[index] : kNone;
}

ReportSheet::Mark ReportSheet::mark(const Value& question) const {
    const std::string no = question["no"].serverText();
    // A question with no `no` text can match no record, so it counts as unanswered.
    const Value record = no.empty() ? Value() : answerByNo_[no];
    if (!record.isDictionary()) return Mark::Unanswered;
    return AnswerMarking::isRight(question, record["answer"]) ? Mark::Right : Mark::Wrong;
}

const Value& ReportSheet::allQuestionItems() {
    // A missing value means the list has not been built; once built, even an empty array counts as
    // built and is not rebuilt.
    if (!allQuestionItems_.isMissing()) return allQuestionItems_;
    allQuestionItems_ = Value::array();
    long long number = 1;
    for (const Value& group : groups_.items()) {
        const Value infos = group["infos"];
        for (const Value& info : infos.items()) {
            const Value shown = SuiteReply::questionsOfInfo(info);
            // Infos that show no question get no page and use up no number.
            if (shown.count() == 0) continue;
            allQuestionItems_.append(numberedInfo(info, shown.items(), number));
        }
    }
    return allQuestionItems_;
}

Value ReportSheet::wrongQuestionItems(std::size_t index) const {
    Value wrong = Value::array();
    // Numbering restarts at 1 on each call, so the wrong list's `no_g` runs 1, 2, 3 … over only
    // the kept questions.
    long long number = 1;
    const Value infos = groups_[index]["infos"];
    for (const Value& info : infos.items()) {
        std::vector<Value> kept;
        const Value shown = SuiteReply::questionsOfInfo(info);
        for (const Value& question : shown.items())
            if (mark(question) != Mark::Right) kept.push_back(question);
        if (!kept.empty()) wrong.append(numberedInfo(info, kept, number));
    }
    return wrong;
}

AnalysisStart ReportSheet::startFor(const Value& no) {
    // A question's number as the answer records write it: 3 and "3" meet.
    const std::string wanted = no.serverText();
    // The list is built before the empty check, so even a lookup with no number fills the cache.
    const Value& infos = allQuestionItems();
    if (wanted.empty()) return {};
    for (std::size_t i = 0; i < infos.count(); ++i) {
        const Value questions = infos[i]["questions"];
        for (std::size_t q = 0; q < questions.count(); ++q)
            if (questions[q]["no"].serverText() == wanted) return {i, q};
    }
    // The default start, the first page, is used when no question carries the wanted number.
    return {};
}
