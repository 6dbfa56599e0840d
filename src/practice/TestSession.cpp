/*
 * Implements the test's position rules over TestPageList. itemNumDic_ overrides the question a
 * page shows, and everything that needs the shown question (subPage, the titles, the button's
 * moves) reads it through itemNum. The bottom button, the pagers and the sheet jumps each change
 * currenIndex_, itemNumDic_ and endPageShown_, and the caller redraws from what they return.
 * Answers go through TestAnswers only for numbers the page list knows, and the sheet and the
 * hand-in message read those records back.
 */
#include "practice/TestSession.h"

#include "practice/AnswerMarking.h"
#include "practice/AnswerModel.h"
#include "practice/QuestionLookups.h"
#include "practice/SuiteReply.h"

namespace {

// Lets callers pass null and still get a lookups object that the constructor can fill.
std::shared_ptr<QuestionLookups> orNew(std::shared_ptr<QuestionLookups> lookups) {
    return lookups ? std::move(lookups) : QuestionLookups::create();
}

// Reads an index field such as info_no or question_no as a size by casting the value's integer
// form.
std::size_t sizeOf(const Value& value) { return static_cast<std::size_t>(value.intValue()); }

}  // namespace

// The initialisers run in member order, and pageCache_ is built from pages_, so pages_ must be
// declared before it.
TestSession::TestSession(const SuiteReply& suite, std::shared_ptr<QuestionLookups> lookups)
    : lookups_(orNew(std::move(lookups))), pages_(suite), pageCache_(pages_), suitId_(suite.suitId()),
      testTimeLimit_(suite.testTimeLimit()) {
    // The filler captures the groups by value instead of this session, and hands each group's
    // infos to the lookups when they are first used.
    lookups_->fillOnFirstUse([groups = pages_.groups()](QuestionLookups& filled) {
        for (const Value& group : groups.items()) filled.fillFromInfos(group["infos"]);
    });
}

std::string TestSession::itemNum(std::size_t page) const {
    // A recorded number wins, so a material page keeps the question it was paged or jumped to.
    if (const auto moved = itemNumDic_.find(page); moved != itemNumDic_.end()) return moved->second;
    // A page shows its first question until its material pager moves on.
    const auto first = pages_.firstNumberedQuestionOf(page);
    return first ? pages_.noAt(*first) : std::string();
}

std::size_t TestSession::subPage() const { return sizeOf(pages_.question(shownNo())["question_no"]); }

bool TestSession::isQuestionShown() const { return !endPageShown_ && !shownNo().empty(); }

std::string TestSession::centerTitle() const { return endPageShown_ ? kHandInTitle : centerTitle(currenIndex_); }

// Example with 5 pages: page 0 gives 开始; pages 1 to 3 give 继续 on an intro page and 下一题 otherwise;
// page 4 gives 完成 only when it shows the test's last number.
std::string TestSession::centerTitle(std::size_t page) const {
    if (page == 0) return kStartTitle;
    if (page + 1 < pages_.pageCount()) return pages_.isIntroPage(page) ? kContinueTitle : kNextTitle;
    const std::string last = pages_.lastNo();
    return !last.empty() && itemNum(page) == last ? kFinishTitle : kNextTitle;
}

TestSession::Move TestSession::centerBtnAction() {
    if (endPageShown_) return {Move::Kind::HandIn, currenIndex_, subPage()};
    // Reached only when the index is past the pages, as with a test of no pages; sub-page 0 is
    // reported because there is no question to read one from.
    if (currenIndex_ >= pages_.pageCount()) {
        showEndPage();
        return {Move::Kind::EndPage, currenIndex_, 0};
    }
    if (pages_.isMaterialPage(currenIndex_)) {
        // The material's next question, while there is one, before the next page.
        const Value next = pages_.questionAfter(shownNo());
        if (next["info_no"].exists() && sizeOf(next["info_no"]) == currenIndex_) {
            itemNumDic_[currenIndex_] = TestPageList::noText(next);
            return {Move::Kind::SubPage, currenIndex_, sizeOf(next["question_no"])};
        }
    }
    return advance();
}

TestSession::Move TestSession::advance() {
    // On the last page the index stays put and the end page is shown instead, so the button never
    // moves currenIndex_ to pageCount.
    if (currenIndex_ + 1 < pages_.pageCount()) {
        ++currenIndex_;
        return {Move::Kind::Page, currenIndex_, subPage()};
    }
    showEndPage();
    return {Move::Kind::EndPage, currenIndex_, subPage()};
}

