#pragma once
// A picture being drawn: a Cairo surface of a size in points at a pixel scale, with the few strokes the
// artwork needs. Text goes through the app's text engine, so the pictures use the app's font.

#include <string>

#include "platform/foundation/Color.h"
#include "platform/foundation/Geometry.h"
#include "platform/text/Font.h"
#include "platform/UsingPlatform.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

class ArtworkCanvas {
public:
    ArtworkCanvas(double width, double height, double scale);
    ~ArtworkCanvas();
    ArtworkCanvas(const ArtworkCanvas&) = delete;
    ArtworkCanvas& operator=(const ArtworkCanvas&) = delete;

    cairo_t* cr() const { return cr_; }
    double width() const { return width_; }
    double height() const { return height_; }
    Point centre() const { return Point{width_ / 2, height_ / 2}; }

    void fill(const Color& color);
    void fillRoundedRect(Rect rect, double radius, const Color& color);
    void strokeRoundedRect(Rect rect, double radius, double lineWidth, const Color& color);
    void fillCircle(Point centre, double radius, const Color& color);
    void strokeCircle(Point centre, double radius, double lineWidth, const Color& color);
    // An open line through the points, with round caps and joins.
    void polyline(std::initializer_list<Point> points, double lineWidth, const Color& color);
    void fillPolygon(std::initializer_list<Point> points, const Color& color);
    // Text centred on `centre`.
    void text(const std::string& text, const Font& font, const Color& color, Point centre);

    // Writes the picture as PNG; false on failure.
    bool save(const std::string& path) const;

private:
    double width_;
    double height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};
