#pragma once
// Paints a view tree with Cairo as the phone would show it, so any screen can be looked at (PNG) and
// compared pixel by pixel in tests. The tree is laid out first, then walked back to front: each view's
// background (rounded by its corner radius), its own look by kind (text through the same engine that
// measures it, pictures by content mode, controls by state, bars, tables), its subviews (moved by the
// view's scroll position, clipped when it clips), then its border, the whole at the view's alpha.
// Hidden views and views with alpha below 0.01 are not painted, nor is anything under them.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Color.h"

typedef struct _cairo cairo_t;

namespace platform {

class Image;
class View;

class Painter {
public:
    // `scale` is pixels per point (the phone's screens have 2).
    explicit Painter(double scale = 1);

    double scale() const { return scale_; }

    // The root (a window, or any view) at its own size, in a new picture of the painter's scale.
    // Null when the root has no area.
    std::shared_ptr<Image> paint(View& root) const;
    // The same encoded as PNG ("" when the root has no area), or written to a file (atomically).
    std::string pngData(View& root) const;
    bool writePng(View& root, const std::string& path) const;
    // Paints the root's tree into `cr`, whose user space is the root's bounds in points.
    void paintTree(cairo_t* cr, View& root) const;
    // A whole picture into `cr`, whose user space is in pixels: scaled to the painter's scale, black
    // where the root paints nothing, as behind the phone's window.
    void paintFrame(cairo_t* cr, View& root) const;
    // Only what is painted after `floor` and outside it (user space as paintTree's): what lies over a
    // view whose own content comes from elsewhere, such as a web view whose page another engine draws.
    void paintAbove(cairo_t* cr, View& root, const View& floor) const;

    // The colour a view's rectangle is filled with, its own look included (bars have a default
    // background); none when it fills nothing. The screen driver reads it to tell what covers what.
    static std::optional<Color> fillColor(const View& view);
    // Whether the view draws something of its own over its background (text, a picture, a control, a
    // page): the window cuts a native page away under it.
    static bool paintsContent(const View& view);

private:
    // The view painting is over, once passed.
    struct Floor {
        const View* view;
        bool passed = false;
    };
    // Paints `view` and its subviews; with a floor, only what comes after it.
    void paintView(cairo_t* cr, View& view, Floor* floor) const;

    double scale_;
};

}  // namespace platform
