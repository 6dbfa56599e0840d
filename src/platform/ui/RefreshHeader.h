#pragma once
// Pull to refresh: a strip above a list's content that shows how far the list is pulled down
// ("下拉可以刷新", then "松开立即刷新" once far enough) and fades in with the pull. Letting go when far
// enough, or beginRefreshing() from code, keeps the strip in view ("正在刷新数据中...") and runs the
// action once; endRefreshing() lets the list spring back.

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/RefreshControl.h"

namespace platform {

class RefreshHeader : public RefreshControl {
public:
    static constexpr double kHeight = 54;
    static constexpr const char* kIdleText = "下拉可以刷新";
    static constexpr const char* kPullingText = "松开立即刷新";
    static constexpr const char* kRefreshingText = "正在刷新数据中...";

    static std::shared_ptr<RefreshHeader> create(Action action);

    // How far the list is pulled past its top, in strip heights (0 at rest).
    double pullingPercent() const { return pullingPercent_; }
    // The arrow beside the text; it points up while letting go would refresh, and hides while refreshing.
    const std::shared_ptr<ImageView>& arrowView() const { return arrowView_; }
    bool arrowPointsUp() const { return state() == RefreshState::Pulling; }

    void scrollViewDidChangeContentOffset(ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ScrollView& scrollView) override;
    void scrollViewDidChangeFrame(ScrollView& scrollView) override;

    void layoutSubviews() override;
    std::string typeName() const override { return "RefreshHeader"; }

private:
    explicit RefreshHeader(Action action);
    void buildParts() override;
    void stateDidChange(RefreshState previous) override;
    void didAttach(ScrollView& scrollView) override;
    void willDetach(ScrollView& scrollView) override;
    void followPull(ScrollView& scrollView);

    std::shared_ptr<ImageView> arrowView_;
    double pullingPercent_ = 0;
    double insetAdded_ = 0;
};

}  // namespace platform
