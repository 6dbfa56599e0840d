#pragma once
// Turns the window's mouse and keyboard events into WindowInputSink calls: button 1 presses, drags and
// releases, wheel turns, the middle button where the desktop pastes its selection with it, and keys
// through a GTK input method context (so a Chinese input method can compose text) while the picture has
// the keyboard focus, Ctrl+V and Ctrl+C among them; clicks into a web page stay the page's. Positions go
// through the screen's fit in the window into points. A press whose release cannot come (the grab
// broken, the focus gone) ends as a cancelled touch.

#include <functional>

#include "platform/foundation/Geometry.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkIMContext GtkIMContext;

namespace platform {

class ScreenFit;
class WindowInputSink;

class WindowInput {
public:
    // How far one notch of a wheel scrolls, in points.
    static constexpr double kWheelStep = 40;

    // `area` shows the screen where `fit` says; `delivered` runs after each event was passed on (the sink
    // may have changed the view tree).
    WindowInput(GtkWidget* area, const ScreenFit& fit, WindowInputSink& sink, std::function<void()> delivered);
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

private:
    struct Handlers;

    Point pointAt(double x, double y) const;
    void cancelTouch();
    // Puts an input method's candidate list next to the view being typed into.
    void placeCandidates();

    GtkWidget* area_;
    const ScreenFit& fit_;
    WindowInputSink& sink_;
    std::function<void()> delivered_;
    GtkIMContext* im_;
    bool pressed_ = false;
};

}  // namespace platform
