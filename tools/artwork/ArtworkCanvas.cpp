#include "ArtworkCanvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/text/TextLayout.h"

namespace {
void setColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha); }

void roundedPath(cairo_t* cr, Rect r, double radius) {
    radius = std::min(radius, std::min(r.width(), r.height()) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, r.maxX() - radius, r.minY() + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, r.maxX() - radius, r.maxY() - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, r.minX() + radius, r.maxY() - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, r.minX() + radius, r.minY() + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}
}  // namespace

ArtworkCanvas::ArtworkCanvas(double width, double height, double scale)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(width * scale)),
                                          static_cast<int>(std::lround(height * scale)))),
      cr_(cairo_create(surface_)) {
    cairo_scale(cr_, scale, scale);
}

ArtworkCanvas::~ArtworkCanvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void ArtworkCanvas::fill(const Color& color) {
    setColor(cr_, color);
    cairo_paint(cr_);
}

void ArtworkCanvas::fillRoundedRect(Rect rect, double radius, const Color& color) {
    cairo_new_path(cr_);
    roundedPath(cr_, rect, radius);
    setColor(cr_, color);
    cairo_fill(cr_);
}

void ArtworkCanvas::strokeRoundedRect(Rect rect, double radius, double lineWidth, const Color& color) {
    cairo_new_path(cr_);
    roundedPath(cr_, rect.insetBy(lineWidth / 2, lineWidth / 2), std::max(0.0, radius - lineWidth / 2));
    setColor(cr_, color);
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke(cr_);
}

void ArtworkCanvas::fillCircle(Point centre, double radius, const Color& color) {
    cairo_new_path(cr_);
    cairo_arc(cr_, centre.x, centre.y, radius, 0, 2 * M_PI);
    setColor(cr_, color);
    cairo_fill(cr_);
}

void ArtworkCanvas::strokeCircle(Point centre, double radius, double lineWidth, const Color& color) {
    cairo_new_path(cr_);
    cairo_arc(cr_, centre.x, centre.y, radius - lineWidth / 2, 0, 2 * M_PI);
    setColor(cr_, color);
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke(cr_);
}

void ArtworkCanvas::polyline(std::initializer_list<Point> points, double lineWidth, const Color& color) {
    cairo_new_path(cr_);
    bool first = true;
    for (const Point& p : points) {
        if (first) cairo_move_to(cr_, p.x, p.y);
        else cairo_line_to(cr_, p.x, p.y);
        first = false;
    }
    setColor(cr_, color);
    cairo_set_line_width(cr_, lineWidth);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr_);
}

void ArtworkCanvas::fillPolygon(std::initializer_list<Point> points, const Color& color) {
    cairo_new_path(cr_);
    bool first = true;
    for (const Point& p : points) {
        if (first) cairo_move_to(cr_, p.x, p.y);
        else cairo_line_to(cr_, p.x, p.y);
        first = false;
    }
    cairo_close_path(cr_);
    setColor(cr_, color);
    cairo_fill(cr_);
}

void ArtworkCanvas::text(const std::string& text, const Font& font, const Color& color, Point centre) {
    TextLayout layout(text, font);
    const Size size = layout.size();
    layout.paint(cr_, Point{centre.x - size.width / 2, centre.y - size.height / 2}, color);
}

bool ArtworkCanvas::save(const std::string& path) const {
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}
