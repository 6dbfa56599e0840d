#pragma once
// Home's table header: the banner pager (one web view per banner, tag 99), its page dots, and the load
// view that offers a retry after a transport failure. Every navigation of a banner page goes through
// HomeCommandBridge first; what it turns into a command goes to on_command. A banner that fails freezes
// the pager and shows the bundled error page.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "home/BannerPagerLayout.h"
#include "home/HomeCommandBridge.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/WebViewDelegate.h"
#include "platform/UsingPlatform.h"

class LoadView;
namespace platform {
class PageControl;
}
class ReLoadDelegate;
namespace platform {
class ScrollView;
class WebView;
}  // namespace platform

class BannerHeader : public View, public WebViewDelegate, public ScrollViewDelegate {
public:
    static constexpr int kPagerTag = 99;
    static constexpr int kPageTag = 1;

    static std::shared_ptr<BannerHeader> create(double width, std::weak_ptr<ReLoadDelegate> retry);
    explicit BannerHeader(double width);

    // The bundled page a failed banner shows.
    static std::string errorPageURL();

    // Builds the pager for these banners ({url} each) unless one is there already.
    void build(const Value& banners);
    // Takes the pager, its pages and the dots away; the next build starts on page 0.
    void clear();

    std::function<void(const HomeCommandBridge::Command&)> on_command;

    const std::shared_ptr<LoadView>& loadView() const { return loadView_; }
    const std::shared_ptr<ScrollView>& pager() const { return pager_; }
    const std::shared_ptr<PageControl>& pageControl() const { return dots_; }
    const std::optional<BannerPagerLayout>& layout() const { return layout_; }

    bool shouldStartLoad(WebView& webView, const WebViewNavigation& request) override;
    void didFailLoad(WebView& webView, const WebViewError& error) override;
    void scrollViewDidEndDecelerating(ScrollView& scrollView) override;

    std::string typeName() const override { return "BannerHeader"; }

private:
    struct Page {
        std::weak_ptr<WebView> view;
        std::string entryURL;
        std::string ownLoad;  // the URL the app itself asked this page to load, until it is offered
    };
    Page* pageOf(const WebView& webView);
    void loadOwn(Page& page, const std::shared_ptr<WebView>& view, const std::string& url);

    std::shared_ptr<LoadView> loadView_;
    std::shared_ptr<ScrollView> pager_;
    std::shared_ptr<PageControl> dots_;
    std::optional<BannerPagerLayout> layout_;
    std::vector<Page> pages_;
};
