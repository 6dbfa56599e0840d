#pragma once
// The window's picture, kept between repaints: the view tree painted by the same painter as the PNG
// snapshots, into an image surface of the window's size in device pixels. The window shows it on every
// expose and paints it again only when the tree may have changed.

#include <memory>

#include "platform/foundation/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class View;

class WindowFrame {
public:
    WindowFrame() = default;
    ~WindowFrame();
    WindowFrame(const WindowFrame&) = delete;
    WindowFrame& operator=(const WindowFrame&) = delete;

    // Paints `root` at `scale` pixels per point (the size follows the root's bounds).
    void repaint(View& root, double scale);
    // The last picture; null before the first repaint or when the root has no area.
    cairo_surface_t* surface() const { return surface_; }

private:
    cairo_surface_t* surface_ = nullptr;
};

}  // namespace platform
