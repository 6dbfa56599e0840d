#pragma once
// The practice screen: one suite worked group by group. A root scroll holds the question area (top bar
// with title, counter and favourite star; the pager of info pages; the bottom button), the group summary
// and a half-visible side page. PracticeSession holds every bit of state; the screen draws what it reads
// back and sends what it is told (answers, the hand-in). Made through the screen registry with the inputs
// {"dataDic": a suite reply's data, "ispop": leaving pops one level, "needSetData": reopen a resumed suite}.
#include <map>
#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "practice/FavouriteToggle.h"
#include "practice/PracticeSession.h"
#include "practice/QuestionPager.h"
#include "practice/QuestionScreen.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
class Label;
}  // namespace platform
class MaterialPage;
class PracticeSummaryTable;
class QuestionTable;
namespace platform {
class ScrollView;
class View;
}  // namespace platform

class YDCSViewController : public QuestionScreen, public ScrollViewDelegate {
public:
    static constexpr int kRootTag = 999;
    static constexpr int kPagerTag = 1000;
    static constexpr double kTopBarHeight = 64;

    static std::shared_ptr<YDCSViewController> create(const Value& inputs);
    explicit YDCSViewController(const Value& inputs);
    ~YDCSViewController() override;

    PracticeSession& session() { return *session_; }
    const std::shared_ptr<ScrollView>& rootScroll() const { return rootScroll_; }
    const std::shared_ptr<ScrollView>& itemScroll() const { return pages_.pager(); }
    const std::shared_ptr<Button>& topCollectBtn() const { return topCollectBtn_; }
    const std::shared_ptr<Button>& bottomButton() const { return pages_.bottomButton(); }
    const std::shared_ptr<View>& bottomBar() const { return pages_.bottomBar(); }
    std::shared_ptr<QuestionTable> tableOf(std::size_t q) const { return pages_.tableOf(q); }
    std::shared_ptr<MaterialPage> materialPageAt(std::size_t page) const { return pages_.materialPageAt(page); }

    void viewDidLoad() override;
    std::string typeName() const override { return "YDCSViewController"; }

    // Leaving, after "是否结束练习？".
    void pop();

    // QuestionPageHost
    Mode pageMode() const override { return Mode::Practice; }
    Value pageQuestion(std::size_t q) const override { return session_->question(q); }
    std::string pageLiveAnswer(std::size_t q) const override { return session_->liveAnswer(q); }
    bool pageIsConfirmed(std::size_t q) const override { return session_->isConfirmed(q); }
    QuestionLookups& pageLookups() const override { return *session_->lookups(); }
    void pageRowTapped(std::size_t q, std::size_t section, std::size_t row) override;
    void pagePointTapped(const std::string& pointId) override;
    void pageAuthorTapped(std::size_t q) override;
    void pageWriteNote(std::size_t q) override;
    void pageAllNotes(std::size_t q) override;
    void pageReportError(std::size_t q) override;
    void pageCollectTapped(std::size_t q, const std::shared_ptr<Button>& button) override;
    void pageBottomBarHidden(bool hidden) override;
    bool pageIsBottomBarHidden() const override;

    // ScrollViewDelegate: the root scroll, the info pager and the materials' question pagers.
    void scrollViewDidEndDecelerating(ScrollView& scrollView) override;

private:
    void buildFrame();
    void buildPages();
    void clearView();
    void apply(const PracticeSession::Step& step);
    void refreshBars();
    void reloadQuestion(std::size_t q) { pages_.reloadQuestion(q); }
    void reloadAnswered();
    void setBottomBarHidden(bool hidden);
    void cutoverBottomBar();
    void submitAction();
    void summaryRowTapped(std::size_t row);
    void openAnalysis(const Value& infos);
    void handIn();
    void toggleFavourite(std::size_t q);
    bool isGuest() const;
    std::shared_ptr<YDCSViewController> sharedSelf();

    Value inputs_;
    std::unique_ptr<PracticeSession> session_;
    std::unique_ptr<FavouriteToggle> favourite_;
    std::shared_ptr<ScrollView> rootScroll_;
    QuestionPager pages_{*this, {}};
    std::shared_ptr<Label> showNumlab_;
    std::shared_ptr<Button> topCollectBtn_;
    std::shared_ptr<PracticeSummaryTable> endTableView_;
    std::shared_ptr<Button> submitBtn_;
    std::shared_ptr<Button> sideBtn_;
    std::vector<ObserverToken> observers_;
};
