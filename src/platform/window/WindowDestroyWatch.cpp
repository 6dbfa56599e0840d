#include "platform/window/WindowDestroyWatch.h"

// X11's headers come last: their macros (Bool, None, Status) would rename words of ours.
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace platform {

struct WindowDestroyWatch::Filter {
    static GdkFilterReturn onEvent(GdkXEvent* native, GdkEvent*, gpointer data) {
#ifdef GDK_WINDOWING_X11
        auto* self = static_cast<WindowDestroyWatch*>(data);
        const auto* event = static_cast<const XEvent*>(native);
        GdkWindow* window = gtk_widget_get_window(self->toplevel_);
        if (event->type == DestroyNotify && window && event->xdestroywindow.window == GDK_WINDOW_XID(window)) {
            if (self->destroyed_) self->destroyed_();
            return GDK_FILTER_REMOVE;
        }
#else
        (void)native;
        (void)data;
#endif
        return GDK_FILTER_CONTINUE;
    }
};

WindowDestroyWatch::WindowDestroyWatch(GtkWidget* toplevel, std::function<void()> destroyed)
    : toplevel_(toplevel), destroyed_(std::move(destroyed)) {
#ifdef GDK_WINDOWING_X11
    if (GdkWindow* window = gtk_widget_get_window(toplevel_); window && GDK_IS_X11_WINDOW(window))
        gdk_window_add_filter(window, Filter::onEvent, this);
#endif
}

WindowDestroyWatch::~WindowDestroyWatch() {
    if (GdkWindow* window = gtk_widget_get_window(toplevel_)) gdk_window_remove_filter(window, Filter::onEvent, this);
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
