/*
 * Wraps one ARGB32 Cairo image surface and the context drawing on it. The constructor sizes the
 * surface in pixels and scales the context, so every later call works in points. Each drawing
 * method builds and paints its own path, either directly through Cairo or through the platform's
 * Shapes and TextLayout helpers. save flushes the pixels and writes them out as PNG.
 */
#include "ArtworkCanvas.h"

#include <cairo.h>

#include <cmath>

#include "platform/render/Shapes.h"
#include "platform/text/TextLayout.h"
#include "platform/UsingPlatform.h"

namespace {
// Adds an open path through the points to the current path.
void addPolyline(cairo_t* cr, std::initializer_list<Point> points) {
    // The first point starts a new subpath with move_to and each later one extends it with
    // line_to, so an empty list adds nothing to the path.
    bool first = true;
    for (const Point& p : points) {
        if (first) cairo_move_to(cr, p.x, p.y);
        else cairo_line_to(cr, p.x, p.y);
        first = false;
    }
}
}  // namespace

// Pixel sizes are rounded to the nearest whole pixel: 44 points at scale 2 give 88 pixels, and
// 10.3 points at scale 2 give 21 (20.6 rounded up).
ArtworkCanvas::ArtworkCanvas(double width, double height, double scale)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(width * scale)),
                                          static_cast<int>(std::lround(height * scale)))),
      cr_(cairo_create(surface_)) {
    // Scaling once here is what lets every drawing method below take points rather than pixels.
    cairo_scale(cr_, scale, scale);
}

ArtworkCanvas::~ArtworkCanvas() {
    // Released in the reverse order of creation: the context first, then the surface it draws on.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void ArtworkCanvas::fill(const Color& color) {
    Shapes::setColor(cr_, color);
    cairo_paint(cr_);
}

void ArtworkCanvas::fillRoundedRect(Rect rect, double radius, const Color& color) {
    Shapes::fill(cr_, rect, color, radius);
}

void ArtworkCanvas::strokeRoundedRect(Rect rect, double radius, double lineWidth, const Color& color) {
    Shapes::strokeInside(cr_, rect, color, lineWidth, radius);
}

void ArtworkCanvas::fillCircle(Point centre, double radius, const Color& color) {
    Shapes::circle(cr_, centre, radius, color);
}

void ArtworkCanvas::strokeCircle(Point centre, double radius, double lineWidth, const Color& color) {
    // Discards any path left over from an earlier call, so this circle does not join it.
    cairo_new_path(cr_);
    // Pulling the path in by half the line width keeps the stroke inside the circle: radius 10
    // with width 2 strokes a path at 9, covering 8 to 10.
    cairo_arc(cr_, centre.x, centre.y, radius - lineWidth / 2, 0, 2 * M_PI);
    Shapes::setColor(cr_, color);
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke(cr_);
}

void ArtworkCanvas::polyline(std::initializer_list<Point> points, double lineWidth, const Color& color) {
    cairo_new_path(cr_);
    addPolyline(cr_, points);
    Shapes::setColor(cr_, color);
    cairo_set_line_width(cr_, lineWidth);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr_);
}

void ArtworkCanvas::fillPolygon(std::initializer_list<Point> points, const Color& color) {
    cairo_new_path(cr_);
    addPolyline(cr_, points);
    cairo_close_path(cr_);
    Shapes::setColor(cr_, color);
    cairo_fill(cr_);
}

void ArtworkCanvas::text(const std::string& text, const Font& font, const Color& color, Point centre) {
    TextLayout layout(text, font);
    const Size size = layout.size();
    // Shifting by half the measured size puts the layout's top-left corner where its box ends up
    // centred on the point.
    layout.paint(cr_, Point{centre.x - size.width / 2, centre.y - size.height / 2}, color);
}

bool ArtworkCanvas::save(const std::string& path) const {
    cairo_surface_flush(surface_);
    // Flushing first makes sure all pending drawing has reached the surface; any Cairo status
    // other than success becomes false.
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}
