#pragma once
// The phone on a desktop: a GTK 3 window the size of the phone screen at a chosen scale, showing the
// application's key window painted by the same painter as the snapshots, with WebKit pages over the
// web views and mouse and keyboard handed to an input sink. The main run loop runs inside GLib's main
// loop on the real clock, so the window's events, WebKit and the app share one thread.
//
// Repainting: the picture is painted again only after something may have changed it. Every change of
// the view tree happens on the main thread in one of two places: a run-loop turn (tasks, timers,
// replies, animation ends, what WebKit reports) or an input event handed to the sink. So a turn that
// ran something, or an event, marks the picture dirty; GTK then draws once per frame at most, and an
// idle app paints nothing. A turn that changed nothing visible costs one needless repaint (a few ms),
// which is cheaper and safer than a change counter in every view setter.

#include <memory>
#include <string>

#include "platform/foundation/Geometry.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GMainLoop GMainLoop;
typedef struct _cairo cairo_t;

namespace platform {

class RunLoopSource;
class WebViewLayer;
class WindowFrame;
class WindowInput;
class WindowInputSink;

class WindowHost {
public:
    static constexpr double kLargestScale = 4;

    // Connects GTK to the display ($DISPLAY or $WAYLAND_DISPLAY). False, with the reason, when there is
    // none; then no window can be made.
    static bool openDisplay(std::string& reason);

    // A window for a phone screen of `screen` points, `scale` window pixels per point (the display's own
    // scale factor comes on top). Needs openDisplay() first.
    WindowHost(Size screen, double scale, WindowInputSink& sink);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    void show();
    // Runs GLib's main loop until the window is closed or quit() is called.
    void run();
    void quit();

    // Whether the picture waits for a repaint, and how many repaints there were (tests, measurements).
    bool needsRepaint() const { return dirty_; }
    int repaintCount() const { return repaints_; }
    GtkWidget* toplevel() const { return window_; }
    // The widget the picture is drawn in (its size is the screen's in window pixels).
    GtkWidget* pictureArea() const { return area_; }

private:
    static int draw(GtkWidget* widget, cairo_t* cr, WindowHost* self);
    // Something may have changed the tree: moves the web pages and asks GTK for a frame.
    void changed();

    double scale_;
    GtkWidget* window_;
    GtkWidget* layout_;
    GtkWidget* area_;
    GMainLoop* mainLoop_;
    std::unique_ptr<WindowFrame> frame_;
    std::unique_ptr<WebViewLayer> webViews_;
    std::unique_ptr<WindowInput> input_;
    std::unique_ptr<RunLoopSource> runLoop_;
    bool dirty_ = true;
    int repaints_ = 0;
};

}  // namespace platform
