/*
 * Builds Cairo paths and paints them in the current user space. Each painting helper starts a new
 * path, sets the source colour, then fills or strokes, so the path is empty afterwards but the
 * source, the line width and, after chevron, the cap and join stay changed for later drawing.
 * roundedRect only adds to the path, and both fill and strokeInside use it.
 */
#include "platform/render/Shapes.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace platform {

void Shapes::setColor(cairo_t* cr, const Color& color) {
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
}

void Shapes::roundedRect(cairo_t* cr, Rect rect, double radius) {
    // The radius is kept between 0 and half the shorter side, so a 40×20 rectangle with radius 15
    // gets 10 and its short ends become half circles; a negative size gives 0 through the inner
    // max.
    const double r = std::clamp(radius, 0.0, std::max(0.0, std::min(rect.width(), rect.height()) / 2));
    if (r <= 0) {
        cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
        return;
    }
    // A new sub-path keeps the first arc from being joined by a line to any current point. The
    // quarter arcs go top-right, bottom-right, bottom-left, top-left, with Cairo adding the
    // straight sides between them, and close_path draws the top edge.
    cairo_new_sub_path(cr);
    cairo_arc(cr, rect.maxX() - r, rect.minY() + r, r, -M_PI / 2, 0);
    cairo_arc(cr, rect.maxX() - r, rect.maxY() - r, r, 0, M_PI / 2);
    cairo_arc(cr, rect.minX() + r, rect.maxY() - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, rect.minX() + r, rect.minY() + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Shapes::fill(cairo_t* cr, Rect rect, const Color& color, double radius) {
    // An empty rectangle or a fully transparent colour draws nothing; new_path drops any leftover
    // path so that only this shape is filled.
    if (rect.isEmpty() || color.alpha <= 0) return;
    cairo_new_path(cr);
    roundedRect(cr, rect, radius);
    setColor(cr, color);
    cairo_fill(cr);
}

void Shapes::strokeInside(cairo_t* cr, Rect rect, const Color& color, double width, double radius) {
    if (rect.isEmpty() || width <= 0 || color.alpha <= 0) return;
    // The border is limited to half the shorter side, and the stroke runs along its own middle:
    // the rectangle is inset by w/2 and the radius cut by w/2, so the stroke's outer edge lies on
    // rect. For example, width 2 and radius 8 on a 100×40 rect stroke a 98×38 rect at radius 7.
    const double w = std::min(width, std::min(rect.width(), rect.height()) / 2);
    cairo_new_path(cr);
    roundedRect(cr, rect.insetBy(w / 2, w / 2), std::max(0.0, radius - w / 2));
    setColor(cr, color);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

double Shapes::hairline(cairo_t* cr) {
    double dx = 1, dy = 1;
    // One device unit is converted to user units, so under a 2× scale dy becomes 0.5; only the
    // vertical distance is used, and 1 is returned when it comes out as 0.
    cairo_device_to_user_distance(cr, &dx, &dy);
    return std::fabs(dy) > 0 ? std::fabs(dy) : 1;
}

void Shapes::horizontalLine(cairo_t* cr, double x0, double x1, double y, double thickness, const Color& color) {
    // The line is drawn as a filled rectangle rather than a stroke, so its top is at y and it is
    // exactly `thickness` tall.
    fill(cr, Rect(x0, y, x1 - x0, thickness), color);
}

void Shapes::chevron(cairo_t* cr, Rect rect, bool pointsRight, const Color& color, double width) {
    cairo_new_path(cr);
    // Every point is pulled in by half the stroke width so the round caps and join stay inside
    // rect; the tip sits at the vertical middle of the pointed side.
    const double inset = width / 2;
    const double tipX = pointsRight ? rect.maxX() - inset : rect.minX() + inset;
    const double tailX = pointsRight ? rect.minX() + inset : rect.maxX() - inset;
    cairo_move_to(cr, tailX, rect.minY() + inset);
    cairo_line_to(cr, tipX, rect.midY());
    cairo_line_to(cr, tailX, rect.maxY() - inset);
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Shapes::circle(cairo_t* cr, Point centre, double radius, const Color& color) {
    if (radius <= 0) return;
    cairo_new_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * M_PI);
    setColor(cr, color);
    cairo_fill(cr);
}

}  // namespace platform
