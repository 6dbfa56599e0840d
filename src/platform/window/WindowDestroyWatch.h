#pragma once
// A top-level window that another client (or a window manager) destroys outright, on X11. Left to the
// toolkit, the news would tear the window's widgets down with their windows already gone, warning all
// the way; the watch takes the news first and hands it to the window's owner, which ends as on a close,
// and destroy() then takes the window down with the errors about its gone X window set aside.
//
// The server unmaps a window before it destroys it, and handlers of the unmap run before the destroy
// is read: WebKit's asks for the window's geometry then, whose error GDK would answer by ending the
// process. So while the watch lives, an X error about the window itself (it no longer exists, and only
// another client can have taken it) is the same news, and is set aside; every other error goes on to
// GDK as before. One watch at a time: the window host's.

#include <functional>

typedef struct _GtkWidget GtkWidget;

namespace platform {

class WindowDestroyWatch {
public:
    // `toplevel` must be realized; `destroyed` runs once, when its X window is destroyed from outside.
    WindowDestroyWatch(GtkWidget* toplevel, std::function<void()> destroyed);
    ~WindowDestroyWatch();
    WindowDestroyWatch(const WindowDestroyWatch&) = delete;
    WindowDestroyWatch& operator=(const WindowDestroyWatch&) = delete;

    // Destroys `toplevel`; when its X window is gone already, the display's complaints about it are
    // ignored.
    static void destroy(GtkWidget* toplevel);

private:
    struct Filter;

    // The window is gone: tells the owner, once.
    void gone();

    GtkWidget* toplevel_;
    std::function<void()> destroyed_;
    unsigned long xid_ = 0;
    bool told_ = false;
};

}  // namespace platform
