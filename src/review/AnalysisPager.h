#pragma once
// The answer-analysis pager, on the question screens' engine (QuestionScreen) and the practice screen's
// page parts (MaterialPage, QuestionTable with its QuestionSection and NotesSection) in their analysis
// style. Its own bar under the status strip: the back arrow, the title, the counter "N / T" and the
// favourite star of the question on show; below it the info pager, its pages built lazily
// (AnalysisPaging) 0.1 s after the bar under the progress indicator; over the pages a translucent bottom
// bar "返回" whose hidden state each page keeps.
//
// Every question shows the handed-in answer found by the text of its `no`. The star and the footer's
// favourite button toggle the question's favourite (one request at a time), a saved note goes into the
// shared lookups; both set needsUpdate(). A guest gets the account completion instead of notes and
// favourites. Links in an analysis and key-point tags open the key point.
//
// The variants decide what a page adds: YDAnalysisVC colours the bar by the answer and calls its opener's
// refresh when it leaves. Another reading of the same pages (a note's question and its neighbours, where
// nothing was answered) overrides the hooks below, pageMode() and the engine's asksGuest().
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/RichTextLabelDelegate.h"
#include "practice/AnalysisRequest.h"
#include "practice/QuestionScreen.h"
#include "review/AnalysisPaging.h"
#include "platform/UsingPlatform.h"

namespace platform {
class ScrollView;
class View;
}  // namespace platform

class AnalysisPager : public QuestionScreen, public RichTextLabelDelegate {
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
    const std::shared_ptr<ScrollView>& scroll() const { return pages().pager(); }
    // A note was saved or a favourite changed since the pager opened.
    bool needsUpdate() const { return needUpdate_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Leaves (the bar's back arrow and "返回").
    void pop();

    // QuestionPageHost
    Mode pageMode() const override { return Mode::Analysis; }
    Value pageQuestion(std::size_t q) const override { return paging_.question(q); }
    std::string pageLiveAnswer(std::size_t q) const override;
    bool pageIsConfirmed(std::size_t) const override { return true; }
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
    // The pager leaves the navigation stack, by its back buttons or the back swipe.
    virtual void leaving() {}

    // QuestionScreen
    std::shared_ptr<QuestionLookups> lookups() const override { return request_.lookups; }
    std::size_t shownPage() const override { return paging_.currentPage(); }
    std::optional<std::size_t> shownQuestion() const override { return paging_.shownQuestion(); }
    AttributedString counterText() const override;
    void topBarRefreshed(std::optional<std::size_t> shown) override;
    void questionChanged(std::size_t) override { needUpdate_ = true; }

private:
    void initMainView();
    void initExeScrollView();
    void build(const AnalysisPaging::Build& build);
    void initBtmView();
    std::shared_ptr<AnalysisPager> sharedSelf();

    AnalysisRequest request_;
    std::optional<AnalysisStart> start_;
    AnalysisPaging paging_;
    Value answerByNo_ = Value::dictionary();
    std::vector<AnalysisPaging::Build> firstBuilds_;
    bool needUpdate_ = false;

    std::shared_ptr<View> navBackView_;
    std::shared_ptr<ScrollView> rootScrollView_;
    std::shared_ptr<View> navView_;
};
