#pragma once
// A top-level window that another client destroys outright, on X11. Left to the toolkit, the news
// would tear the window's widgets down with their windows already gone, warning all the way; and every
// request the app still sends about the window (a frame being drawn, WebKit asking for its geometry)
// comes back as an X error that GDK answers by printing it and ending the process with status 1.
//
// The watch learns of the destroy as Xlib reads it off the connection: the server's DestroyNotify, or
// an error that names the window (only another client can have destroyed it while the watch lives).
// From then on, the errors its destruction brings on the drawing under way (about the window, and about
// the pixmaps, graphics contexts and pictures made on it) are set aside where Xlib turns them from the
// wire into events, before any error handler: GDK's error traps swap handlers in and out, and an error
// read while one of its traps is open (about a request made outside it) goes straight to GDK's handler,
// which would end the process. Every other error goes on to GDK as before. The owner
// hears of it once, from the main loop; the window's widgets are then taken down with destroy(). One
// watch at a time: the window host's.

#include <functional>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _XDisplay Display;  // NOLINT(bugprone-reserved-identifier): Xlib's own name

namespace platform {

class WindowDestroyWatch {
public:
    // `toplevel` must be realized; `destroyed` runs once, from the main loop, after its X window was
    // destroyed from outside.
    WindowDestroyWatch(GtkWidget* toplevel, std::function<void()> destroyed);
    ~WindowDestroyWatch();
    WindowDestroyWatch(const WindowDestroyWatch&) = delete;
    WindowDestroyWatch& operator=(const WindowDestroyWatch&) = delete;

    // The X window is gone, as far as the display has said; maybe before `destroyed` has run.
    bool gone() const { return gone_; }

    // Destroys `toplevel`; when its X window is gone already, the display's complaints about it are
    // ignored.
    static void destroy(GtkWidget* toplevel);

private:
    struct Hooks;

    // The display said the window is gone: from inside Xlib, which is busy reading, so it makes no
    // request and only schedules the owner's notice.
    void learnt();
    // The owner's notice, from the main loop.
    void tell();

    GtkWidget* toplevel_;
    std::function<void()> destroyed_;
    Display* display_ = nullptr;
    unsigned long xid_ = 0;
    std::vector<int> errorCodes_;  // the errors set aside once the window is gone
    bool gone_ = false;
    bool told_ = false;
    unsigned notice_ = 0;  // the idle source of tell(), while one is due
};

}  // namespace platform
