/*
 * Draws the shared figures on the canvas's Cairo context, in points around a given centre. person
 * uses the canvas's circle for the head and a closed half-disc for the shoulders. star traces ten
 * alternating points. pencil draws in a translated and rotated frame that it saves and restores.
 * circularArrow strokes an arc, then adds a triangular head through the canvas's fillPolygon. Each
 * figure sets its own colour before painting, so figures may be drawn in any order.
 */
#include "ArtworkFigures.h"

#include <cairo.h>

#include <cmath>

#include "ArtworkCanvas.h"
#include "platform/render/Shapes.h"
#include "platform/UsingPlatform.h"

void ArtworkFigures::person(ArtworkCanvas& c, Point centre, double size, const Color& color) {
    // The head sits 0.18 of size above the centre with radius 0.2 of size: for size 30, a radius
    // of 6 centred 5.4 above.
    c.fillCircle(Point{centre.x, centre.y - size * 0.18}, size * 0.2, color);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    // In Cairo's y-down space an arc from pi to 2 pi runs over the top half, so closing it gives a
    // dome whose flat base lies 0.42 of size below the centre; for size 30 the dome's radius is
    // 10.2 and its base 12.6 below.
    cairo_arc(cr, centre.x, centre.y + size * 0.42, size * 0.34, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    Shapes::setColor(cr, color);
    cairo_fill(cr);
}

void ArtworkFigures::star(ArtworkCanvas& c, Point centre, double radius, const Color& color, double lineWidth) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    const double inner = radius * 0.45;
    // Even steps are tips at the full radius and odd ones notches at 0.45 of it; steps of pi/5
    // give ten vertices, and starting at -pi/2 puts the first tip straight up.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? radius : inner;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double x = centre.x + r * std::cos(angle);
        const double y = centre.y + r * std::sin(angle);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    Shapes::setColor(cr, color);
    // A positive width strokes the outline with round joins that soften the tips; zero or below
    // fills the shape instead.
    if (lineWidth > 0) {
        cairo_set_line_width(cr, lineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void ArtworkFigures::pencil(ArtworkCanvas& c, Point centre, double length, double width, const Color& color) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    // A rotation of 3 pi/4 turns the +x axis toward the bottom left in y-down coordinates, so the
    // point drawn at +half ends there.
    cairo_rotate(cr, 3 * M_PI / 4);
    const double half = length / 2;
    const double tip = width * 1.1;
    const double band = width * 0.45;
    Shapes::setColor(cr, color);
    // The body after a gap that marks the ferrule, then the point.
    cairo_new_path(cr);
    cairo_rectangle(cr, -half, -width / 2, band, width);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The body starts a quarter width after the band, leaving the gap; with width 14 the band is
    // 6.3 long, the gap 3.5 and the point 15.4.
    cairo_move_to(cr, -half + band + width * 0.25, -width / 2);
    cairo_line_to(cr, half - tip, -width / 2);
    cairo_line_to(cr, half, 0);
    cairo_line_to(cr, half - tip, width / 2);
    cairo_line_to(cr, -half + band + width * 0.25, width / 2);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Undoes the translate and rotate, so later drawing uses the canvas's plain points.
    cairo_restore(cr);
}

void ArtworkFigures::circularArrow(ArtworkCanvas& c, Point centre, double radius, double lineWidth,
                                   const Color& color) {
    cairo_t* cr = c.cr();
    const double start = -M_PI / 3;
    // The arc spans 1.6 pi, leaving a fifth of the circle open; Cairo's increasing angles turn
    // clockwise on a y-down screen.
    const double end = start + 1.6 * M_PI;
    cairo_new_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, start, end);
    Shapes::setColor(cr, color);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The head points along the turn at the arc's end.
    const Point tipBase{centre.x + radius * std::cos(end), centre.y + radius * std::sin(end)};
    // A quarter turn past the end angle is the arc's direction of travel there, so the tip points
    // onward. The two base points lie out and in along the radius: with lineWidth 2 the head
    // reaches 4.4 ahead and its base is 8.8 wide.
    const double along = end + M_PI / 2;
    const double head = lineWidth * 2.2;
    const Point forward{std::cos(along), std::sin(along)};
    const Point outward{std::cos(end), std::sin(end)};
    c.fillPolygon({Point{tipBase.x + forward.x * head, tipBase.y + forward.y * head},
                   Point{tipBase.x + outward.x * head, tipBase.y + outward.y * head},
                   Point{tipBase.x - outward.x * head, tipBase.y - outward.y * head}},
                  color);
}
