#pragma once
// Draws pictures as image views, buttons and bars show them: placed by a content mode, stretched around
// their caps, or used as a mask filled with one colour (template images).

#include "platform/foundation/Color.h"
#include "platform/foundation/Geometry.h"
#include "platform/ui/View.h"

typedef struct _cairo cairo_t;

namespace platform {

class Image;

class ImageDrawing {
public:
    // Where `mode` puts a picture of `imageSize` inside `bounds`; empty for an empty picture. Scaled modes
    // keep the picture's proportions (fit inside or fill, centred); the others keep its size.
    static Rect placement(Size imageSize, Rect bounds, ContentMode mode);
    // The picture inside `bounds` as `mode` places it. Aspect-fill may reach outside `bounds`, as on the
    // phone; clipping is the view's business.
    static void draw(cairo_t* cr, const Image& image, Rect bounds, ContentMode mode, double opacity = 1);
    // The picture stretched to `rect`, its caps (left and top, the right and bottom ones mirroring them
    // less one point) kept at their size.
    static void drawStretched(cairo_t* cr, const Image& image, Rect rect, double opacity = 1);
    // The picture's shape filled with `color`, stretched to `rect`.
    static void drawTinted(cairo_t* cr, const Image& image, Rect rect, const Color& color);
};

}  // namespace platform
