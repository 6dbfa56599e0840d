#pragma once
// The real web views of the window: while it lives, every platform web view gets a WebKit engine, and
// each engine's widget sits in the window's container over its web view's frame, scaled as the screen
// is. A page shows only where its web view shows on the screen (WebViewRegion): the widget is shaped to
// that region, which clips both what it draws and where it takes the mouse, and hidden when nothing of
// it is left. What lies outside the region is the painted picture underneath, so a side menu, an alert
// or the progress indicator over a page shows as the painter paints it.
//
// Website data (storage, caches) goes to the app home's "WebKit" and "Caches/WebKit" folders, never to
// the desktop's shared folders, so that two app homes never share a page's storage.

#include <memory>
#include <string>

typedef struct _GtkLayout GtkLayout;

namespace platform {

class ScreenFit;
class View;
class WebKitBackends;

class WebViewLayer {
public:
    // `fit` says where the screen shows in the container; `home` is the app home.
    WebViewLayer(GtkLayout* container, const ScreenFit& fit, const std::string& home);
    ~WebViewLayer();
    WebViewLayer(const WebViewLayer&) = delete;
    WebViewLayer& operator=(const WebViewLayer&) = delete;

    // Moves each engine's widget to its web view's place in `window` (laid out), shapes it to what shows
    // of it, hides the others.
    void place(const View* window);

    // Where the website data goes, under `home`.
    static std::string dataFolder(const std::string& home);
    static std::string cacheFolder(const std::string& home);

private:
    GtkLayout* container_;
    const ScreenFit& fit_;
    std::shared_ptr<WebKitBackends> backends_;
};

}  // namespace platform
