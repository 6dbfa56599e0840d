/*
 * Finds a top-level X window by the process that owns it and, optionally, its title, then reports
 * where it sits on the screen and closes or destroys it. The constructor opens the default display
 * and installs an error handler that ignores every X error. find() sets the window that
 * geometry(), close() and destroy() act on, so it has to succeed before any of them.
 */
#include "tests/support/xserver/XAppWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// An error about a window that went meanwhile is no reason to end the test program.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// Reads `_NET_WM_PID`. The atom is looked up with only_if_exists, so if no client ever created it,
// no window can carry a pid. Xlib returns format-32 data as longs, and exactly one value is
// required.
std::optional<long> processOf(Display* display, Window window) {
    const Atom property = XInternAtom(display, "_NET_WM_PID", True);
    if (property == None) return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<long> pid;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32 && count == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data) XFree(data);
    return pid;
}

// Requests up to 1024 32-bit units of `_NET_WM_NAME` as UTF8_STRING. Any other outcome yields an
// empty title.
std::string titleOf(Display* display, Window window) {
    const Atom property = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, XInternAtom(display, "UTF8_STRING", False), &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 8)
        title.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    return title;
}

}  // namespace

XAppWindow::XAppWindow() : display_(XOpenDisplay(nullptr)) { XSetErrorHandler(ignoreErrors); }

XAppWindow::~XAppWindow() {
    if (display_) XCloseDisplay(display_);
}

// Checks only the root's direct children. The first one owned by `pid` that is viewable, and whose
// title matches (any title when `title` is empty), wins. `window_` is cleared first, so a failed
// search leaves no window.
bool XAppWindow::find(pid_t pid, const std::string& title) {
    if (!display_) return false;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return false;
    window_ = 0;
    for (unsigned int i = 0; i < count && !window_; ++i) {
        XWindowAttributes attributes;
        if (processOf(display_, children[i]) == pid && XGetWindowAttributes(display_, children[i], &attributes) &&
            attributes.map_state == IsViewable && (title.empty() || titleOf(display_, children[i]) == title))
            window_ = children[i];
    }
    if (children) XFree(children);
    return window_ != 0;
}

std::optional<XAppWindow::Geometry> XAppWindow::geometry() {
    XWindowAttributes attributes;
    if (!display_ || !window_ || !XGetWindowAttributes(display_, window_, &attributes)) return std::nullopt;
    Geometry geometry;
    Window child = 0;
    // Translating the window's own (0,0) into root coordinates gives its absolute position.
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &geometry.x, &geometry.y, &child);
    geometry.width = attributes.width;
    geometry.height = attributes.height;
    return geometry;
}

// Asks the client to close through WM_DELETE_WINDOW, which the client may refuse.
void XAppWindow::close() {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window_, False, NoEventMask, &event);
    // Flushes the request and waits for the server to process it before returning.
    XSync(display_, False);
}

void XAppWindow::destroy() {
    XDestroyWindow(display_, window_);
    XSync(display_, False);
}
