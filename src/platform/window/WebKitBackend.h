#pragma once
// A platform web view's engine in the window: a WebKitGTK view (a child widget the window places over
// the web view's frame). Every navigation WebKit is about to make, for the main frame or a sub-frame,
// a link, a script or a redirect, waits for the web view's answer (decide-policy, answered on a later
// run-loop turn); what WebKit reports goes to the web view as run-loop tasks, so the app sees it
// between turns like any other event and the window repaints after it. WebKit may announce a page's
// title after the page finished loading, so the title is read from the page itself before the web
// view hears that the load finished: its delegate reads the title there.

#include <memory>
#include <string>

#include "platform/ui/WebViewBackend.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _GCancellable GCancellable;

namespace platform {

class View;
class WebKitBackends;

class WebKitBackend : public WebViewBackend {
public:
    // `zoom`: CSS pixels to window pixels (the window's scale), so a page lays out in points.
    WebKitBackend(WebView& view, double zoom, std::shared_ptr<WebKitBackends> registry);
    ~WebKitBackend() override;
    WebKitBackend(const WebKitBackend&) = delete;
    WebKitBackend& operator=(const WebKitBackend&) = delete;

    void load(const std::string& url) override;
    void reload() override;
    void goBack() override;
    bool canGoBack() const override;
    std::string currentURL() const override;
    std::string title() const override;

    // The platform web view (null once it has gone) and the widget that shows its page.
    std::shared_ptr<View> view() const { return view_.lock(); }
    GtkWidget* widget() const;

private:
    struct Signals;

    // Reads document.title from the finished page, then reports the end of load `load`.
    void finish(unsigned long load);
    // Tells the web view the load ended: finished, or failed when the server answered outside 2xx.
    void reportFinish();

    std::weak_ptr<View> view_;
    WebKitWebView* web_;
    std::shared_ptr<WebKitBackends> registry_;
    // Stops script calls still under way when this goes.
    GCancellable* cancellable_;
    // Counts the loads that started, so a late answer about one never ends the next.
    unsigned long load_ = 0;
    // A load finished and its end waits for its title.
    bool finishPending_ = false;
    // The HTTP status of the main document being loaded (0 for local pages).
    unsigned status_ = 0;
    // document.title as read when the page finished, or as WebKit announced it since.
    std::string title_;
};

}  // namespace platform
