/*
 * Finds a web view's visible pixels in one recursive Walk over the window's tree in paint order.
 * Views before the target only pass the walk on; the target adds its clipped frame to the region;
 * each later visible view that paints something subtracts its clipped frame. The walk stops once
 * the region is empty after the target, and a target never reached yields an empty region.
 */
#include "platform/window/WebViewRegion.h"

#include <cairo.h>

#include <cmath>

#include "platform/render/Painter.h"
#include "platform/ui/View.h"
#include "platform/window/ScreenFit.h"

namespace platform {

namespace {

// Alphas below this count as invisible, for a view's own alpha and for a fill's alpha times the
// opacity above it.
constexpr double kTransparent = 0.01;

// The walk in paint order: back to front, each view before its subviews.
class Walk {
public:
    Walk(const View& target, const ScreenFit& fit) : target_(target), fit_(fit), region_(cairo_region_create()) {}

    void visit(const View& view, Point origin, Rect clip, double opacity) {
        if (done_) return;
        // `origin` is the view's top-left in window points; `clip` is what its clipping ancestors
        // leave.
        const Rect visible = Rect(origin, view.bounds().size).intersection(clip);
        // Accumulated opacity: a view at 0.5 inside one at 0.5 paints at 0.25; covers uses this,
        // while `hidden` looks only at the view's own alpha.
        const double alpha = opacity * view.alpha();
        const bool hidden = view.isHidden() || view.alpha() < kTransparent;
        if (&view == &target_) {
            if (!hidden && !visible.isEmpty()) {
                const cairo_rectangle_int_t shown = pixels(visible);
                cairo_region_union_rectangle(region_.get(), &shown);
            }
            found_ = true;
            // Empty here means nothing of the target shows, so the rest of the walk is skipped.
            done_ = cairo_region_is_empty(region_.get());
            return;  // what lies inside a web view is its page's
        }
        // Nothing under a hidden view paints, the web view included.
        if (hidden) return;
        // Only views painted after the target get this far with `found_` set; the target's own
        // subviews never do.
        if (found_ && !visible.isEmpty() && covers(view, alpha)) {
            const cairo_rectangle_int_t covered = pixels(visible);
            cairo_region_subtract_rectangle(region_.get(), &covered);
            done_ = cairo_region_is_empty(region_.get());
        }
        // A clipping view narrows what its subviews may show or cover; otherwise they keep the
        // parent's clip.
        const Rect childClip = view.clipsToBounds() ? visible : clip;
        // Subframes are in the parent's bounds coordinates, so a bounds origin of (0, 200) moves
        // every subview 200 points up.
        const Point contentOrigin{origin.x - view.bounds().origin.x, origin.y - view.bounds().origin.y};
        const auto subviews = view.subviews();
        for (const auto& sub : subviews)
            visit(*sub, Point{contentOrigin.x + sub->frame().x(), contentOrigin.y + sub->frame().y()}, childClip,
                  alpha);
    }

    WebViewRegion::Region result() {
        // A target not in the tree gives a fresh empty region.
        if (!found_) return WebViewRegion::Region(cairo_region_create());
        return std::move(region_);
    }

private:
    static bool covers(const View& view, double alpha) {
        // A fill counts only when its alpha times the accumulated opacity reaches the threshold;
        // otherwise the painter decides whether the view paints content.
        if (const auto fill = Painter::fillColor(view); fill && fill->alpha * alpha >= kTransparent) return true;
        return Painter::paintsContent(view);
    }

    // Edges rounded alike, so that a cover's edge and the page's meet on the same pixel.
    cairo_rectangle_int_t pixels(const Rect& points) const {
        const Rect r = fit_.toPixels(points);
        const int x0 = static_cast<int>(std::lround(r.minX())), y0 = static_cast<int>(std::lround(r.minY()));
        const int x1 = static_cast<int>(std::lround(r.maxX())), y1 = static_cast<int>(std::lround(r.maxY()));
        // Width and height are not raised to at least 1: edges at 10.4 and 10.6 pixels both round
        // to 10, an empty rectangle.
        return cairo_rectangle_int_t{x0, y0, x1 - x0, y1 - y0};
    }

    const View& target_;
    const ScreenFit& fit_;
    WebViewRegion::Region region_;
    bool found_ = false;
    bool done_ = false;
};

}  // namespace

void WebViewRegion::Destroy::operator()(cairo_region_t* region) const { cairo_region_destroy(region); }

WebViewRegion::Region WebViewRegion::of(const View& webView, const View& window, const ScreenFit& fit) {
    Walk walk(webView, fit);
    // The walk starts at the window, clipped to its own bounds, at full opacity.
    walk.visit(window, Point{}, Rect(Point{}, window.bounds().size), 1);
    return walk.result();
}

}  // namespace platform
