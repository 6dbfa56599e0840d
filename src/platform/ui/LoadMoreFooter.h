#pragma once
// Load more: a strip just below a list's content ("点击加载更多"). While idle it starts loading by itself
// when a list taller than its view has been scrolled until the strip is fully in view, and when its text
// is tapped; it then shows "正在加载..." and runs the action once. The screen ends the load, or says
// that nothing is left ("已全部加载完"), after which it loads nothing until reset.

#include <memory>

#include "platform/ui/RefreshControl.h"

namespace platform {

class TapGestureRecognizer;

class LoadMoreFooter : public RefreshControl {
public:
    static constexpr double kHeight = 44;
    static constexpr const char* kIdleText = "点击加载更多";
    static constexpr const char* kRefreshingText = "正在加载...";
    static constexpr const char* kNoMoreDataText = "已全部加载完";

    static std::shared_ptr<LoadMoreFooter> create(Action action);

    void endRefreshingWithNoMoreData();
    // Back to idle (from no more data too).
    void resetNoMoreData();

    // The tap on the text.
    const std::shared_ptr<TapGestureRecognizer>& tapRecognizer() const { return tap_; }

    void scrollViewDidChangeContentOffset(ScrollView& scrollView) override;
    void scrollViewDidChangeContentSize(ScrollView& scrollView) override;
    void scrollViewDidChangeFrame(ScrollView& scrollView) override;

    std::string typeName() const override { return "LoadMoreFooter"; }

private:
    explicit LoadMoreFooter(Action action);
    void buildParts() override;
    void didAttach(ScrollView& scrollView) override;
    void willDetach(ScrollView& scrollView) override;
    void place(ScrollView& scrollView);

    std::shared_ptr<TapGestureRecognizer> tap_;
    double insetAdded_ = 0;
};

}  // namespace platform
