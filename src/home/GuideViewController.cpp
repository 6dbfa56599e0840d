/*
 * Runs the guides tab. It builds a GuideTabModel from the exam structure, one GuideMsgList per
 * page laid side by side in a paging scroll view, and a segmented control in the navigation bar.
 * Build, appearance, a segment choice, the pager coming to rest and the updatesub notification are
 * each passed to the model, and start refreshes whichever list the model names. The model's
 * current page is the one value that both the segment and the pager follow.
 */
#include "home/GuideViewController.h"

#include <cmath>

#include "core/Theme.h"
#include "core/AppNotifications.h"
#include "core/GuideDetailViewController.h"
#include "core/RecordStore.h"
#include "home/GuideMsgList.h"
#include "catalogue/BarSegment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"

namespace {

// Subtracted from the view's height for each page: a view 667 high gives lists 554 high.
constexpr double kBarsHeight = 64 + 49;

}  // namespace

std::shared_ptr<GuideMsgList> GuideViewController::list(std::size_t page) const {
    return page < lists_.size() ? lists_[page] : nullptr;
}

void GuideViewController::viewDidLoad() {
    setTitle("指南");
    const double width = view()->frame().width();
    const double height = view()->frame().height();
    setToolBox();

    // The categories of the exam structure held now; a later change of it changes neither.
    model_ = GuideTabModel(RecordStore::shared().mainInfo()["guide_category"]);

    segment_ = BarSegment::make(model_.menuArr(), {kSegmentWidth, kSegmentHeight});
    segment_->addTarget(ControlEvent::ValueChanged, bindWeak(this, [](GuideViewController& screen) {
                            screen.menuAction(screen.segment_->selectedSegmentIndex());
                        }));
    navigationItem()->setTitleView(segment_);

    scrollView_ = std::make_shared<ScrollView>(Rect(0, 0, width, height - kBarsHeight));
    scrollView_->setPagingEnabled(true);
    scrollView_->setBounces(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    // The pager is as wide as all pages together: a width of 375 with two pages gives 750.
    scrollView_->setContentSize({width * static_cast<double>(model_.pageCount()), 0});
    scrollView_->setDelegate(self<GuideViewController>());
    view()->addSubview(scrollView_);

    for (std::size_t page = 0; page < model_.pageCount(); ++page) {
        // Each list sits at x = width × page, so page 1 of a 375-wide view starts at 375.
        auto list = GuideMsgList::create(Rect(width * static_cast<double>(page), 0, width, height - kBarsHeight),
                                         model_.key(page), model_.emptyText(page), weak_from_this());
        scrollView_->addSubview(list->tableView());
        lists_.push_back(list);
    }
    // Only the first list's answer enables the model's new-message refresh on appearance.
    if (!lists_.empty()) {
        lists_[0]->setOnFirstPageAnswered(
            bindWeak(this, [](GuideViewController& screen) { screen.model_.firstListAnswered(); }));
    }
    // Loads the first list now, or nothing when the exam structure gave no pages.
    start(model_.viewDidLoad());

    updateToken_ = NotificationCenter::defaultCenter().addObserver(
        AppNotifications::kUpdateSub, bindWeak(this, [](GuideViewController& screen) { screen.updateData(); }));
}

void GuideViewController::setToolBox() {
    const std::string icon = Theme::iconURL("gongjuxiang");
    // An empty icon URL means no tool-box button.
    if (icon.empty()) return;
    auto button = std::make_shared<Button>(Rect(0, 0, 24, 24));
    button->setImageWithURL(icon);
    button->addTarget(ControlEvent::TouchUpInside, bindWeak(this, &GuideViewController::helpBox));
    navigationItem()->setRightBarButtonItem(BarButtonItem::withCustomView(button));
}

void GuideViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Clears the badge on the tab item of the enclosing navigation controller, then lets the model
    // decide from the stored new_msg.
    if (auto navigation = navigationController()) navigation->tabBarItem()->setBadgeValue(std::nullopt);
    start(model_.appeared(RecordStore::shared().userInfo()["new_msg"]));
}

void GuideViewController::start(GuideTabModel::Refresh refresh) {
    // The extra bound check covers a refresh that names a page with no list.
    if (refresh && *refresh < lists_.size()) lists_[*refresh]->startRefreshing();
}

void GuideViewController::updateData() { start(model_.updateData()); }

void GuideViewController::menuAction(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= model_.pageCount()) return;
    const auto page = static_cast<std::size_t>(index);
    // The model is told before scrolling, so currenIndex already names the new page if the pager
    // later reports coming to rest there.
    const GuideTabModel::Refresh refresh = model_.showPage(page);
    scrollView_->setContentOffset({static_cast<double>(page) * view()->frame().width(), 0}, true);
    start(refresh);
}

void GuideViewController::scrollViewDidEndDecelerating(ScrollView& scrollView) {
    const double width = view()->frame().width();
    // A zero width would divide by zero below.
    if (&scrollView != scrollView_.get() || width <= 0) return;
    // The page is the whole number of widths scrolled: an offset of 375 in a 375-wide view is page
    // 1.
    const double page = std::floor(scrollView.contentOffset().x / width);
    // Coming to rest on the page already shown does nothing, so a scroll started by menuAction
    // does not refresh a second time.
    if (page < 0 || static_cast<std::size_t>(page) == model_.currenIndex()) return;
    const GuideTabModel::Refresh refresh = model_.showPage(static_cast<std::size_t>(page));
    // The segment follows the model, which leaves currenIndex unchanged for a page past the pages.
    segment_->setSelectedSegmentIndex(static_cast<int>(model_.currenIndex()));
    start(refresh);
}

void GuideViewController::helpBox() {
    auto page = std::make_shared<GuideDetailViewController>();
    page->setContent(RecordStore::shared().baseData()["webview_url"]["botmsglist"].serverText());
    page->setBounces(true);
    page->setHidesBottomBarWhenPushed(true);
    if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}
