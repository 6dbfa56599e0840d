#pragma once
// The real web views of the window: while it lives, every platform web view gets a WebKit engine, and
// each engine's widget sits in the window's container over its web view's frame, scaled as the screen
// is. A page shows only where its web view shows on the screen (WebViewRegion), and the widget is
// hidden when nothing of it is left. Otherwise the widget takes the mouse only inside that region (its
// input shape) less the screen's left edge, where a drag is the navigation's back swipe (and a page
// inside a pager hands sideways drags to it: WebPageDrags); and once WebKit has drawn the page, the
// views that lie over the web view are painted
// over it, as the painter paints them: a menu or a banner hides the page where it lies, page dots or a
// translucent indicator blend with it. (A toolkit child window draws across its whole rectangle, and
// nothing under it is drawn again where it is, so what lies over it has to be drawn by it.)
//
// Website data (storage, caches) goes to the app home's "WebKit" and "Caches/WebKit" folders, never to
// the desktop's shared folders, so that two app homes never share a page's storage.

#include <memory>
#include <string>

typedef struct _GtkLayout GtkLayout;
typedef struct _GtkWidget GtkWidget;
typedef struct _cairo cairo_t;

namespace platform {

class ScreenFit;
class View;
class WebKitBackends;
class WebPageDrags;

class WebViewLayer {
public:
    // `fit` says where the screen shows in the container; `home` is the app home.
    WebViewLayer(GtkLayout* container, const ScreenFit& fit, const std::string& home);
    ~WebViewLayer();
    WebViewLayer(const WebViewLayer&) = delete;
    WebViewLayer& operator=(const WebViewLayer&) = delete;

    // Pages placed from now on hand sideways drags inside a pager to `drags` (null: none do).
    void setPageDrags(WebPageDrags* drags) { drags_ = drags; }

    // Moves each engine's widget to its web view's place in `window` (laid out), shapes it to what shows
    // of it, hides the others.
    void place(const View* window);

    // Where the website data goes, under `home`.
    static std::string dataFolder(const std::string& home);
    static std::string cacheFolder(const std::string& home);

private:
    static int drawAbove(GtkWidget* widget, cairo_t* cr, WebViewLayer* self);

    GtkLayout* container_;
    const ScreenFit& fit_;
    std::shared_ptr<WebKitBackends> backends_;
    WebPageDrags* drags_ = nullptr;
};

}  // namespace platform
