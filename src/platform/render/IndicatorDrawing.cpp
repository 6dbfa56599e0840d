/*
 * Paints the progress views from their own bounds size and colours, with everything centred or
 * anchored in local space. The spinner and the ring wrap their translation and line settings in a
 * save and restore, so those settings do not reach later drawing.
 */
#include "platform/render/IndicatorDrawing.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/render/ControlDrawing.h"
#include "platform/render/Shapes.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/ProgressView.h"

namespace platform {

void IndicatorDrawing::paintActivityIndicator(cairo_t* cr, const ActivityIndicatorView& view) {
    const Size size = view.bounds().size;
    const double radius = std::min(size.width, size.height) / 2;
    // The spinner's radius is half the shorter side, so a view with zero width or height draws
    // nothing.
    if (radius <= 0) return;
    const Color color =
        view.color().value_or(view.style() == ActivityIndicatorStyle::Gray ? Color::gray(0.5) : Color::white());
    constexpr int kSpokes = 12;
    // Each spoke runs from 45% of the radius to the rim less half the line width, so its round cap
    // stays inside the view. The width is 18% of the radius but at least 1. For radius 20 that
    // gives inner 9, width 3.6 and outer 18.2.
    const double inner = radius * 0.45, width = std::max(1.0, radius * 0.18);
    cairo_save(cr);
    cairo_translate(cr, size.width / 2, size.height / 2);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < kSpokes; ++i) {
        // Spoke 0 points straight up, and each next spoke is 30° further clockwise because y grows
        // downward.
        const double angle = -M_PI / 2 + i * 2 * M_PI / kSpokes;
        cairo_new_path(cr);
        cairo_move_to(cr, inner * std::cos(angle), inner * std::sin(angle));
        cairo_line_to(cr, (radius - width / 2) * std::cos(angle), (radius - width / 2) * std::sin(angle));
        // The head of the turning spokes is the brightest; the tail fades.
        Shapes::setColor(cr, color.withAlpha(color.alpha * (1.0 - 0.7 * i / kSpokes)));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void IndicatorDrawing::paintProgressView(cairo_t* cr, const ProgressView& view) {
    const Size size = view.bounds().size;
    Shapes::fill(cr, Rect(Point{}, size), view.trackTintColor().value_or(Color::rgb(183, 183, 183)));
    // The fill is the width times progress(), as given: 0.25 on a 200-point bar fills 50 points.
    Shapes::fill(cr, Rect(0, 0, size.width * view.progress(), size.height),
                 view.progressTintColor().value_or(ControlDrawing::tint(view)));
}

void IndicatorDrawing::paintCircularProgress(cairo_t* cr, const CircularProgressView& view) {
    const Size size = view.bounds().size;
    const double line = view.lineWidth();
    // Half the line width is taken off the radius so the stroke stays inside the bounds.
    const double radius = std::min(size.width, size.height) / 2 - line / 2;
    if (radius <= 0 || line <= 0) return;
    const double cx = size.width / 2, cy = size.height / 2;
    cairo_save(cr);
    cairo_set_line_width(cr, line);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    Shapes::setColor(cr, view.trackTintColor());
    cairo_stroke(cr);
    // The arc starts at the top and runs clockwise for progress()*360°. At zero progress only the
    // track shows.
    if (view.progress() > 0) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, radius, -M_PI / 2, -M_PI / 2 + view.progress() * 2 * M_PI);
        Shapes::setColor(cr, view.progressTintColor());
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace platform
