#pragma once
// The page engine of the answer-analysis pager, built on the practice screen's page parts (MaterialPage,
// QuestionTable with its QuestionSection and NotesSection) in their analysis style. Its own bar under the
// status strip: the back arrow, the title, the counter "N / T" and the favourite star of the question on
// show; below it the info pager, its pages built lazily (AnalysisPaging) 0.1 s after the bar under the
// progress indicator; over the pages a translucent bottom bar "返回" whose hidden state each page keeps.
//
// Every question shows the handed-in answer found by the text of its `no`. The star and the footer's
// favourite button toggle the question's favourite (one request at a time), a saved note goes into the
// shared lookups; both set needsUpdate(). A guest (the user record's `bool`) gets the account completion
// instead of notes and favourites. Links in an analysis and key-point tags open the key point.
//
// The variants decide what a page adds: YDAnalysisVC colours the bar by the answer and calls its opener's
// refresh when it leaves. Another reading of the same pages (a note's question and its neighbours, where
// nothing was answered) overrides the hooks below and pageMode().
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/RichTextLabelDelegate.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "practice/AnalysisRequest.h"
#include "practice/FavouriteToggle.h"
#include "practice/QuestionPager.h"
#include "practice/QuestionScreen.h"
#include "review/AnalysisPaging.h"
#include "platform/UsingPlatform.h"

class MaterialPage;
class QuestionTable;
namespace platform {
class Button;
class Label;
class ScrollView;
}  // namespace platform

class AnalysisPager : public QuestionScreen, public ScrollViewDelegate, public RichTextLabelDelegate {
public:
    static constexpr int kRootTag = 9999;
    static constexpr int kPagerTag = 1000;
    static constexpr double kStatusStrip = 20;
    static constexpr double kBarHeight = 44;

    ~AnalysisPager() override;

    const AnalysisPaging& paging() const { return paging_; }
    const AnalysisRequest& request() const { return request_; }
    const std::shared_ptr<View>& navBackView() const { return navBackView_; }
    const std::shared_ptr<View>& navView() const { return navView_; }
    const std::shared_ptr<Label>& showNumlab() const { return showNumlab_; }
    const std::shared_ptr<Button>& topCollectBtn() const { return topCollectBtn_; }
    const std::shared_ptr<ScrollView>& scroll() const { return pages_.pager(); }
    const std::shared_ptr<View>& bottomBar() const { return pages_.bottomBar(); }
    const std::shared_ptr<Button>& bottomButton() const { return pages_.bottomButton(); }
    std::shared_ptr<QuestionTable> tableOf(std::size_t q) const { return pages_.tableOf(q); }
    std::shared_ptr<MaterialPage> materialPageAt(std::size_t page) const { return pages_.materialPageAt(page); }
    // A note was saved or a favourite changed since the pager opened.
    bool needsUpdate() const { return needUpdate_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Leaves (the bar's back arrow and "返回").
    void pop();
    // The star: the favourite of the question on show.
    void topCollectAction();

    // QuestionPageHost
    Mode pageMode() const override { return Mode::Analysis; }
    Value pageQuestion(std::size_t q) const override { return paging_.question(q); }
    std::string pageLiveAnswer(std::size_t q) const override;
    bool pageIsConfirmed(std::size_t) const override { return true; }
    QuestionLookups& pageLookups() const override { return *request_.lookups; }
    void pageRowTapped(std::size_t, std::size_t, std::size_t) override {}
    void pagePointTapped(const std::string& pointId) override;
    void pageAuthorTapped(std::size_t q) override;
    void pageWriteNote(std::size_t q) override;
    void pageAllNotes(std::size_t q) override;
    void pageReportError(std::size_t q) override;
    void pageCollectTapped(std::size_t q, const std::shared_ptr<Button>& button) override;
    void pageBottomBarHidden(bool hidden) override;
    bool pageIsBottomBarHidden() const override;
    std::weak_ptr<RichTextLabelDelegate> pageLinkDelegate() const override;

    void scrollViewDidEndDecelerating(ScrollView& scrollView) override;
    void richTextLabelDidSelectLink(RichTextLabel& label, const std::string& url) override;

protected:
    // `request.lookups` may be null: the pager then keeps lookups of its own.
    AnalysisPager(AnalysisRequest request, std::optional<AnalysisStart> start);

    // The bar's colour for the question on show; white unless a variant marks it.
    virtual Color barColor(std::size_t q) const;
    // Before page `page`'s tables are made.
    virtual void preparePage(std::size_t /*page*/) {}
    // Whether notes and favourites ask a guest to complete the account first.
    virtual bool asksGuest() const { return true; }
    // The note editor saved `note` for question q.
    virtual void noteSaved(std::size_t q, const Value& note);
    // The pager leaves the navigation stack, by its back buttons or the back swipe.
    virtual void leaving() {}

    void setNeedsUpdate() { needUpdate_ = true; }
    void reloadQuestion(std::size_t q) { pages_.reloadQuestion(q); }

private:
    void initMainView();
    void initExeScrollView();
    void build(const AnalysisPaging::Build& build);
    void initBtmView();
    void refreshBar();
    void setBtmViewHidden(bool hidden);
    void cutoverSetBtmViewHidden();
    void toggleFavourite(std::size_t q);
    bool guestStopped();
    std::shared_ptr<AnalysisPager> sharedSelf();

    AnalysisRequest request_;
    std::optional<AnalysisStart> start_;
    AnalysisPaging paging_;
    Value answerByNo_ = Value::dictionary();
    std::unique_ptr<FavouriteToggle> favourite_;
    std::vector<AnalysisPaging::Build> firstBuilds_;
    bool guest_ = false;
    bool needUpdate_ = false;

    std::shared_ptr<View> navBackView_;
    std::shared_ptr<ScrollView> rootScrollView_;
    std::shared_ptr<View> navView_;
    std::shared_ptr<Label> showNumlab_;
    std::shared_ptr<Button> topCollectBtn_;
    QuestionPager pages_{*this, {}};
};
