/*
 * Shows a web page in a panel with its own bar. setUrlString builds the bar, title label, back and
 * close buttons, the web view and a spinner, then starts the load. The view is its web view's
 * delegate: a load start turns the spinner on, and a finished load stops it and puts the page's
 * document.title in the title label. The close button appears once the page has history. Back
 * steps back through that history while it can and otherwise hides the shared popup, which close
 * does directly.
 */
#include "home/ShowWebView.h"

#include "core/AppUtils.h"
#include "core/Theme.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Popup.h"
#include "platform/ui/Screen.h"
#include "platform/ui/URLCache.h"
#include "platform/ui/WebView.h"
#include "platform/UsingPlatform.h"

std::shared_ptr<ShowWebView> ShowWebView::create(Rect frame) { return std::make_shared<ShowWebView>(frame); }

ShowWebView::ShowWebView(Rect frame) : View(frame) { setBackgroundColor(Color::white()); }

// Every subview is built here, not in the constructor, so the delegate callbacks below rely on
// this having run first.
void ShowWebView::setUrlString(const std::string& urlString) {
    urlString_ = urlString;
    const Size screen = Screen::main().size();

    auto bar = std::make_shared<View>(Rect(0, 0, screen.width, 64));
    bar->setBackgroundColor(Theme::colourIfSet(Theme::bgcolor_1));
    addSubview(bar);

    title_ = std::make_shared<Label>(Rect(50, 20, screen.width - 100, 44));
    title_->setTextAlignment(TextAlignment::Center);
    title_->setFont(Font::boldSystem(17));
    if (auto white = Theme::colourIfSet(Theme::fontcolor_1)) title_->setTextColor(*white);
    title_->setBackgroundColor(Theme::colourIfSet(Theme::bgcolor_1));
    title_->setUserInteractionEnabled(true);  // swallows taps
    addSubview(title_);

    auto back = Button::create();
    back->setFrame(Rect(0, 0, 50, 64));
    // Both buttons are bound weakly to this view.
    back->addTarget(ControlEvent::TouchUpInside, bindWeak(this, &ShowWebView::popViewControllerOrbackUrl));
    auto arrow = std::make_shared<ImageView>(Image::named("arrow_whrite"));
    arrow->setFrame(Rect(20, 28, 13, 23));
    back->addSubview(arrow);
    bar->addSubview(back);

    closeBtn_ = Button::create();
    closeBtn_->setFrame(Rect(screen.width - 40, 28, 30, 25));
    closeBtn_->setTitle("关闭");
    closeBtn_->titleLabel()->setFont(Font::system(14));
    closeBtn_->setTitleColor(Color::white());
    // Close starts hidden and is only ever shown, once the web view can go back.
    closeBtn_->setHidden(true);
    closeBtn_->addTarget(ControlEvent::TouchUpInside, bindWeak(this, &ShowWebView::pop));
    bar->addSubview(closeBtn_);

    // All responses in the shared cache are dropped before loading, so the page is fetched afresh.
    URLCache::shared().removeAllCachedResponses();

    // The web view fills the screen below the 64-high bar.
    webView_ = std::make_shared<WebView>(Rect(0, 64, screen.width, screen.height - 64));
    webView_->setDelegate(self<ShowWebView>());
    webView_->setBackgroundColor(Color::fromHex(0xf7f7f7));
    webView_->setDataDetectorTypes(WebView::DataDetectorNone);
    addSubview(webView_);

    active_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::Gray);
    active_->sizeToFit();
    // The spinner lives inside the web view, so its centre is in the web view's own coordinates.
    const Rect content = webView_->bounds();
    active_->setCenter(Point{content.midX(), content.midY()});
    webView_->addSubview(active_);

    webView_->loadRequest(urlString_);
}

void ShowWebView::popViewControllerOrbackUrl() {
    if (webView_ && webView_->canGoBack()) {
        webView_->goBack();
    } else {
        pop();
    }
}

void ShowWebView::pop() {
    const auto& popup = Popup::shared();
    // The shared popup is hidden without animation, and its close button goes back to the right
    // corner.
    popup->hide(false);
    popup->setCloseButtonPlacement(PopupCloseButtonPlacement::RightCorner);
}

bool ShowWebView::shouldStartLoad(WebView& webView, const WebViewNavigation&) {
    // History is checked before each navigation and again when a load finishes.
    showCloseWhenPageHasHistory(webView);
    // Returning true lets every navigation go ahead.
    return true;
}

void ShowWebView::didStartLoad(WebView&) { active_->startAnimating(); }

void ShowWebView::didFinishLoad(WebView& webView) {
    // Set on each finish so the spinner hides whenever it stops.
    active_->setHidesWhenStopped(true);
    active_->stopAnimating();
    title_->setText(webView.evaluate("document.title"));
    // Our web view adds a page to its history only once it has loaded, so look again now.
    showCloseWhenPageHasHistory(webView);
}

void ShowWebView::showCloseWhenPageHasHistory(const WebView& webView) {
    if (webView.canGoBack()) closeBtn_->setHidden(false);
}
