#pragma once
// The news pager: three NewsViewController pages side by side ("备考指南", "官方指南", "工具箱", with the
// category keys "msg", "reg" and "msg"), named by a segmented control in the navigation bar. A page's view
// loads, and its list with it, the first time the page is shown. No screen of the app opens it; the
// screen registry has it under its class name.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/UsingPlatform.h"

class NewsViewController;
namespace platform {
class ScrollView;
class SegmentedControl;
}  // namespace platform

class CustSegmentViewController : public ViewController, public ScrollViewDelegate {
public:
    static constexpr double itemWidth = 80;
    static constexpr double itemHeight = 30;
    static constexpr std::array<const char*, 3> kTitles{"备考指南", "官方指南", "工具箱"};
    static constexpr std::array<const char*, 3> kKeys{"msg", "reg", "msg"};

    void viewDidLoad() override;

    // Shows page `index`: the first time, it becomes a child and its view joins the pager.
    void setupViewControllers(std::size_t index);
    // The segment chosen: the pager moves there without animation.
    void menuAction(int index);
    void scrollViewDidEndDecelerating(ScrollView& scrollView) override;

    const std::vector<std::shared_ptr<NewsViewController>>& viewControllers() const { return viewControllers_; }
    const std::shared_ptr<SegmentedControl>& segment() const { return segment_; }
    const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }
    std::size_t currenIndex() const { return currenIndex_; }

    std::string typeName() const override { return "CustSegmentViewController"; }

private:
    void setupSegmentControl();
    void setupScrollView();

    std::vector<std::shared_ptr<NewsViewController>> viewControllers_;
    std::shared_ptr<SegmentedControl> segment_;
    std::shared_ptr<ScrollView> scrollView_;
    double width_ = 0;
    double height_ = 0;
    std::size_t currenIndex_ = 0;
};
