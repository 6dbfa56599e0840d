#pragma once
// A full-screen web page with its own title bar, shown as the content of the shared popup. Its back
// arrow goes back inside the page first; "关闭" (shown once the page has history) and the last back
// close the popup, after which later popups show their close button in the right-hand corner.

#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "platform/ui/WebViewDelegate.h"
#include "platform/UsingPlatform.h"

namespace platform {
class ActivityIndicatorView;
class Button;
class Label;
class WebView;
}  // namespace platform

class ShowWebView : public View, public WebViewDelegate {
public:
    static std::shared_ptr<ShowWebView> create(Rect frame);
    explicit ShowWebView(Rect frame);

    const std::string& urlString() const { return urlString_; }
    // Keeps the text, builds the page and loads the text as it stands (it is not escaped). Called once.
    void setUrlString(const std::string& urlString);

    void popViewControllerOrbackUrl();
    void pop();

    bool shouldStartLoad(WebView& webView, const WebViewNavigation& request) override;
    void didStartLoad(WebView& webView) override;
    void didFinishLoad(WebView& webView) override;

    const std::shared_ptr<Label>& title() const { return title_; }
    const std::shared_ptr<Button>& closeBtn() const { return closeBtn_; }
    const std::shared_ptr<WebView>& webView() const { return webView_; }
    const std::shared_ptr<ActivityIndicatorView>& active() const { return active_; }

    std::string typeName() const override { return "ShowWebView"; }

private:
    void showCloseWhenPageHasHistory(const WebView& webView);

    std::string urlString_;
    std::shared_ptr<Label> title_;
    std::shared_ptr<Button> closeBtn_;
    std::shared_ptr<WebView> webView_;
    std::shared_ptr<ActivityIndicatorView> active_;
};
