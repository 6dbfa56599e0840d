#pragma once
// The practice screen: one suite worked group by group. A root scroll holds the question area (top bar
// with title, counter and favourite star; the pager of info pages; the bottom button), the group summary
// and a half-visible side page. PracticeSession holds every bit of state; the screen draws what it reads
// back and sends what it is told (answers, the hand-in). Made through the screen registry with the inputs
// {"dataDic": a suite reply's data, "ispop": leaving pops one level, "needSetData": reopen a resumed suite}.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "practice/PracticeSession.h"
#include "practice/QuestionScreen.h"
#include "platform/UsingPlatform.h"

class PracticeSummaryTable;
namespace platform {
class Button;
class ScrollView;
}  // namespace platform

class YDCSViewController : public QuestionScreen {
public:
    static constexpr int kRootTag = 999;
    static constexpr int kPagerTag = 1000;
    static constexpr double kTopBarHeight = 64;

    static std::shared_ptr<YDCSViewController> create(const Value& inputs);
    explicit YDCSViewController(const Value& inputs);
    ~YDCSViewController() override;

    PracticeSession& session() { return *session_; }
    const std::shared_ptr<ScrollView>& rootScroll() const { return rootScroll_; }
    const std::shared_ptr<ScrollView>& itemScroll() const { return pages().pager(); }

    void viewDidLoad() override;
    std::string typeName() const override { return "YDCSViewController"; }

    // Leaving, after "是否结束练习？".
    void pop();

    // QuestionPageHost
    Mode pageMode() const override { return Mode::Practice; }
    Value pageQuestion(std::size_t q) const override { return session_->question(q); }
    std::string pageLiveAnswer(std::size_t q) const override { return session_->liveAnswer(q); }
    bool pageIsConfirmed(std::size_t q) const override { return session_->isConfirmed(q); }
    void pageRowTapped(std::size_t q, std::size_t section, std::size_t row) override;

    // ScrollViewDelegate: the root scroll, the info pager and the materials' question pagers.
    void scrollViewDidEndDecelerating(ScrollView& scrollView) override;

protected:
    std::shared_ptr<QuestionLookups> lookups() const override { return session_->lookups(); }
    std::size_t shownPage() const override { return session_->page(); }
    std::optional<std::size_t> shownQuestion() const override { return session_->shownQuestion(); }
    AttributedString counterText() const override;

private:
    void buildFrame();
    void buildPages();
    // The page shown and one page either side, those not built yet.
    void buildPagesAround();
    void buildPage(std::size_t index);
    void clearView();
    void apply(const PracticeSession::Step& step);
    void refreshBars();
    void reloadAnswered();
    void submitAction();
    void summaryRowTapped(std::size_t row);
    void openAnalysis(const Value& infos);
    void handIn();
    std::shared_ptr<YDCSViewController> sharedSelf();

    bool ispop_ = false;
    // Holds the suite's tree: handed to the release runner when the screen ends.
    std::unique_ptr<PracticeSession> session_;
    std::shared_ptr<ScrollView> rootScroll_;
    std::shared_ptr<PracticeSummaryTable> endTableView_;
    std::shared_ptr<Button> submitBtn_;
    std::shared_ptr<Button> sideBtn_;
    std::vector<ObserverToken> observers_;
};
