#pragma once
// Another process's top-level window on the X server of $DISPLAY, found by the process id its toolkit
// puts on it (_NET_WM_PID), for tests that run the app as its own process: where it is, and the two ways
// a window goes away from outside: the window manager's close (WM_DELETE_WINDOW) or a client destroying
// it outright.

#include <optional>
#include <string>
#include <sys/types.h>

typedef struct _XDisplay Display;

class XAppWindow {
public:
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // Its own connection to $DISPLAY.
    XAppWindow();
    ~XAppWindow();
    XAppWindow(const XAppWindow&) = delete;
    XAppWindow& operator=(const XAppWindow&) = delete;

    // Finds the mapped top-level window of process `pid`, the one titled `title` when one is given;
    // false while there is none.
    bool find(pid_t pid, const std::string& title = "");
    // Where the window's inside is on the screen; nothing once it is gone.
    std::optional<Geometry> geometry();
    // What the close button does: asks the window to close.
    void close();
    // Destroys the window as another client can.
    void destroy();
    unsigned long id() const { return window_; }

private:
    Display* display_ = nullptr;
    unsigned long window_ = 0;
};