bool TestSession::pagedTo(std::size_t page) {
    // False lets the caller skip work when the pager settles where it already was.
    if (page >= pages_.pageCount() || page == currenIndex_) return false;
    currenIndex_ = page;
    return true;
}

std::optional<std::string> TestSession::subPagedTo(std::size_t subPage) {
    if (!pages_.isMaterialPage(currenIndex_)) return std::nullopt;
    // subPage indexes the page's own questions from 0; an index past them reads as missing.
    const Value question = pages_.questionsOfPage(currenIndex_)[subPage];
    if (question.isMissing()) return std::nullopt;
    itemNumDic_[currenIndex_] = TestPageList::noText(question);
    return itemNumDic_[currenIndex_];
}

void TestSession::showEndPage() {
    endPageShown_ = true;
    // allowBool_ is never cleared here, so the pause screen keeps its hand-in once the end page
    // has been reached.
    allowBool_ = true;
}

void TestSession::leaveEndPage() { endPageShown_ = false; }

std::optional<TestSession::JumpTarget> TestSession::jumpTarget(std::string_view no) const {
    const Value question = pages_.question(no);
    if (question.isMissing()) return std::nullopt;
    // The page is the question's info_no and the sub-page its question_no, both read from the
    // question itself.
    return JumpTarget{sizeOf(question["info_no"]), sizeOf(question["question_no"]), std::string(no)};
}

std::optional<TestSession::JumpTarget> TestSession::jumpTo(std::string_view no) {
    auto target = jumpTarget(no);
    if (!target) return std::nullopt;
    currenIndex_ = target->page;
    // The number is recorded even for a plain page, so itemNum reports it without falling back to
    // the page's first question.
    itemNumDic_[target->page] = target->no;
    endPageShown_ = false;
    return target;
}

std::optional<TestSession::OptionTap> TestSession::chooseOption(std::string_view no, std::string_view key) {
    const Value question = pages_.question(no);
    if (question.isMissing()) return std::nullopt;
    const long long type = question["type"].intValue();
    // Every type except multiple choice moves on after one tap; multiple choice stays so that more
    // options can be tapped.
    return OptionTap{answers_.choose(no, type, key), type != AnswerMarking::kMultipleChoice};
}

bool TestSession::addAnswer(std::string_view answer, std::string_view no) {
    if (pages_.question(no).isMissing()) return false;
    answers_.addAnswer(answer, no);
    return true;
}

// Example: 20 questions with 17 records leave 3.
std::size_t TestSession::unanswered() const {
    // Records exist only for the test's own questions, at most one each.
    return pages_.questionCount() - answers_.recordCount();
}

std::string TestSession::handInMessage() const {
    const std::size_t left = unanswered();
    // With nothing left, the message drops the count entirely.
    if (left == 0) return "是否确定交卷";
    return "你还有" + std::to_string(left) + "道题没有做答是否确定交卷";
}

std::vector<TestSession::SheetGroup> TestSession::answerSheet() const {
    std::vector<SheetGroup> sheet;
    // Builds the full sheet from the same sections a lazy sheet reads, with one sheetItem per
    // running index.
    for (const SheetSection& section : sheetSections()) {
        SheetGroup group{section.title, {}};
        for (std::size_t q = section.first; q < section.first + section.count; ++q) group.items.push_back(sheetItem(q));
        sheet.push_back(std::move(group));
    }
    return sheet;
}

std::vector<TestSession::SheetSection> TestSession::sheetSections() const {
    std::vector<SheetSection> sections;
    for (std::size_t g = 0; g < pages_.groupCount(); ++g) {
        const auto [first, count] = pages_.questionsOfGroup(g);
        // The title is looked up in groupIntroDic under the group's index as text, "0" for the
        // first group.
        sections.push_back({pages_.groupIntroDic()[std::to_string(g)]["title"].serverText(), first, count});
    }
    return sections;
}

TestSession::SheetItem TestSession::sheetItem(std::size_t q) const {
    std::string no = pages_.noAt(q);
    const bool answered = answers_.isAnswered(no);
    return {std::move(no), answered};
}

std::string TestSession::suitAnswers() const { return AnswerModel::suitAnswers(answers_.totalAnswerarray()); }

std::string TestSession::timeLabel(std::string_view usedMinutes) const {
    // Example: usedMinutes "12" and a limit whose text is "30" give 用时：12 分钟 / 30 分钟.
    return "用时：" + std::string(usedMinutes) + " 分钟 / " + testTimeLimit_.text() + " 分钟";
}
