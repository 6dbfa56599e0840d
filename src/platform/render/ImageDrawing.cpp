#include "platform/render/ImageDrawing.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/Shapes.h"
#include "platform/ui/Image.h"

namespace platform {

namespace {

// A Cairo view of the picture's pixels, which already are premultiplied ARGB32 rows without padding.
// Used only as a source: Cairo never writes through it.
class ImageSurface {
public:
    explicit ImageSurface(const Image& image)
        : ImageSurface(image.pixels().data(), image.pixelWidth(), image.pixelHeight()) {}
    explicit ImageSurface(const Image::Level& level) : ImageSurface(level.pixels->data(), level.width, level.height) {}
    ImageSurface(const std::uint32_t* pixels, int w, int h) {
        if (w <= 0 || h <= 0 || cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w) != w * 4) return;
        auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels));
        surface_ = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, w, h, w * 4);
        pattern_ = cairo_pattern_create_for_surface(surface_);
        // Padding keeps the edges solid when a small picture is scaled up.
        cairo_pattern_set_extend(pattern_, CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(pattern_, CAIRO_FILTER_GOOD);
    }
    ~ImageSurface() {
        if (pattern_) cairo_pattern_destroy(pattern_);
        if (surface_) cairo_surface_destroy(surface_);
    }
    ImageSurface(const ImageSurface&) = delete;
    ImageSurface& operator=(const ImageSurface&) = delete;
    cairo_pattern_t* pattern() const { return pattern_; }

private:
    cairo_surface_t* surface_ = nullptr;
    cairo_pattern_t* pattern_ = nullptr;
};

// Maps the part `source` of the picture (in points) onto `target`, then paints (or masks with the
// current source when `mask` is set). `pixelsPerPoint` is the surface's pixels for each of the picture's points.
void drawPart(cairo_t* cr, const ImageSurface& surface, Size pixelsPerPoint, Rect source, Rect target, double opacity,
              bool mask) {
    if (source.isEmpty() || target.isEmpty() || !surface.pattern()) return;
    cairo_save(cr);
    cairo_rectangle(cr, target.x(), target.y(), target.width(), target.height());
    cairo_clip(cr);
    cairo_matrix_t matrix;
    // Pattern space is pixels, user space points:
    // pixel = pixelsPerPoint * (source.origin + (user - target.origin) * source.size / target.size).
    const double sx = source.width() / target.width();
    const double sy = source.height() / target.height();
    cairo_matrix_init_scale(&matrix, pixelsPerPoint.width, pixelsPerPoint.height);
    cairo_matrix_translate(&matrix, source.x(), source.y());
    cairo_matrix_scale(&matrix, sx, sy);
    cairo_matrix_translate(&matrix, -target.x(), -target.y());
    cairo_pattern_set_matrix(surface.pattern(), &matrix);
    if (mask) {
        cairo_mask(cr, surface.pattern());
    } else {
        cairo_set_source(cr, surface.pattern());
        cairo_paint_with_alpha(cr, opacity);
    }
    cairo_restore(cr);
}

// Splits a length into cap, stretched middle and cap; caps shrink together when the target is too short.
std::array<double, 3> split(double length, double head, double tail) {
    if (head + tail > length && head + tail > 0) {
        const double k = length / (head + tail);
        return {head * k, 0, tail * k};
    }
    return {head, length - head - tail, tail};
}

void drawSliced(cairo_t* cr, const Image& image, Rect rect, double opacity, bool mask) {
    ImageSurface surface(image);
    const Size size = image.size();
    const double left = std::clamp(image.leftCapWidth(), 0.0, size.width);
    const double top = std::clamp(image.topCapHeight(), 0.0, size.height);
    // The phone stretches the one point after each cap; the rest is the far cap.
    const double right = left > 0 ? std::max(0.0, size.width - left - 1) : 0;
    const double bottom = top > 0 ? std::max(0.0, size.height - top - 1) : 0;
    const std::array<double, 3> srcW{left, size.width - left - right, right};
    const std::array<double, 3> srcH{top, size.height - top - bottom, bottom};
    const auto dstW = split(rect.width(), left, right);
    const auto dstH = split(rect.height(), top, bottom);
    double sy = 0, dy = rect.y();
    for (int row = 0; row < 3; ++row) {
        double sx = 0, dx = rect.x();
        for (int col = 0; col < 3; ++col) {
            drawPart(cr, surface, Size{image.scale(), image.scale()}, Rect(sx, sy, srcW[col], srcH[row]),
                     Rect(dx, dy, dstW[col], dstH[row]), opacity, mask);
            sx += srcW[col];
            dx += dstW[col];
        }
        sy += srcH[row];
        dy += dstH[row];
    }
}

