#pragma once
// A top-level window that another client (or a window manager) destroys outright, on X11. Left to the
// toolkit, the news would tear the window's widgets down with their windows already gone, warning all
// the way; the watch takes the news first and hands it to the window's owner, which ends as on a close,
// and destroy() then takes the window down with the errors about its gone X window set aside.

#include <functional>

typedef struct _GtkWidget GtkWidget;

namespace platform {

class WindowDestroyWatch {
public:
    // `toplevel` must be realized; `destroyed` runs when its X window is destroyed from outside.
    WindowDestroyWatch(GtkWidget* toplevel, std::function<void()> destroyed);
    ~WindowDestroyWatch();
    WindowDestroyWatch(const WindowDestroyWatch&) = delete;
    WindowDestroyWatch& operator=(const WindowDestroyWatch&) = delete;

    // Destroys `toplevel`; when its X window is gone already, the display's complaints about it are
    // ignored.
    static void destroy(GtkWidget* toplevel);

private:
    struct Filter;

    GtkWidget* toplevel_;
    std::function<void()> destroyed_;
};

}  // namespace platform
