#pragma once
// One run of a timed test, without views: the pages and annotated questions, the position (current page,
// the question each page shows, whether the end page is shown), the answers and their records, and what
// the bottom button, the swipes and the answer sheet do. The test screen draws what it reports; recorded
// answers leave through setOnAnswer's callback.
//
// A page shows a question when it is not an intro page and holds one: then the counter is shown and the
// clock counts. The end page, once reached, stays allowed (allowBool) for the pause screen's hand-in.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "practice/TestAnswers.h"
#include "practice/TestPageCache.h"
#include "practice/TestPageList.h"
#include "platform/UsingPlatform.h"

class QuestionLookups;
class SuiteReply;

class TestSession {
public:
    static constexpr const char* kStartTitle = "开始";
    static constexpr const char* kContinueTitle = "继续";
    static constexpr const char* kNextTitle = "下一题";
    static constexpr const char* kFinishTitle = "完成";
    static constexpr const char* kHandInTitle = "交卷";

    // What the bottom button did.
    struct Move {
        enum class Kind {
            Page,     // on to page `page`
            SubPage,  // the shared material of the current page on to its sub-page `subPage`
            EndPage,  // the end page is shown
            HandIn,   // on the end page: ask for the hand-in
        };
        Kind kind = Kind::Page;
        std::size_t page = 0;
        std::size_t subPage = 0;
        bool operator==(const Move&) const = default;
    };

    // Where a question is shown: its page, the sub-page within a shared material (0 on a plain page).
    struct JumpTarget {
        std::size_t page = 0;
        std::size_t subPage = 0;
        std::string no;
        bool operator==(const JumpTarget&) const = default;
    };

    // An option tap: the question's new answer ("" when withdrawn) and whether the test moves on to the
    // next question, as every type but multiple choice does.
    struct OptionTap {
        std::string answer;
        bool moveOn = false;
    };

    // The answer sheet of the end page and the pause screen: groups in order, with their question numbers.
    struct SheetItem {
        std::string no;
        bool answered = false;
        bool operator==(const SheetItem&) const = default;
    };
    struct SheetGroup {
        std::string title;
        std::vector<SheetItem> items;
    };
    // A group of the sheet by the running indexes of its questions, for a sheet that reads only the items
    // it shows (sheetItem).
    struct SheetSection {
        std::string title;
        std::size_t first = 0;
        std::size_t count = 0;
    };

    // Keeps what it needs of `suite`; `lookups` (a new one when null) are filled with the shown questions
    // when they are first used (the test itself reads none of them).
    TestSession(const SuiteReply& suite, std::shared_ptr<QuestionLookups> lookups);
    TestSession(const TestSession&) = delete;
    TestSession& operator=(const TestSession&) = delete;

    const TestPageList& pages() const { return pages_; }
    TestPageCache& pageCache() { return pageCache_; }
    const TestAnswers& answers() const { return answers_; }
    // Where recorded answers leave: the question's `no` and the answer in record form.
    void setOnAnswer(std::function<void(const std::string& no, const std::string& answer)> sent) {
        answers_.on_answer = std::move(sent);
    }
    const std::shared_ptr<QuestionLookups>& lookups() const { return lookups_; }
    const Value& suitId() const { return suitId_; }
    const Value& testTimeLimit() const { return testTimeLimit_; }
    // The suite's groups that have pages, as the report takes them (`exeArray`).
    const Value& groups() const { return pages_.groups(); }

    // Position.
    std::size_t currenIndex() const { return currenIndex_; }
    // The `no` a page shows now (`itemNumDic`); "" for an intro page, a material without questions and out
    // of range.
    std::string itemNum(std::size_t page) const;
    // The `no` of the current page's question.
    std::string shownNo() const { return itemNum(currenIndex_); }
    // The sub-page of the current page's shared material that shows shownNo() (0 on a plain page).
    std::size_t subPage() const;
    bool isEndPageShown() const { return endPageShown_; }
    // The end page was reached at least once.
    bool allowBool() const { return allowBool_; }
    // A question page is current and the end page is not shown: counter shown, clock counting.
    bool isQuestionShown() const;

    // The bottom button's title now, and the one a page gives it.
    std::string centerTitle() const;
    std::string centerTitle(std::size_t page) const;

    // The bottom button: hand-in on the end page; otherwise the next sub-page of a shared material, the
    // next page, or the end page after the last.
    Move centerBtnAction();
    // The question pager came to rest on `page`; false when it is out of range or current already.
    bool pagedTo(std::size_t page);
    // The current material's pager came to rest on `subPage`; the `no` it shows, or nothing when the
    // current page has no such question.
    std::optional<std::string> subPagedTo(std::size_t subPage);
    // The end page is shown (reached by the button, a swipe, or the pause screen's hand-in).
    void showEndPage();
    // Swiped back from the end page to the current question page.
    void leaveEndPage();

    // Where the answer-sheet button of `no` leads; nothing for a number the test does not have.
    std::optional<JumpTarget> jumpTarget(std::string_view no) const;
    // Goes there (leaving the end page); an unknown number changes nothing.
    std::optional<JumpTarget> jumpTo(std::string_view no);

    // A tap on option `key` of question `no`; nothing for an unknown number.
    std::optional<OptionTap> chooseOption(std::string_view no, std::string_view key);
    // Records an answer as the option taps leave it; false (nothing done) for an unknown number.
    bool addAnswer(std::string_view answer, std::string_view no);
    // Questions without an answer record.
    std::size_t unanswered() const;
    // The hand-in confirmation: the count of unanswered questions, or the plain question when none is left.
    std::string handInMessage() const;
    std::vector<SheetGroup> answerSheet() const;
    std::vector<SheetSection> sheetSections() const;
    // Question `q` (running index) as the sheet shows it.
    SheetItem sheetItem(std::size_t q) const;
    // `suit_answers`: the records as compact JSON, in order of last change.
    std::string suitAnswers() const;
    // "用时：%zd 分钟 / %@ 分钟" with the used minutes and the time limit.
    std::string timeLabel(std::string_view usedMinutes) const;

private:
    Move advance();

    std::shared_ptr<QuestionLookups> lookups_;
    TestPageList pages_;
    TestPageCache pageCache_;
    TestAnswers answers_;
    Value suitId_;
    Value testTimeLimit_;
    // The `no` a page shows where it is not the page's first (`itemNumDic`).
    std::map<std::size_t, std::string> itemNumDic_;
    std::size_t currenIndex_ = 0;
    bool endPageShown_ = false;
    bool allowBool_ = false;
};
