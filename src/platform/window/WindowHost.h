#pragma once
// The phone on a desktop: a GTK 3 window showing the application's key window painted by the same
// painter as the snapshots, with WebKit pages over the web views and mouse and keyboard handed to an
// input sink. The main run loop runs inside GLib's main loop on the real clock, so the window's events,
// WebKit and the app share one thread.
//
// The window opens at a chosen scale (window pixels per point; the display's own scale factor comes
// on top) and can be resized: the phone screen then scales to fit it, keeping its proportions, centred
// with black bands on the sides left over (ScreenFit); pages, the mouse and the input method's
// candidate list go through the same fit, and the pages move and resize with every change of it. While
// the window lives, text fields show a blinking caret and copy and paste through the desktop's
// clipboard, and an image picker opens the desktop's file chooser (PhotoLibraryChooser).
//
// Repainting: the picture is painted again only after something may have changed it. Every change of
// the view tree happens on the main thread in one of two places: a run-loop turn (tasks, timers,
// replies, animation ends, what WebKit reports) or an input event handed to the sink. So a turn that
// ran something, or an event, marks the picture dirty; GTK then draws once per frame at most, and an
// idle app paints nothing. A turn that changed nothing visible costs one needless repaint (a few ms),
// which is cheaper and safer than a change counter in every view setter.
//
// Closing the window, or its destruction from outside (another client, a window manager), ends run().

#include <memory>
#include <string>

#include "platform/foundation/Geometry.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GMainLoop GMainLoop;
typedef struct _cairo cairo_t;

namespace platform {

class PhotoLibraryChooser;
class RunLoopSource;
class ScreenFit;
class WindowDestroyWatch;
class WebPageDrags;
class WebViewLayer;
class WindowFrame;
class WindowInput;
class WindowInputSink;

class WindowHost {
public:
    // Connects GTK to the display ($DISPLAY or $WAYLAND_DISPLAY). False, with the reason, when there is
    // none; then no window can be made.
    static bool openDisplay(std::string& reason);
    // Keeps what the toolkit's graphics drivers store (shader caches) in the app home `home`, never in
    // the desktop's shared cache folder. Before any thread starts: it sets the environment.
    static void keepCachesIn(const std::string& home);

    // A window for a phone screen of `screen` points at `scale` window pixels per point, keeping the
    // web pages' data in the app home `home`. Needs openDisplay() first.
    WindowHost(Size screen, double scale, WindowInputSink& sink, const std::string& home);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    void show();
    // Runs GLib's main loop until the window is closed or destroyed, or quit() is called.
    void run();
    void quit();

    // Whether the picture waits for a repaint, and how many repaints there were (tests, measurements).
    bool needsRepaint() const { return dirty_; }
    int repaintCount() const { return repaints_; }
    GtkWidget* toplevel() const { return window_; }
    // The widget the picture is drawn in: the whole of the window's inside.
    GtkWidget* pictureArea() const { return area_; }
    // Where the screen shows in the picture area.
    const ScreenFit& fit() const { return *fit_; }
    // The window was destroyed from outside.
    bool wasDestroyed() const { return destroyed_; }

private:
    // Destroyed from outside, as far as the display has said yet.
    bool gone() const;

    static int draw(GtkWidget* widget, cairo_t* cr, WindowHost* self);
    // The picture, painted again first when the tree may have changed, with black around the screen.
    void paintPicture(cairo_t* cr, int deviceScale);
    // The window's inside has a new size: the screen fits itself into it.
    void resized(int width, int height);
    // Something may have changed the tree: moves the web pages and asks GTK for a frame.
    void changed();
    // The same once GTK has finished allocating sizes, which ignores moves asked for meanwhile.
    void changedAfterAllocation();

    std::unique_ptr<ScreenFit> fit_;
    GtkWidget* window_;
    GtkWidget* layout_;
    GtkWidget* area_;
    GMainLoop* mainLoop_;
    std::unique_ptr<WindowFrame> frame_;
    std::unique_ptr<WebViewLayer> webViews_;
    std::unique_ptr<WindowInput> input_;
    std::unique_ptr<WebPageDrags> pageDrags_;
    std::unique_ptr<RunLoopSource> runLoop_;
    std::unique_ptr<WindowDestroyWatch> destroyWatch_;
    std::unique_ptr<PhotoLibraryChooser> photos_;
    bool dirty_ = true;
    bool destroyed_ = false;
    // The toolkit has destroyed the window's widgets already.
    bool torn_ = false;
    int repaints_ = 0;
    unsigned afterAllocation_ = 0;  // the idle source of changedAfterAllocation, when one is due
};

}  // namespace platform
