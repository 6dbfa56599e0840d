/*
 * Runs one web page inside the navigation stack. viewDidLoad builds the close button, progress
 * line, web view and spinner and loads the address; the web view then calls back here as its
 * delegate, and shouldStartLoad is the single place where each address is judged. The progress
 * line lives on the navigation controller's bar, which belongs to the navigation controller, so it
 * is attached in viewDidLoad and again in viewWillAppear and removed in viewDidDisappear. The
 * spinner follows the load callbacks, the title comes from the loaded page, and both the close
 * button and a disappearance restore the default status bar style when changeStatus says so.
 */
#include "core/GuideDetailViewController.h"

#include "core/PhoneDialer.h"
#include "platform/net/FormEncoding.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/URLCache.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewProgressView.h"
#include "platform/ui/WebViewURL.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr const char* kFeedbackSuccess = "feedback_success";
constexpr const char* kPhoneNumber = "/phone/number/";

}  // namespace

GuideDetailViewController::GuideDetailViewController() = default;
GuideDetailViewController::~GuideDetailViewController() = default;

void GuideDetailViewController::viewDidLoad() {
    ChildTwoViewController::viewDidLoad();
    setWebBool(true);
    Application::shared().setStatusBarStyle(StatusBarStyle::LightContent, true);

    closeButton_ = std::make_shared<Button>(Rect(0, 0, 30, 25));
    closeButton_->setTitle("关闭");
    closeButton_->titleLabel()->setFont(Font::system(14));
    closeButton_->setTitleColor(Color::white());
    // Stays hidden until shouldStartLoad finds history to go back through.
    closeButton_->setHidden(true);
    // Bound weakly, so a tap after the controller is gone calls nothing.
    closeButton_->addTarget(ControlEvent::TouchUpInside, bindWeak(this, &GuideDetailViewController::popViewController));
    navigationItem()->setRightBarButtonItem(BarButtonItem::withCustomView(closeButton_));

    progressView_ = std::make_shared<WebViewProgressView>();

    // The shared cache is emptied before loading, so the page is fetched from the service again.
    URLCache::shared().removeAllCachedResponses();

    const Rect bounds = view()->bounds();
    webView_ = std::make_shared<WebView>(Rect(0, 0, bounds.width(), bounds.height() - 63));
    webView_->setDelegate(self<GuideDetailViewController>());
    webView_->on_progress = bindWeak(this, &GuideDetailViewController::webViewProgress);
    // bounces must be set before the view loads; later changes do not reach the web view.
    webView_->scrollView()->setBounces(bounces_);
    webView_->setBackgroundColor(Color::fromHex(0xf7f7f7));
    webView_->setDataDetectorTypes(WebView::DataDetectorNone);
    // Addresses come from server data: only web pages open.
    const std::string url = WebViewURL::escaped(content_);
    // An empty or non-web address loads nothing, leaving a blank page.
    if (!content_.empty() && WebViewURL::isWebAddress(url)) webView_->loadRequest(url);
    view()->addSubview(webView_);

    spinner_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::Gray);
    spinner_->sizeToFit();
    // Centred in the web view's bounds and added over it, so it shows while a page loads.
    spinner_->setCenter(Point{webView_->bounds().midX(), webView_->bounds().midY()});
    webView_->addSubview(spinner_);

    setBackWebView(webView_);
    attachProgressView();
}

void GuideDetailViewController::attachProgressView() {
    const auto navigation = navigationController();
    // Before the controller is in a navigation stack there is no bar yet; viewWillAppear tries
    // again.
    if (!navigation || !progressView_) return;
    const std::shared_ptr<NavigationBar>& bar = navigation->navigationBar();
    const Rect barBounds = bar->bounds();
    // Example: a 375 × 44 bar gives a progress frame of (0, 42, 375, 2), a line on its bottom
    // edge.
    progressView_->setFrame(Rect(0, barBounds.height() - kProgressBarHeight, barBounds.width(), kProgressBarHeight));
    bar->addSubview(progressView_);
}

void GuideDetailViewController::viewWillAppear(bool animated) {
    ChildTwoViewController::viewWillAppear(animated);
    attachProgressView();
}

void GuideDetailViewController::viewDidDisappear(bool animated) {
    ChildTwoViewController::viewDidDisappear(animated);
    // Taken off the shared bar so the next screen does not show this page's progress.
    if (progressView_) progressView_->removeFromSuperview();
    if (changeStatus()) Application::shared().setStatusBarStyle(StatusBarStyle::Default, true);
}

bool GuideDetailViewController::shouldStartLoad(WebView& webView, const WebViewNavigation& request) {
    const std::string& url = request.url;
    // Checked on every request, so the button appears on the first navigation made with history.
    if (webView.canGoBack()) closeButton_->setHidden(false);  // never hidden again
    const auto parts = WebViewURL::parse(url);
    // The path is percent-decoded before the markers are searched; an address that cannot be
    // parsed gives an empty path and so falls through to the web-address check.
    const std::string path = parts ? FormEncoding::percentDecode(parts->path) : std::string();

    if (path.find(kFeedbackSuccess) != std::string::npos) {
        // Only while this screen is on top: a late redirect of a page being left must not pop another.
        const auto navigation = navigationController();
        if (navigation && navigation->topViewController().get() == this) navigation->popViewController(true);
        return false;
    }
    if (const std::size_t marker = path.find(kPhoneNumber); marker != std::string::npos) {
        // Example: the path "/x/phone/number/400-123" gives "400-123".
        const std::string number = path.substr(marker + std::char_traits<char>::length(kPhoneNumber));
        if (!Value(number).isBlank()) PhoneDialer::dial(number);  // dials digits, "+" and "-" only
        return false;
    }
    // Every address that is neither marker loads only when it is a web address.
    return WebViewURL::isWebAddress(url);
}

void GuideDetailViewController::didStartLoad(WebView&) { spinner_->startAnimating(); }

void GuideDetailViewController::didFinishLoad(WebView& webView) {
    spinner_->stopAnimating();
    // The bar's title is replaced by the page's document title after each finished load.
    navigationItem()->setTitle(webView.evaluate("document.title"));
}

void GuideDetailViewController::didFailLoad(WebView&, const WebViewError&) {
    // A page that cannot load leaves no spinner turning over it.
    spinner_->stopAnimating();
}

void GuideDetailViewController::webViewProgress(double progress) {
    if (progressView_) progressView_->setProgress(progress, true);
}

void GuideDetailViewController::popViewController() {
    // The style is restored before the pop, as viewDidDisappear also does.
    if (changeStatus()) Application::shared().setStatusBarStyle(StatusBarStyle::Default, true);
    if (const auto navigation = navigationController()) navigation->popViewController(true);
}