// The device pixels `rect` (in user space) covers on each side, through the current matrix and the
// target surface's device scale.
Size devicePixels(cairo_t* cr, Rect rect) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    double deviceX = 1, deviceY = 1;
    cairo_surface_get_device_scale(cairo_get_group_target(cr), &deviceX, &deviceY);
    return Size{rect.width() * std::hypot(m.xx, m.yx) * deviceX, rect.height() * std::hypot(m.xy, m.yy) * deviceY};
}

}  // namespace

Rect ImageDrawing::placement(Size imageSize, Rect bounds, ContentMode mode) {
    if (imageSize.width <= 0 || imageSize.height <= 0) return Rect();
    Size size = imageSize;
    switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw: return bounds;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        const double kx = bounds.width() / imageSize.width, ky = bounds.height() / imageSize.height;
        const double k = mode == ContentMode::ScaleAspectFit ? std::min(kx, ky) : std::max(kx, ky);
        size = Size{imageSize.width * k, imageSize.height * k};
        break;
    }
    default: break;
    }
    double x = bounds.midX() - size.width / 2;
    double y = bounds.midY() - size.height / 2;
    switch (mode) {
    case ContentMode::Top: y = bounds.minY(); break;
    case ContentMode::Bottom: y = bounds.maxY() - size.height; break;
    case ContentMode::Left: x = bounds.minX(); break;
    case ContentMode::Right: x = bounds.maxX() - size.width; break;
    case ContentMode::TopLeft:
        x = bounds.minX();
        y = bounds.minY();
        break;
    case ContentMode::TopRight:
        x = bounds.maxX() - size.width;
        y = bounds.minY();
        break;
    case ContentMode::BottomLeft:
        x = bounds.minX();
        y = bounds.maxY() - size.height;
        break;
    case ContentMode::BottomRight:
        x = bounds.maxX() - size.width;
        y = bounds.maxY() - size.height;
        break;
    default: break;
    }
    return Rect(x, y, size.width, size.height);
}

void ImageDrawing::draw(cairo_t* cr, const Image& image, Rect bounds, ContentMode mode, double opacity) {
    Rect target = placement(image.size(), bounds, mode);
    if (target.isEmpty()) return;
    const Rect whole(Point{}, image.size());
    // A large picture drawn small reads its smallest copy that still covers the device pixels drawn.
    const std::size_t level = image.levelFor(devicePixels(cr, target));
    if (level == 0) {
        drawPart(cr, ImageSurface(image), Size{image.scale(), image.scale()}, whole, target, opacity, false);
        return;
    }
    const Image::Level& copy = image.reducedLevels()[level - 1];
    const Size pixelsPerPoint{image.scale() * copy.width / image.pixelWidth(),
                              image.scale() * copy.height / image.pixelHeight()};
    drawPart(cr, ImageSurface(copy), pixelsPerPoint, whole, target, opacity, false);
}

void ImageDrawing::drawStretched(cairo_t* cr, const Image& image, Rect rect, double opacity) {
    if (rect.isEmpty() || image.size().width <= 0 || image.size().height <= 0) return;
    drawSliced(cr, image, rect, opacity, false);
}

void ImageDrawing::drawTinted(cairo_t* cr, const Image& image, Rect rect, const Color& color) {
    if (rect.isEmpty() || image.size().width <= 0 || image.size().height <= 0) return;
    cairo_save(cr);
    Shapes::setColor(cr, color);
    drawSliced(cr, image, rect, 1, true);
    cairo_restore(cr);
}

}  // namespace platform
