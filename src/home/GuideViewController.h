#pragma once
// The guides tab "指南", root of the third tab: the guide categories of the exam structure as segments in
// the navigation bar, and under them one message list per category side by side in a horizontal pager
// (GuideMsgList). The first list loads when the tab is built, the second when its page is first shown;
// "updatesub" and the badge rule refresh them (GuideTabModel). Each appearance clears the tab's badge. An
// optional tool-box button opens the tool-box page.

#include <memory>
#include <vector>

#include "home/GuideTabModel.h"
#include "platform/foundation/ObserverToken.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/UsingPlatform.h"

class GuideMsgList;
namespace platform {
class ScrollView;
class SegmentedControl;
}  // namespace platform

class GuideViewController : public ViewController, public ScrollViewDelegate {
public:
    static constexpr double kSegmentWidth = 160;
    static constexpr double kSegmentHeight = 30;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // "updatesub": both lists stale, the one shown refreshes now.
    void updateData();
    // The segment chosen.
    void menuAction(int index);
    // The tool-box button.
    void helpBox();
    void scrollViewDidEndDecelerating(ScrollView& scrollView) override;

    const GuideTabModel& model() const { return model_; }
    // The list of a page; null past the pages.
    std::shared_ptr<GuideMsgList> list(std::size_t page) const;
    const std::shared_ptr<SegmentedControl>& segment() const { return segment_; }
    const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }

    std::string typeName() const override { return "GuideViewController"; }

private:
    void setToolBox();
    void start(GuideTabModel::Refresh refresh);

    GuideTabModel model_;
    std::vector<std::shared_ptr<GuideMsgList>> lists_;
    std::shared_ptr<SegmentedControl> segment_;
    std::shared_ptr<ScrollView> scrollView_;
    ObserverToken updateToken_;
};
