#pragma once
// The part of a web view that the screen shows, in window pixels: its frame, cut to what its clipping
// ancestors and the screen leave of it, less every view painted after it (that is not inside it) that
// paints something there: a fill of any opacity, text, a picture, a control, another page. A side menu,
// an alert's or a popup's dimmed backdrop, the progress indicator, a banner or a screen being pushed
// over it all take their place from the page. The window shows the native page only there.

#include <memory>

typedef struct _cairo_region cairo_region_t;

namespace platform {

class ScreenFit;
class View;

class WebViewRegion {
public:
    struct Destroy {
        void operator()(cairo_region_t* region) const;
    };
    using Region = std::unique_ptr<cairo_region_t, Destroy>;

    // Empty when the view is hidden, clipped or covered wholly, or not in `window`'s tree.
    static Region of(const View& webView, const View& window, const ScreenFit& fit);
};

}  // namespace platform
