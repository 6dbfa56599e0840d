#pragma once
// The real web views of the window: while it lives, every platform web view gets a WebKit engine, and
// each engine's widget sits in the window's container over its web view's frame, shown only while
// its web view is shown in the window (the container clips what lies outside it). The widgets lie over the painted picture: views the app puts
// over a web view's frame (a spinner, an alert) are hidden under the page.

#include <memory>

typedef struct _GtkLayout GtkLayout;

namespace platform {

class View;
class WebKitBackends;

class WebViewLayer {
public:
    // `scale`: window pixels per point.
    WebViewLayer(GtkLayout* container, double scale);
    ~WebViewLayer();
    WebViewLayer(const WebViewLayer&) = delete;
    WebViewLayer& operator=(const WebViewLayer&) = delete;

    // Moves each engine's widget to its web view's place in `window` (laid out), hides the others.
    void place(const View* window);

private:
    GtkLayout* container_;
    double scale_;
    std::shared_ptr<WebKitBackends> backends_;
};

}  // namespace platform
