/*
 * Keeps the open group's practice state for the screen. The constructor picks the groups that have
 * questions, applies any resume and fills the lookups. openGroup resets the per-group state. The
 * user actions (tapRow, bottomButton and the paged calls) change answers and the position, and
 * each returns a Step telling the screen what to move and redraw. answer() is the one place that
 * records an answer, marks it and reports it through on_answer. totalAnswers_ and allRightNos_
 * survive group changes, while the other answer state is reset for each group.
 */
#include "practice/PracticeSession.h"

#include <algorithm>

#include "practice/AnswerMarking.h"
#include "practice/AnswerModel.h"

namespace {

constexpr long long kNoAutoMove = 4;  // a true/false question that stays on its analysis when right

bool isMultipleChoice(const Value& question) { return question["type"].intValue() == AnswerMarking::kMultipleChoice; }

}  // namespace

PracticeSession::PracticeSession(SuiteReply suite, std::shared_ptr<QuestionLookups> lookups,
                                 std::optional<ResumeState> resume)
    : suite_(std::move(suite)), lookups_(lookups ? std::move(lookups) : QuestionLookups::create()) {
    // groups_ and shownGroups_ stay parallel: entry k of each is the k-th group that has
    // questions.
    for (std::size_t g = 0; g < suite_.groupCount(); ++g) {
        if (suite_.questionsOfGroup(g).count() == 0) continue;
        shownGroups_.push_back(g);
        groups_.append(suite_.group(g));
    }
    std::size_t start = 0;
    if (resume) {
        // A resume position always names a question, so its group is a shown one.
        const auto found = std::find(shownGroups_.begin(), shownGroups_.end(), resume->position.group);
        // start is the resumed group's place among the shown groups, not its suite index.
        start = static_cast<std::size_t>(found - shownGroups_.begin());
        totalAnswers_ = resume->totalAnswers;
        allRightNos_ = resume->allRight;
    }
    const std::size_t first = start < shownGroups_.size() ? shownGroups_[start] : 0;
    // The lookups of every earlier suite group are filled, including groups without questions.
    // openGroup fills the opened group itself.
    for (std::size_t g = 0; g < first; ++g) fillLookups(g);
    openGroup(start, resume);
}

void PracticeSession::openGroup(std::size_t position, const std::optional<ResumeState>& resume) {
    position_ = position;
    // Only an empty suite, which the openers refuse, has no shown group: it opens on an empty summary.
    group_ = position < shownGroups_.size() ? shownGroups_[position] : 0;
    pages_ = PracticePages(suite_.infos(group_));
    page_ = 0;
    pageQuestion_.clear();
    // Each page starts on its first question.
    for (std::size_t p = 0; p < pages_.count(); ++p) pageQuestion_.push_back(pages_.page(p).firstQuestion);
    answers_.clear();
    confirmed_.clear();
    rightNos_ = Value::array();
    currentAnswers_ = Value::array();
    fillLookups(group_);
    // Resume state replaces the fresh state only for the group opened by the constructor. submit
    // always opens the next group without it.
    if (resume) {
        answers_ = resume->answers;
        confirmed_ = resume->confirmed;
        rightNos_ = resume->currentRight;
        currentAnswers_ = resume->currentAnswers;
        if (const std::optional<std::size_t> p = pages_.pageOfQuestion(resume->question)) {
            page_ = *p;
            pageQuestion_[*p] = resume->question;
        }
    }
    // A group without questions opens directly on its summary.
    onSummary_ = questionCount() == 0;
}

void PracticeSession::fillLookups(std::size_t group) { lookups_->fillFromInfos(suite_.infos(group)); }

std::optional<std::size_t> PracticeSession::shownQuestion() const { return questionShownOn(page_); }

std::optional<std::size_t> PracticeSession::questionShownOn(std::size_t page) const {
    if (page >= pageQuestion_.size()) return std::nullopt;
    return pageQuestion_[page];
}

std::string PracticeSession::liveAnswer(std::size_t q) const {
    const auto found = answers_.find(q);
    return found == answers_.end() ? std::string() : found->second;
}

// Positions out of range and blank answers are unanswered. A multiple-choice question needs its
// confirmation as well.
bool PracticeSession::isAnswered(std::size_t q) const {
    if (q >= questionCount() || Value(liveAnswer(q)).isBlank()) return false;
    return !isMultipleChoice(question(q)) || isConfirmed(q);
}

bool PracticeSession::isRight(std::size_t q) const {
    return isAnswered(q) && AnswerMarking::isRight(question(q), Value(liveAnswer(q)));
}

