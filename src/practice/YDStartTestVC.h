#pragma once
// One timed test: a horizontal row of pages (each group's intro page, then its questions, a plain
// question or a shared material with its questions), and beside them an end page with the time used and
// the answer sheet. Every answer is sent at once; a clock counts the seconds spent on question pages;
// the pause button opens the pause screen; the end page hands the test in and opens its report.
// The run of the test lives in TestSession and TestClock; this screen draws what they report.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "practice/QuestionScreen.h"
#include "practice/TestSession.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
class Label;
class ScrollView;
class TableView;
class View;
}  // namespace platform
class TestAnswerSheet;
class TestClock;

class YDStartTestVC : public QuestionScreen {
public:
    static constexpr int kRootTag = 9999;
    static constexpr int kPagerTag = 999;
    // The screen ignores touches this long after a page change or a single choice.
    static constexpr double kTouchLock = 0.34;

    YDStartTestVC();
    ~YDStartTestVC() override;

    void setDataDic(const Value& data) { dataDic_ = data; }
    void setTitName(std::string title) { titName_ = std::move(title); }
    const std::string& titName() const { return titName_; }

    void viewDidLoad() override;

    // The bottom button, the back arrow and the pause button.
    void centerBtnAction();
    void popVC();
    void rightBtnAction();
    // The end page's answer sheet.
    void selectedItemAction(const std::string& no);
    void scrollViewDidScroll(ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(ScrollView& scrollView) override;

    // The question pages' host: questions by their running index (`no_g`), chosen / not chosen only.
    Mode pageMode() const override { return Mode::Test; }
    Value pageQuestion(std::size_t q) const override;
    std::string pageLiveAnswer(std::size_t q) const override;
    void pageRowTapped(std::size_t q, std::size_t section, std::size_t row) override;

    const TestSession& session() const { return *session_; }
    const TestClock& clock() const { return *clock_; }
    const std::shared_ptr<Button>& centerBtn() const { return centerBtn_; }
    const std::shared_ptr<Button>& rightBtn() const { return rightBtn_; }
    // The end page's answer-sheet buttons on screen, by `no`; the sheet is filled when the end page first
    // comes into view (or is asked for here), so a long test does not walk its questions at open.
    std::map<std::string, std::shared_ptr<Button>> buttonArray();
    const std::shared_ptr<ScrollView>& rootScroll() const { return rootScroll_; }
    const std::shared_ptr<ScrollView>& scroll() const { return pages().pager(); }

    std::string typeName() const override { return "YDStartTestVC"; }

protected:
    std::shared_ptr<QuestionLookups> lookups() const override;
    std::size_t shownPage() const override;

private:
    void initHeader(double width);
    void initRootScroll(double width, double height);
    std::shared_ptr<View> makeEndHeader(double width);
    void layOutAnswerSheet();
    // Reads the sheet's questions from this screen's session while the screen lives.
    std::function<TestSession::SheetItem(std::size_t q)> sheetItemReader();
    void initCenterButton(double width, double height);

    void setCnumHidden(bool hidden, bool rightHidden);
    void setCurrenNum(const std::string& no);
    // Counter, clock and bottom title for the current page.
    void showCurrentPage();
    void moveToPage(std::size_t page);
    void accessDoneView();
    void setUseTotalTimer();
    void showTargetView(const TestSession::JumpTarget& target);
    void optionChosen(std::size_t q, const std::string& key);
    // Repaints the sheet's button of question `no`.
    void refreshSheet(const std::string& no);
    void submitOneTestAnswer(const std::string& no, const std::string& answer);
    void showAlertView();
    void submitTestAllAnswer();

    void initQuestionViewWithIndex(std::size_t page);
    void removeViewWithIndex(std::size_t page);
    void buildAround(std::size_t page, double delay);
    std::shared_ptr<YDStartTestVC> sharedSelf();

    Value dataDic_;
    std::string titName_;
    std::unique_ptr<TestSession> session_;
    std::unique_ptr<TestClock> clock_;

    std::shared_ptr<Label> cnum_;
    std::shared_ptr<Button> rightBtn_;
    std::shared_ptr<Button> centerBtn_;
    std::shared_ptr<ScrollView> rootScroll_;
    std::shared_ptr<TableView> endView_;
    std::shared_ptr<Label> useTimelab_;
    std::shared_ptr<TestAnswerSheet> answerSheet_;
};
