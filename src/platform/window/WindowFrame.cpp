/*
 * Keeps one RGB24 image surface sized to the root's bounds in device pixels, drops and remakes it
 * only when that size changes, and paints the whole tree into it with the snapshot painter on each
 * repaint.
 */
#include "platform/window/WindowFrame.h"

#include <cairo.h>

#include <cmath>

#include "platform/render/Painter.h"
#include "platform/ui/View.h"

namespace platform {

WindowFrame::~WindowFrame() {
    if (surface_) cairo_surface_destroy(surface_);
}

void WindowFrame::repaint(View& root, double scale) {
    const Size size = root.bounds().size;
    // The tiny subtraction stops a product that should be whole but lands a hair above it, such as
    // 1170.0000001, from rounding up to 1171; a real fraction, such as 780.5, still rounds up to
    // 781.
    const int width = static_cast<int>(std::ceil(size.width * scale - 1e-6));
    const int height = static_cast<int>(std::ceil(size.height * scale - 1e-6));
    if (surface_ &&
        (cairo_image_surface_get_width(surface_) != width || cairo_image_surface_get_height(surface_) != height)) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
    }
    if (width <= 0 || height <= 0) return;
    if (!surface_) surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface_);
    Painter(scale).paintFrame(cr, root);
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
}

}  // namespace platform
