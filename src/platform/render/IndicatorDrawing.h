#pragma once
// Paints the views that show progress: the spinner (its spokes at rest, since nothing moves in a
// picture), the progress bar and the progress ring.

typedef struct _cairo cairo_t;

namespace platform {

class ActivityIndicatorView;
class CircularProgressView;
class ProgressView;

class IndicatorDrawing {
public:
    static void paintActivityIndicator(cairo_t* cr, const ActivityIndicatorView& view);
    static void paintProgressView(cairo_t* cr, const ProgressView& view);
    static void paintCircularProgress(cairo_t* cr, const CircularProgressView& view);
};

}  // namespace platform
