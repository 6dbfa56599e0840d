#include "platform/window/WindowDestroyWatch.h"

#include <array>
#include <vector>

// X11's headers come last: their macros (Bool, None, Status) would rename words of ours.
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
// Xlib's hooks for turning what it reads into events and errors.
#include <X11/Xlibint.h>
#undef min
#undef max
#endif

namespace platform {

#ifdef GDK_WINDOWING_X11
namespace {

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);
using WireToError = Bool (*)(Display*, XErrorEvent*, xError*);

// The watch the hooks report to, and Xlib's converters they stand in front of.
WindowDestroyWatch* watching = nullptr;
WireToEvent destroyNotifyBefore = nullptr;
std::array<WireToError, 256> errorsBefore{};

// What a window's destruction brings down on the drawing under way: requests about the window, and
// about the pixmaps, graphics contexts and pictures made on it, which never came to be or went with it.
// The server names those resources, not the window. Render's BadPicture is numbered by the display.
constexpr std::array kFallingWithTheWindow = {BadWindow, BadDrawable, BadPixmap, BadGC};
constexpr int kRenderBadPicture = 1;

}  // namespace
#endif

struct WindowDestroyWatch::Hooks {
    static GdkFilterReturn onEvent(GdkXEvent* native, GdkEvent*, gpointer data) {
#ifdef GDK_WINDOWING_X11
        auto* self = static_cast<WindowDestroyWatch*>(data);
        const auto* event = static_cast<const XEvent*>(native);
        // GDK would warn of a window unexpectedly destroyed and take the widgets down itself.
        if (event->type == DestroyNotify && event->xdestroywindow.window == self->xid_) {
            self->learnt();
            return GDK_FILTER_REMOVE;
        }
#else
        (void)native;
        (void)data;
#endif
        return GDK_FILTER_CONTINUE;
    }

#ifdef GDK_WINDOWING_X11
    // Xlib's converters run with the display locked, as it reads: they make no request.
    static Bool onDestroyNotify(Display* display, XEvent* event, xEvent* wire) {
        const Bool kept = destroyNotifyBefore(display, event, wire);
        if (kept && watching && display == watching->display_ && event->xdestroywindow.window == watching->xid_)
            watching->learnt();
        return kept;
    }

    static Bool onError(Display* display, XErrorEvent* error, xError* wire) {
        WindowDestroyWatch* self = watching && display == watching->display_ ? watching : nullptr;
        // Only another client can have destroyed the window while the watch lives.
        const bool aboutTheWindow = self && error->resourceid == self->xid_ &&
                                    (error->error_code == BadWindow || error->error_code == BadDrawable);
        if (self && (self->gone_ || aboutTheWindow)) {
            self->learnt();
            return False;
        }
        return errorsBefore[error->error_code](display, error, wire);
    }
#endif
};

WindowDestroyWatch::WindowDestroyWatch(GtkWidget* toplevel, std::function<void()> destroyed)
    : toplevel_(toplevel), destroyed_(std::move(destroyed)) {
#ifdef GDK_WINDOWING_X11
    GdkWindow* window = gtk_widget_get_window(toplevel_);
    if (!window || !GDK_IS_X11_WINDOW(window)) return;
    display_ = GDK_WINDOW_XDISPLAY(window);
    xid_ = GDK_WINDOW_XID(window);
    gdk_window_add_filter(window, Hooks::onEvent, this);
    watching = this;
    destroyNotifyBefore = XESetWireToEvent(display_, DestroyNotify, Hooks::onDestroyNotify);
    errorCodes_.assign(kFallingWithTheWindow.begin(), kFallingWithTheWindow.end());
    if (int opcode = 0, firstEvent = 0, firstError = 0;
        XQueryExtension(display_, "RENDER", &opcode, &firstEvent, &firstError))
        errorCodes_.push_back(firstError + kRenderBadPicture);
    for (const int code : errorCodes_) errorsBefore[code] = XESetWireToError(display_, code, Hooks::onError);
#endif
}

WindowDestroyWatch::~WindowDestroyWatch() {
#ifdef GDK_WINDOWING_X11
    if (watching == this) {
        XESetWireToEvent(display_, DestroyNotify, destroyNotifyBefore);
        for (const int code : errorCodes_) XESetWireToError(display_, code, errorsBefore[code]);
        watching = nullptr;
    }
#endif
    if (notice_) g_source_remove(notice_);
    if (GdkWindow* window = gtk_widget_get_window(toplevel_)) gdk_window_remove_filter(window, Hooks::onEvent, this);
}

void WindowDestroyWatch::learnt() {
    gone_ = true;
    if (told_ || notice_) return;
    // Ahead of GDK's events and its drawing.
    notice_ = g_idle_add_full(
        G_PRIORITY_HIGH,
        +[](gpointer data) -> gboolean {
            auto* self = static_cast<WindowDestroyWatch*>(data);
            self->notice_ = 0;
            self->tell();
            return G_SOURCE_REMOVE;
        },
        this, nullptr);
}

void WindowDestroyWatch::tell() {
    if (told_) return;
    told_ = true;
    if (destroyed_) destroyed_();
}

void WindowDestroyWatch::destroy(GtkWidget* toplevel) {
#ifdef GDK_WINDOWING_X11
    GdkDisplay* display = gtk_widget_get_display(toplevel);
    if (GDK_IS_X11_DISPLAY(display)) {
        gdk_x11_display_error_trap_push(display);
        gtk_widget_destroy(toplevel);
        gdk_display_sync(display);
        gdk_x11_display_error_trap_pop_ignored(display);
        return;
    }
#endif
    gtk_widget_destroy(toplevel);
}

}  // namespace platform
