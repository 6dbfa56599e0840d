#pragma once
// Small Cairo steps shared by the painters: colours, rounded rectangles, hairlines and glyph-like marks.
// Everything is in the current user space (points); a hairline is one device pixel thick.

#include "platform/foundation/Color.h"
#include "platform/foundation/Geometry.h"

typedef struct _cairo cairo_t;

namespace platform {

class Shapes {
public:
    static void setColor(cairo_t* cr, const Color& color);
    // Adds a rectangle with rounded corners (radius clamped to half the shorter side) to the path.
    static void roundedRect(cairo_t* cr, Rect rect, double radius);
    static void fill(cairo_t* cr, Rect rect, const Color& color, double radius = 0);
    // A border of `width` drawn inside `rect`, as a layer border is.
    static void strokeInside(cairo_t* cr, Rect rect, const Color& color, double width, double radius = 0);
    // The thickness of one device pixel in points.
    static double hairline(cairo_t* cr);
    // A horizontal line `thickness` high with its top at `y`.
    static void horizontalLine(cairo_t* cr, double x0, double x1, double y, double thickness, const Color& color);
    // An open chevron inside `rect`, pointing right (or left), stroked `width` wide.
    static void chevron(cairo_t* cr, Rect rect, bool pointsRight, const Color& color, double width);
    static void circle(cairo_t* cr, Point centre, double radius, const Color& color);
};

}  // namespace platform
