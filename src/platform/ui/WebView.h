#pragma once
// A web page inside a screen, as a stand-in for the phone's web view: it fetches documents (http and
// https through the HTTP client, file: from disk, about:blank) but never runs their scripts; it keeps
// the title, links and text of the loaded page for the app, the painter and the screen driver.
//
// Every navigation — the first load, each redirect (followed here one hop at a time, naming the address
// that answered with it), a clicked link, back and reload — is offered to the delegate first; a refused
// one requests nothing. Pages here hold no frames: every navigation is the page's own. A load that
// started ends in exactly one of didFinishLoad (2xx) or didFailLoad (transport failure, non-2xx, a
// refused redirect, or cancellation by a newer navigation). Redirects lead only to http and https
// pages, and a page from the network cannot open a file: link; only the app loads local files. The page is committed to the history only
// when it has loaded, so during the load of the second page canGoBack() is still false.
// Navigations start on a later turn of the main run loop, never inside the call that asked for them (a
// screen may load before it has built the rest of its views); a newer request replaces one not yet
// started. All callbacks arrive on the main thread.
//
// Where a browser engine is provided (WebViewBackend: the desktop window's), the engine fetches, runs
// the page's scripts and keeps the history, and the same contract holds: every navigation it starts,
// a script's and a redirect's too, is offered first, and the same rules apply.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/WeakBinding.h"
#include "platform/ui/View.h"
#include "platform/ui/WebViewBackend.h"
#include "platform/ui/WebViewDelegate.h"
#include "platform/ui/WebViewPage.h"

namespace platform {

class ScrollView;

class WebView : public View {
public:
    // Automatic detection of phone numbers, links and addresses in the page (kept for the painter).
    enum DataDetectorTypes : int {
        DataDetectorNone = 0,
        DataDetectorPhoneNumber = 1,
        DataDetectorLink = 2,
        DataDetectorAddress = 4,
        DataDetectorCalendarEvent = 8,
        DataDetectorAll = 15,
    };
    static constexpr int kMaxRedirects = 10;
    // Where estimatedProgress stands once a load has started (it reaches 1 when the load ends).
    static constexpr double kInitialProgress = 0.1;

    WebView();
    explicit WebView(Rect frame);
    ~WebView() override;

    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // Loads `url` as a new page (navigation type Other). A text that is not a valid URL (spaces, non-ASCII,
    // no scheme: the app escapes first) loads nothing and calls nothing.
    void loadRequest(const std::string& url);
    void reload();
    bool canGoBack() const;
    void goBack();
    bool isLoading() const { return loading_; }

    // The loaded page (empty before the first load has finished). The stand-in's: with an engine, only
    // currentURL() and evaluate() tell about the page.
    const WebViewPage& page() const { return index_ >= 0 ? history_[index_] : emptyPage(); }
    std::string currentURL() const;
    // Answers "document.title" with the page's title; any other script gives "" (scripts do not run).
    std::string evaluate(const std::string& script) const;

    double estimatedProgress() const { return progress_; }
    // Runs whenever estimatedProgress changes.
    std::function<void(double progress)> on_progress;

    // The page's own scroll view (bouncing, indicators, scrolling switched on or off by the app).
    const std::shared_ptr<ScrollView>& scrollView();
    int dataDetectorTypes() const { return dataDetectorTypes_; }
    void setDataDetectorTypes(int types) { dataDetectorTypes_ = types; }

    // The page engine's report that the person clicked a link of the page (resolved against the page's
    // address): a link-clicked navigation. Pages are not laid out here, so the screen driver reports the
    // clicks; the window host's engine will report its own.
    void clickLink(const std::string& url);
    // The stand-in's committed pages, oldest first, and the one shown.
    std::vector<std::string> backForwardList() const;
    int historyIndex() const { return index_; }

    // The engine made for every web view from its first navigation on, while a factory is set (the
    // desktop window sets it while it runs; tests and the scripted mode leave it empty).
    static void setBackendFactory(WebViewBackend::Factory factory);
    WebViewBackend* backend() const { return backend_.get(); }

    // What the engine reports (see WebViewBackend). engineNavigation() answers whether the navigation
    // may start: our rules first, then the delegate.
    bool engineNavigation(const WebViewNavigation& navigation);
    void engineStarted();
    void engineProgress(double progress);
    void engineFinished();
    void engineFailed(const WebViewError& error);

    void setFrame(Rect frame) override;
    std::string typeName() const override { return "WebView"; }

private:
    enum class Commit { Push, Replace, MoveTo };
    struct Load {
        WebViewNavigationType type = WebViewNavigationType::Other;
        Commit commit = Commit::Push;
        int targetIndex = -1;
        int redirects = 0;
        std::string requester;  // stays the same through its redirects
    };
    struct Fetched {
        int status = 0;
        std::string location;
        std::string body;
    };

    // Runs `start` on a later turn unless a newer request came first.
    void schedule(std::function<void(WebView&)> start);
    void begin(const std::string& url, WebViewNavigationType type, Commit commit, int targetIndex);
    void fetch(const std::string& url, bool fromCache);
    void received(const std::string& url, const Fetched& fetched);
    void failed(const WebViewError& error);
    void setProgress(double progress);
    bool offer(const WebViewNavigation& navigation);
    // The engine, made on first use when a factory is set.
    WebViewBackend* engine();
    void endLoad();
    static const WebViewPage& emptyPage();

    std::weak_ptr<WebViewDelegate> delegate_;
    std::vector<WebViewPage> history_;
    int index_ = -1;
    bool loading_ = false;
    Load load_;
    std::string loadingURL_;
    // A newer request replaces one not yet started; a newer navigation drops the outcomes of the one before.
    LatestCall request_;
    LatestCall navigation_;
    double progress_ = 0;
    std::shared_ptr<ScrollView> scrollView_;
    int dataDetectorTypes_ = DataDetectorPhoneNumber;
    std::unique_ptr<WebViewBackend> backend_;
    // The scheme of a load the app asked the engine for and the engine has not offered yet: the app
    // may load a local file, a page may not.
    std::string appLoadScheme_;
};

}  // namespace platform