bool PracticeSession::answer(std::size_t q, const std::string& live, Step& step) {
    const Value question = this->question(q);
    // The live answer is overwritten, but both record lists only ever append.
    answers_[q] = live;
    if (isMultipleChoice(question)) confirmed_.insert(q);
    const Value record = AnswerModel::record(question["no"], live);
    currentAnswers_.append(record);
    totalAnswers_.append(record);
    if (on_answer)
        on_answer(Value::dictionary(
            {{"suit_id", suite_.suitId()}, {"question_no", question["no"]}, {"answer", record["answer"]}}));
    // The mark uses the live text that was passed in, not the record's converted form.
    const bool right = AnswerMarking::isRight(question, Value(live));
    if (right) {
        rightNos_.append(question["no"]);
        allRightNos_.append(question["no"]);
        step.markedRight = true;
    }
    return right;
}

PracticeSession::Step PracticeSession::tapRow(std::size_t q, std::size_t section, std::size_t row) {
    Step step;
    if (section != 0 || q >= questionCount()) return step;
    const Value question = this->question(q);
    const Value options = question["opt"];
    const std::size_t n = options.count();
    // With 4 options, rows 1 to 4 pick keys and row 5 means "don't know". Row 0 and every other
    // row are ignored.
    if (row < 1 || row > n + 1) return step;
    const std::string key = row == n + 1 ? std::string(AnswerModel::kDontKnow) : options[row - 1]["k"].serverText();
    if (key.empty()) return step;

    if (isMultipleChoice(question)) {
        if (isConfirmed(q)) return step;
        // "Don't know" records the answer at once. Any other key only toggles in the live answer,
        // and nothing is recorded until the selection is confirmed.
        if (key == AnswerModel::kDontKnow) answer(q, key, step);
        else answers_[q] = AnswerModel::toggleKey(liveAnswer(q), key, AnswerModel::kLiveSeparator);
        step.redraw.push_back(q);
        return step;
    }
    // A single choice or true/false answer is final.
    if (!Value(liveAnswer(q)).isBlank()) return step;
    // A wrong answer, or a right answer to a type-4 question, stays on the question and redraws
    // it. A right answer moves on and redraws later.
    if (answer(q, key, step) && question["type"].intValue() != kNoAutoMove) {
        step.move = isLastQuestion(q) ? showSummary() : moveOn();
        step.redrawLater = q;
        return step;
    }
    step.redraw.push_back(q);
    return step;
}

PracticeSession::Step PracticeSession::bottomButton() {
    Step step;
    const std::optional<std::size_t> shown = shownQuestion();
    if (!shown || onSummary_) return step;
    const std::size_t q = *shown;
    const std::string live = liveAnswer(q);
    // Pressing with nothing selected records "don't know" and stays on the question.
    if (Value(live).isBlank()) {
        answer(q, std::string(AnswerModel::kDontKnow), step);
        step.redraw.push_back(q);
        return step;
    }
    if (isMultipleChoice(question(q)) && !isConfirmed(q)) {
        // Confirming a wrong multiple-choice answer stays on the question. A right one moves on.
        if (!answer(q, live, step)) {
            step.redraw.push_back(q);
            return step;
        }
        step.redrawLater = q;
    }
    // An already answered question just moves on.
    step.move = isLastQuestion(q) ? showSummary() : moveOn();
    return step;
}

void PracticeSession::confirmPending(Step& step) {
    const std::optional<std::size_t> shown = shownQuestion();
    if (!shown) return;
    const std::size_t q = *shown;
    // Only an unconfirmed multiple-choice question with a selection is recorded, so a selection is
    // never lost when the user pages away from it.
    if (!isMultipleChoice(question(q)) || isConfirmed(q) || Value(liveAnswer(q)).isBlank()) return;
    answer(q, liveAnswer(q), step);
    step.redraw.push_back(q);
}

PracticeSession::Step PracticeSession::pagedToPage(std::size_t page) {
    Step step;
    confirmPending(step);
    // A material page goes on showing the question its pager was left on.
    if (page < pages_.count()) page_ = page;
    return step;
}

PracticeSession::Step PracticeSession::pagedToQuestion(std::size_t page, std::size_t indexInPage) {
    Step step;
    confirmPending(step);
    // page() returns a default Page when out of range. The range check on the next line keeps
    // pageQuestion_ in bounds.
    const PracticePages::Page target = pages_.page(page);
    if (page < pages_.count() && indexInPage < target.questionCount) {
        page_ = page;
        pageQuestion_[page] = target.firstQuestion + indexInPage;
    }
    return step;
}

