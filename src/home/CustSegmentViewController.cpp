/*
 * Drives a pager of three NewsViewController pages linked to a segmented control in the navigation
 * bar. viewDidLoad creates every page, the segment and the scroll view, then attaches page 0. A
 * page becomes a child, with its view placed in the pager, only when it is first reached by a
 * segment tap or by paging. currenIndex_ keeps the segment and the pager in step.
 */
#include "home/CustSegmentViewController.h"

#include <cmath>

#include "core/AppUtils.h"
#include "catalogue/BarSegment.h"
#include "home/NewsViewController.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"

void CustSegmentViewController::viewDidLoad() {
    view()->setBackgroundColor(Color::fromHex(0xefeff4));
    width_ = Screen::main().size().width;
    // The pager's height is the screen's height less 64 and 49.
    height_ = Screen::main().size().height - 64 - 49;
    // One page object is created per title, so each index agrees with kTitles and kKeys.
    for (std::size_t i = 0; i < kTitles.size(); ++i) viewControllers_.push_back(std::make_shared<NewsViewController>());
    setupSegmentControl();
    setupScrollView();
    setupViewControllers(0);
}

void CustSegmentViewController::setupSegmentControl() {
    segment_ = BarSegment::make(std::vector<std::string>(kTitles.begin(), kTitles.end()),
                                {itemWidth * static_cast<double>(kTitles.size()), itemHeight});
    segment_->addTarget(ControlEvent::ValueChanged, bindWeak(this, [](CustSegmentViewController& screen) {
                            screen.menuAction(screen.segment_->selectedSegmentIndex());
                        }));
    navigationItem()->setTitleView(segment_);
}

void CustSegmentViewController::setupScrollView() {
    scrollView_ = std::make_shared<ScrollView>(Rect(0, 0, width_, height_));
    // A content height of 0 allows horizontal paging only.
    scrollView_->setContentSize({width_ * static_cast<double>(kTitles.size()), 0});
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setBounces(false);
    scrollView_->setPagingEnabled(true);
    scrollView_->setDelegate(self<CustSegmentViewController>());
    view()->addSubview(scrollView_);
}

void CustSegmentViewController::setupViewControllers(std::size_t index) {
    if (index >= viewControllers_.size()) return;
    const std::shared_ptr<NewsViewController>& page = viewControllers_[index];
    // A page that already has a parent was attached earlier, so this returns early and nothing is
    // added twice.
    if (page->parent()) return;
    // The category key is set before the page's view is first used, when it joins the pager just
    // below.
    page->setApi_key(kKeys[index]);
    addChild(page);
    page->view()->setFrame(Rect(static_cast<double>(index) * width_, 0, width_, height_));
    scrollView_->addSubview(page->view());
}

void CustSegmentViewController::menuAction(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= viewControllers_.size()) return;
    currenIndex_ = static_cast<std::size_t>(index);
    // Jumps without animation. The jump itself is not expected to trigger
    // scrollViewDidEndDecelerating, so the page is attached here directly.
    scrollView_->setContentOffset({static_cast<double>(index) * view()->frame().width(), 0}, false);
    setupViewControllers(currenIndex_);
}

void CustSegmentViewController::scrollViewDidEndDecelerating(ScrollView& scrollView) {
    if (&scrollView != scrollView_.get() || width_ <= 0) return;
    // For example, width 375 and offset 750 give page 2. Out-of-range pages and the current page
    // are ignored.
    const double page = std::floor(scrollView.contentOffset().x / width_);
    if (page < 0 || static_cast<std::size_t>(page) >= viewControllers_.size() ||
        static_cast<std::size_t>(page) == currenIndex_)
        return;
    currenIndex_ = static_cast<std::size_t>(page);
    // Keeps the segment in step with a swipe before the newly reached page is attached.
    segment_->setSelectedSegmentIndex(static_cast<int>(currenIndex_));
    setupViewControllers(currenIndex_);
}
