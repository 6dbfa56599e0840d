/*
 * Implements home's banner header. It shows a load view until the banners are built, and build
 * then makes one web view per banner inside a paging scroll view, with dots when BannerPagerLayout
 * allows them. Each page's navigations are offered through shouldStartLoad to
 * HomeCommandBridge::decide. Commands that do not load go out through on_command. A real load
 * failure freezes the layout and loads the error page into the failing view.
 */
#include "home/BannerHeader.h"

#include "core/Theme.h"
#include "core/LoadView.h"
#include "platform/ui/Label.h"
#include "core/ReLoadDelegate.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/URLCache.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewError.h"
#include "platform/ui/WebViewURL.h"
#include "platform/UsingPlatform.h"

std::shared_ptr<BannerHeader> BannerHeader::create(double width, std::weak_ptr<ReLoadDelegate> retry) {
    auto header = std::make_shared<BannerHeader>(width);
    // The load view covers the whole header and reports retries to the given delegate, which is
    // held weakly.
    header->loadView_ = std::make_shared<LoadView>(header->bounds());
    header->loadView_->setDelegate(std::move(retry));
    // Both messages get the theme's colour only when the theme sets one; otherwise the load view
    // keeps its own colours.
    if (auto white = Theme::colourIfSet(Theme::fontcolor_1)) {
        header->loadView_->showMessage()->setTextColor(*white);
        header->loadView_->promptMessage()->setTextColor(*white);
    }
    header->addSubview(header->loadView_);
    return header;
}

BannerHeader::BannerHeader(double width) : View(Rect(0, 0, width, width * BannerPagerLayout::kHeightRatio)) {
    setBackgroundColor(Theme::colour(Theme::bgcolor_2));
}

std::string BannerHeader::errorPageURL() { return std::string("file://") + QUILLORA_RESOURCES + "/pages/error.html"; }

void BannerHeader::build(const Value& banners) {
    // Building twice is a no-op until clear() removes the pager.
    if (pager_) return;
    const double width = bounds().size.width;
    // The layout is rebuilt from the current width and the banner count, so currentPage starts
    // again at 0.
    layout_.emplace(width, banners.items().size());
    pager_ = std::make_shared<ScrollView>(layout_->frame());
    pager_->setBackgroundColor(Color::clear());
    pager_->setDelegate(std::static_pointer_cast<ScrollViewDelegate>(self<BannerHeader>()));
    pager_->setTag(kPagerTag);
    pager_->setPagingEnabled(true);
    pager_->setShowsHorizontalScrollIndicator(false);

    pages_.clear();
    std::size_t index = 0;
    for (const Value& banner : banners.items()) {
        // Runs once per banner, before each web view is created.
        URLCache::shared().removeAllCachedResponses();
        auto view = std::make_shared<WebView>(layout_->pageFrame(index++));
        view->scrollView()->setShowsHorizontalScrollIndicator(false);
        view->scrollView()->setScrollEnabled(false);
        view->setDelegate(std::static_pointer_cast<WebViewDelegate>(self<BannerHeader>()));
        view->setTag(kPageTag);
        view->setOpaque(false);
        view->setBackgroundColor(Color::clear());
        view->setDataDetectorTypes(WebView::DataDetectorNone);
        pager_->addSubview(view);
        const std::string entry = WebViewURL::escaped(banner["url"].shownText());
        // ownLoad is recorded before the request starts, so the first navigation offered for this
        // URL counts as the app's own load. pages_.back() stays valid here because nothing is
        // appended before loadOwn returns.
        pages_.push_back(Page{view, entry, ""});
        loadOwn(pages_.back(), view, entry);
    }
    pager_->setContentSize(layout_->contentSize());
    addSubview(pager_);

    if (layout_->showsDots()) {
        dots_ = std::make_shared<PageControl>(layout_->dotsFrame());
        // The dots are not enabled for input; they only follow the pager through
        // scrollViewDidEndDecelerating.
        dots_->setNumberOfPages(static_cast<int>(layout_->banners()));
        dots_->setCurrentPage(0);
        dots_->setPageIndicatorTintColor(Theme::colourIfSet(Theme::color_1));
        dots_->setCurrentPageIndicatorTintColor(Theme::colourIfSet(Theme::color_2));
        dots_->setEnabled(false);
        addSubview(dots_);
    }
}

void BannerHeader::clear() {
    if (pager_) pager_->removeFromSuperview();
    if (dots_) dots_->removeFromSuperview();
    pager_.reset();
    dots_.reset();
    layout_.reset();
    // The header itself and its load view stay; only what build made is removed.
    pages_.clear();
}

// Every load the app starts goes through here, so shouldStartLoad can tell it apart from
// navigations that the page starts on its own.
void BannerHeader::loadOwn(Page& page, const std::shared_ptr<WebView>& view, const std::string& url) {
    page.ownLoad = url;
    view->loadRequest(url);
}

BannerHeader::Page* BannerHeader::pageOf(const WebView& webView) {
    for (Page& page : pages_) {
        // A web view that has been freed gives a null pointer and so never matches.
        if (page.view.lock().get() == &webView) return &page;
    }
    return nullptr;
}

bool BannerHeader::shouldStartLoad(WebView& webView, const WebViewNavigation& request) {
    Page* page = pageOf(webView);
    // A page of a pager that has been taken away acts on nothing.
    if (!page) return request.url.find(HomeCommandBridge::kMarker) == std::string::npos;
    HomeCommandBridge::Navigation navigation;
    navigation.request = request;
    navigation.entryURL = page->entryURL;
    // Only an exact URL match with the pending own load counts. The pending URL is then dropped
    // after any offered request, so a later redirect or a link to the same URL is treated as the
    // page's own navigation.
    navigation.appOwnLoad = !page->ownLoad.empty() && request.url == page->ownLoad;
    page->ownLoad.clear();
    const HomeCommandBridge::Command command = HomeCommandBridge::decide(navigation);
    // Commands that load let the web view go on; any other command is handed to on_command, if
    // set, and the load is refused.
    if (command.loads()) return true;
    if (on_command) on_command(command);
    return false;
}

void BannerHeader::didFailLoad(WebView& webView, const WebViewError& error) {
    Page* page = pageOf(webView);
    // Failures from a web view no longer in pages_, or the kinds that freezes rejects, leave the
    // pager as it is.
    if (!layout_ || !BannerPagerLayout::freezes(error, page != nullptr)) return;
    layout_->freeze();
    // The zero content size stops paging. The dots are hidden, since the layout no longer shows
    // them.
    pager_->setContentSize(layout_->contentSize());
    if (dots_) dots_->setHidden(true);
    for (Page& each : pages_) {
        // The error page is loaded through loadOwn, so its navigation counts as the app's own.
        if (auto view = each.view.lock(); view.get() == &webView) loadOwn(each, view, errorPageURL());
    }
}

void BannerHeader::scrollViewDidEndDecelerating(ScrollView& scrollView) {
    // Only the pager moves the dots.
    if (&scrollView != pager_.get() || !layout_) return;
    // The dots move only when the resting offset lands on a different page than before.
    if (layout_->settle(scrollView.contentOffset().x) && dots_)
        dots_->setCurrentPage(static_cast<int>(layout_->currentPage()));
}
