#include "platform/window/WindowRoom.h"

// X11's headers come last: their macros (Bool, None, Status) would rename words of ours.
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace platform {

namespace {

// Whether windows get a frame around them: on X11 only under a window manager that says it adds one
// (a bare X server has none); elsewhere the toolkit or the compositor draws one.
bool windowsAreFramed(GdkDisplay* display) {
#ifdef GDK_WINDOWING_X11
    if (GDK_IS_X11_DISPLAY(display))
        return gdk_x11_screen_supports_net_wm_hint(gdk_display_get_default_screen(display),
                                                   gdk_atom_intern_static_string("_NET_FRAME_EXTENTS"));
#endif
    (void)display;
    return true;
}

}  // namespace

Size WindowRoom::onDisplay() {
    GdkDisplay* display = gdk_display_get_default();
    if (!display) return Size{};
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (!monitor && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
    if (!monitor) return Size{};
    GdkRectangle area{};
    gdk_monitor_get_workarea(monitor, &area);
    const bool framed = windowsAreFramed(display);
    return Size{static_cast<double>(area.width - (framed ? kFrameWidth : 0)),
                static_cast<double>(area.height - (framed ? kFrameHeight : 0))};
}

}  // namespace platform