PracticeSession::Step PracticeSession::pagedRoot(std::size_t rootPage) {
    Step step;
    confirmPending(step);
    // Root page 0 leaves the summary, and any page from 1 on counts as the summary.
    onSummary_ = rootPage >= 1;
    return step;
}

PracticeSession::Move PracticeSession::moveOn() {
    if (page_ >= pages_.count()) return showSummary();
    const PracticePages::Page current = pages_.page(page_);
    const std::size_t shown = pageQuestion_[page_];
    // For a material with firstQuestion 1 and 3 questions, showing 2 moves to 3. Showing 3 leaves
    // the material for the next page.
    if (current.material && shown + 1 < current.firstQuestion + current.questionCount) {
        pageQuestion_[page_] = shown + 1;
        return Move::NextInMaterial;
    }
    if (page_ + 1 >= pages_.count()) return showSummary();
    ++page_;
    // The next page opens on its first question, a material too, whatever question its pager was left on:
    // the pager is set back with it, so the counter and the answers address the question shown.
    pageQuestion_[page_] = pages_.page(page_).firstQuestion;
    return Move::NextPage;
}

PracticeSession::Move PracticeSession::showSummary() {
    onSummary_ = true;
    return Move::Summary;
}

PracticeSession::GroupEnd PracticeSession::submit() {
    // This only lasts on hand-in, because openGroup recomputes onSummary_ and clears it for a
    // group with questions.
    onSummary_ = true;
    if (position_ + 1 >= groupCount()) return GroupEnd::HandIn;
    openGroup(position_ + 1, std::nullopt);
    return GroupEnd::NextGroup;
}

PracticeSession::SummaryAction PracticeSession::summaryRowTapped(std::size_t row) const {
    // Row 1 does nothing once every question is right, since there is nothing wrong to analyse.
    if (row == 1) return summary().allRight() ? SummaryAction::None : SummaryAction::WrongAnalysis;
    if (row == 2) return SummaryAction::WholeAnalysis;
    return SummaryAction::None;
}

PracticeSession::Counter PracticeSession::counter() const {
    const std::optional<std::size_t> shown = shownQuestion();
    // At position 0, showing question 4 of 10, the parts read "第1组   ", "5" and " / 10".
    return {"第" + std::to_string(position_ + 1) + "组   ", std::to_string(shown ? *shown + 1 : 0),
            " / " + std::to_string(questionCount())};
}

std::string PracticeSession::bottomTitle() const {
    const std::optional<std::size_t> shown = shownQuestion();
    if (!shown) return std::string();
    if (isAnswered(*shown))
        return isLastQuestion(*shown) ? "查看第" + std::to_string(position_ + 1) + "组小结" : "下一题";
    return isMultipleChoice(question(*shown)) ? "选择完成" : "查看解析";
}

PracticeSummary PracticeSession::summary() const {
    std::size_t right = 0;
    // Only a question with a live answer can be right: the count follows the answers, not the group.
    for (const auto& entry : answers_) right += isRight(entry.first) ? 1 : 0;
    return PracticeSummary(position_, groupCount(), right, questionCount());
}

// position counts the questions in the same info order PracticePages uses, so it matches the
// session's question positions. number runs 1, 2, 3 over the whole wrong list, not per info.
Value PracticeSession::wrongItems() const {
    Value wrong = Value::array();
    std::size_t position = 0;
    long long number = 1;
    const Value infos = groupInfos();
    for (const Value& info : infos.items()) {
        const Value shown = SuiteReply::questionsOfInfo(info);
        Value kept = Value::array();
        for (const Value& question : shown.items()) {
            // The wrong list changes `no_g` and `questions` on copies only.
            if (!isRight(position++)) {
                Value copy = SuiteReply::copyOf(question);
                copy.set("no_g", number++);
                kept.append(copy);
            }
        }
        if (kept.count() == 0) continue;
        Value copy = SuiteReply::copyOf(info);
        copy.set("questions", kept);
        wrong.append(copy);
    }
    return wrong;
}

std::string PracticeSession::suitAnswers() const { return AnswerModel::suitAnswers(totalAnswers_); }

Value PracticeSession::handInParams() const {
    return Value::dictionary({{"suit_id", suite_.suitId()}, {"suit_answers", suitAnswers()}});
}

// Only shown groups are kept, so the last one has at least one question to index.
long long PracticeSession::reportQuestionCount() const {
    if (shownGroups_.empty()) return 0;
    const Value questions = suite_.questionsOfGroup(shownGroups_.back());
    return questions[questions.count() - 1]["no"].intValue();
}
