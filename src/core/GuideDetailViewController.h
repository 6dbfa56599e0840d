#pragma once
// The in-app web page screen: one page of the service with a spinner, a progress line under the
// navigation bar, the page's title, a "关闭" button once the page has history, and the link rules: a
// page reaching its "feedback_success" address closes the screen, a "/phone/number/" link dials the
// number after it (digits, "+" and "-" only), and only http and https addresses load.

#include <memory>
#include <string>

#include "core/ChildTwoViewController.h"
#include "platform/ui/WebViewDelegate.h"
#include "platform/UsingPlatform.h"

namespace platform {
class ActivityIndicatorView;
class Button;
class WebView;
class WebViewProgressView;
}  // namespace platform

class GuideDetailViewController : public ChildTwoViewController, public WebViewDelegate {
public:
    static constexpr double kProgressBarHeight = 2;

    GuideDetailViewController();
    ~GuideDetailViewController() override;

    // The page's address as text, not yet percent-escaped.
    const std::string& content() const { return content_; }
    void setContent(std::string content) { content_ = std::move(content); }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    const std::shared_ptr<WebView>& webView() const { return webView_; }

    const std::shared_ptr<Button>& closeButton() const { return closeButton_; }
    const std::shared_ptr<WebViewProgressView>& progressView() const { return progressView_; }
    const std::shared_ptr<ActivityIndicatorView>& spinner() const { return spinner_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    bool shouldStartLoad(WebView& webView, const WebViewNavigation& request) override;
    void didStartLoad(WebView& webView) override;
    void didFinishLoad(WebView& webView) override;
    void didFailLoad(WebView& webView, const WebViewError& error) override;
    void webViewProgress(double progress);

    // The close button's action: leaves at once, whatever the page's history.
    void popViewController();

private:
    void attachProgressView();

    std::string content_;
    bool bounces_ = false;
    std::shared_ptr<WebView> webView_;
    std::shared_ptr<Button> closeButton_;
    std::shared_ptr<WebViewProgressView> progressView_;
    std::shared_ptr<ActivityIndicatorView> spinner_;
};
