#pragma once
// Sideways drags over a web page that lies inside a pager (home's banners): on a phone a sideways swipe
// over a page that does not scroll sideways turns the pager. WebKit takes the mouse over its pages, so
// a press there is held back until the pointer shows what it is: moved beyond a tap's slop mostly
// sideways, over a page that does not scroll sideways, it is a drag of the view tree (the press and the
// moves go to the input sink, where the pager's pan takes them); released within the slop, or moved
// another way, it is the page's, and the held press goes to WebKit first, then what followed. Pages
// outside a pager take the mouse as before.

#include <functional>
#include <memory>

#include "platform/foundation/Geometry.h"

typedef struct _GtkWidget GtkWidget;

namespace platform {

class ScreenFit;
class View;
class WindowInputSink;

class WebPageDrags {
public:
    // `area` is the widget the screen is drawn in, at the layout's origin; `delivered` runs after the sink
    // was given something.
    WebPageDrags(GtkWidget* area, const ScreenFit& fit, WindowInputSink& sink, std::function<void()> delivered);
    ~WebPageDrags();
    WebPageDrags(const WebPageDrags&) = delete;
    WebPageDrags& operator=(const WebPageDrags&) = delete;

    // Watches the mouse over `page`, the widget showing `view`'s page (once per widget).
    void watch(GtkWidget* page, std::weak_ptr<View> view);

    // Whether a drag over `view` may turn a pager: an enclosing scroll view scrolls sideways.
    static bool insidePager(const View& view);

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace platform
