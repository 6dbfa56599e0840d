/*
 * Builds the paint-order list of views on screen and marks what hides each one. collect() walks
 * the tree depth-first, parent before children, carrying each view's window origin, the current
 * clip, the running opacity and inherited hiddenness downward. walk() then picks the entries whose
 * fill is strong enough to cover, and for each shown entry looks for a later one whose visible
 * rect holds its own. textOf() stands apart: it reads a view's own text, and web views below a
 * minimum size give none.
 */
#include "platform/automation/ScreenWalker.h"

#include <algorithm>

#include "platform/render/Painter.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"

namespace platform {

namespace {

constexpr double kTransparent = 0.01;
// Slack in points for holds(), so a covering rect that differs from the inner one only by rounding
// still holds it.
constexpr double kTolerance = 0.5;

bool holds(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() - kTolerance && inner.maxX() <= outer.maxX() + kTolerance &&
           inner.minY() >= outer.minY() - kTolerance && inner.maxY() <= outer.maxY() + kTolerance;
}

// Appends `view` and then, recursively, every descendant, so a parent's order is below all its
// descendants' and siblings follow subviews() order. `origin` is the view's top-left in window
// coordinates; `clip` is what the ancestors and the screen leave.
void collect(const std::shared_ptr<View>& view, Point origin, Rect clip, double opacity, bool hidden,
             std::vector<ViewOnScreen>& out) {
    ViewOnScreen entry;
    entry.view = view;
    // The order equals the entry's index in `out`; walk() compares orders to tell which of two
    // entries is painted later.
    entry.order = out.size();
    entry.frame = Rect(origin, view->bounds().size);
    entry.opacity = opacity * view->alpha();
    // The transparency test looks at this view's own alpha, not the accumulated opacity, while
    // hiddenness, once set, passes to every descendant.
    entry.hidden = hidden || view->isHidden() || view->alpha() < kTransparent;
    entry.visibleRect = entry.frame.intersection(clip);
    out.push_back(entry);

    // Only a clipping view narrows its children's clip; otherwise children may draw outside it and
    // keep the inherited clip.
    const Rect childClip = view->clipsToBounds() ? entry.visibleRect : clip;
    // A view's bounds origin shifts its content: a view at window x 0 with bounds.origin.x 50
    // places a child whose frame x is 60 at window x 10.
    const Point contentOrigin{origin.x - view->bounds().origin.x, origin.y - view->bounds().origin.y};
    // The subviews are held in a local by value, so the loop runs over a list that does not change
    // under it.
    const auto subviews = view->subviews();
    for (const auto& sub : subviews) {
        collect(sub, Point{contentOrigin.x + sub->frame().x(), contentOrigin.y + sub->frame().y()}, childClip,
                entry.opacity, entry.hidden, out);
    }
}

// True when an entry is shown, has visible area and has a painter fill whose alpha times the
// inherited opacity reaches kCoveringOpacity; a view with no fill never covers. For example, a
// backdrop at alpha 0.4 under a parent at 0.5 gives 0.2 and covers nothing.
bool covers(const ViewOnScreen& top) {
    if (top.hidden || top.visibleRect.isEmpty()) return false;
    auto fill = Painter::fillColor(*top.view);
    return fill && fill->alpha * top.opacity >= ScreenWalker::kCoveringOpacity;
}

}  // namespace

// The checks run in the same order as in isVisible(), so the reason given is the first one that
// fails.
std::string ViewOnScreen::whyNotVisible() const {
    if (hidden) return "hidden";
    if (visibleRect.isEmpty()) return "off screen or clipped away";
    if (coveredBy) return "covered by " + coveredBy->typeName();
    return "";
}

std::vector<ViewOnScreen> ScreenWalker::walk(const std::shared_ptr<View>& root) {
    std::vector<ViewOnScreen> views;
    if (!root) return views;
    // The root sits at the window origin, and its own size is the first clip, standing for the
    // screen's bounds.
    collect(root, Point{}, Rect(Point{}, root->bounds().size), 1, false, views);
    // Later views that fill a rectangle hide what lies wholly inside it.
    std::vector<const ViewOnScreen*> covering;
    // `covering` points into `views`, which gets no more entries after collect(), so the pointers
    // stay valid; they are kept in ascending paint order.
    for (const auto& entry : views)
        if (covers(entry)) covering.push_back(&entry);
    for (auto& entry : views) {
        if (entry.hidden || entry.visibleRect.isEmpty()) continue;
        // Scans the covers from the last painted backward, so the first match is the topmost; a
        // view's own ancestors, painted before it, can never cover it.
        for (auto it = covering.rbegin(); it != covering.rend(); ++it) {
            const ViewOnScreen& top = **it;
            if (top.order <= entry.order) break;
            if (holds(top.visibleRect, entry.visibleRect)) {
                entry.coveredBy = top.view;
                break;
            }
        }
    }
    return views;
}

std::string ScreenWalker::textOf(const View& view) {
    if (auto* web = dynamic_cast<const WebView*>(&view)) {
        // A page draws inside its web view only: one too small for a line of text shows none of it.
        const Size size = web->bounds().size;
        // Either side below kSmallestTextSide is enough: a web view 1 point wide and 300 high
        // gives "".
        if (size.width < kSmallestTextSide || size.height < kSmallestTextSide) return "";
        return web->page().text();
    }
    return view.displayText();
}

}  // namespace platform
