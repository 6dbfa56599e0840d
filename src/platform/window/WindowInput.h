#pragma once
// Turns the window's mouse and keyboard events into WindowInputSink calls: button 1 presses, drags and
// releases, wheel turns, and keys through a GTK input method context (so a Chinese input method can
// compose text) while the picture has the keyboard focus; clicks into a web page stay the page's. A press
// whose release cannot come (the grab broken, the focus gone) ends as a cancelled touch.

#include <functional>

#include "platform/foundation/Geometry.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkIMContext GtkIMContext;

namespace platform {

class WindowInputSink;

class WindowInput {
public:
    // How far one notch of a wheel scrolls, in points.
    static constexpr double kWheelStep = 40;

    // `area` shows the picture at `scale` window pixels per point; `delivered` runs after each event
    // was passed on (the sink may have changed the view tree).
    WindowInput(GtkWidget* area, double scale, WindowInputSink& sink, std::function<void()> delivered);
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

private:
    struct Handlers;

    Point pointAt(double x, double y) const { return Point{x / scale_, y / scale_}; }
    void cancelTouch();
    // Puts an input method's candidate list next to the view being typed into.
    void placeCandidates();

    GtkWidget* area_;
    double scale_;
    WindowInputSink& sink_;
    std::function<void()> delivered_;
    GtkIMContext* im_;
    bool pressed_ = false;
};

}  // namespace platform
