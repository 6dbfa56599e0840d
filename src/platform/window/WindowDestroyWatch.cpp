#include "platform/window/WindowDestroyWatch.h"

// X11's headers come last: their macros (Bool, None, Status) would rename words of ours.
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace platform {

#ifdef GDK_WINDOWING_X11
namespace {

// The watch whose window's errors are set aside, and the handler it stands in front of (GDK's), kept
// after the watch: a GDK trap that closes later may put this handler back, which then hands on all.
WindowDestroyWatch* watching = nullptr;
XErrorHandler handedOn = nullptr;

}  // namespace
#endif

struct WindowDestroyWatch::Filter {
    static GdkFilterReturn onEvent(GdkXEvent* native, GdkEvent*, gpointer data) {
#ifdef GDK_WINDOWING_X11
        auto* self = static_cast<WindowDestroyWatch*>(data);
        const auto* event = static_cast<const XEvent*>(native);
        if (event->type == DestroyNotify && event->xdestroywindow.window == self->xid_) {
            self->gone();
            return GDK_FILTER_REMOVE;
        }
#else
        (void)native;
        (void)data;
#endif
        return GDK_FILTER_CONTINUE;
    }

#ifdef GDK_WINDOWING_X11
    // Xlib's error handler: called inside the request that failed, so it makes no request itself.
    static int onError(Display* display, XErrorEvent* error) {
        if (watching && error->resourceid == watching->xid_ &&
            (error->error_code == BadWindow || error->error_code == BadDrawable)) {
            watching->gone();
            return 0;
        }
        return handedOn ? handedOn(display, error) : 0;
    }
#endif
};

WindowDestroyWatch::WindowDestroyWatch(GtkWidget* toplevel, std::function<void()> destroyed)
    : toplevel_(toplevel), destroyed_(std::move(destroyed)) {
#ifdef GDK_WINDOWING_X11
    GdkWindow* window = gtk_widget_get_window(toplevel_);
    if (!window || !GDK_IS_X11_WINDOW(window)) return;
    xid_ = GDK_WINDOW_XID(window);
    gdk_window_add_filter(window, Filter::onEvent, this);
    // No GDK error trap is open here (they open and close within one call), so the handler replaced
    // is GDK's own, which its traps put back when they close.
    watching = this;
    if (const XErrorHandler before = XSetErrorHandler(Filter::onError); before != Filter::onError) handedOn = before;
#endif
}

WindowDestroyWatch::~WindowDestroyWatch() {
#ifdef GDK_WINDOWING_X11
    if (watching == this) {
        XSetErrorHandler(handedOn);
        watching = nullptr;
    }
#endif
    if (GdkWindow* window = gtk_widget_get_window(toplevel_)) gdk_window_remove_filter(window, Filter::onEvent, this);
}

void WindowDestroyWatch::gone() {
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
