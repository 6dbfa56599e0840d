/*
 * Hands the picture area's GTK events to the sink as phone input. Each handler converts window
 * pixels to points through the shared fit, passes the event on, and then runs `delivered_`.
 * `pressed_` ties a primary press to its moves, its release or its cancellation. Keys go to the
 * input method context first. Text it composes comes back through its commit signal. Handlers are
 * attached in the constructor and detached in the destructor, before the context is let go.
 */
#include "platform/window/WindowInput.h"

#include <gtk/gtk.h>

#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Responder.h"
#include "platform/ui/View.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/WindowInputSink.h"

namespace platform {

namespace {
// Times come from the main run loop's clock when the handler runs, not from the event's own
// timestamp.
double now() { return RunLoop::main().now(); }

// Whether the desktop pastes its selection with the middle button.
bool pastesSelection(GtkWidget* widget) {
    gboolean pastes = FALSE;
    // The setting is read on every middle click, so a change in the desktop settings applies to
    // the next click.
    g_object_get(gtk_widget_get_settings(widget), "gtk-enable-primary-paste", &pastes, nullptr);
    return pastes;
}

bool isControlKey(const GdkEventKey* event, guint lower, guint upper) {
    // Only the default accelerator modifiers count, so Caps Lock or Num Lock still let Ctrl+V
    // match while Ctrl+Shift+V does not; the upper-case keyval covers Caps Lock turning v into V.
    const guint modifiers = event->state & gtk_accelerator_get_default_mod_mask();
    return modifiers == GDK_CONTROL_MASK && (event->keyval == lower || event->keyval == upper);
}
}  // namespace

struct WindowInput::Handlers {
    static gboolean press(GtkWidget* widget, GdkEventButton* event, WindowInput* self) {
        // Double and triple clicks arrive as extra events after the plain presses; touches have none.
        if (event->type != GDK_BUTTON_PRESS) return FALSE;
        // A middle-click paste does not set `pressed_`, so no moves or release follow it.
        if (event->button == GDK_BUTTON_MIDDLE && pastesSelection(widget)) {
            gtk_widget_grab_focus(self->area_);
            self->sink_.selectionPasted(self->pointAt(event->x, event->y), now());
            self->delivered_();
            return TRUE;
        }
        if (event->button != GDK_BUTTON_PRIMARY) return FALSE;
        gtk_widget_grab_focus(self->area_);
        self->pressed_ = true;
        self->sink_.pointerPressed(self->pointAt(event->x, event->y), now());
        self->delivered_();
        return TRUE;
    }

    static gboolean motion(GtkWidget*, GdkEventMotion* event, WindowInput* self) {
        // Moves are passed on only between a primary press handled here and its release or
        // cancellation.
        if (!self->pressed_) return FALSE;
        self->sink_.pointerMoved(self->pointAt(event->x, event->y), now());
        self->delivered_();
        return TRUE;
    }

    static gboolean release(GtkWidget*, GdkEventButton* event, WindowInput* self) {
        // A release with no press of ours is returned unhandled, so GTK passes it on.
        if (event->button != GDK_BUTTON_PRIMARY || !self->pressed_) return FALSE;
        self->pressed_ = false;
        self->sink_.pointerReleased(self->pointAt(event->x, event->y), now());
        self->delivered_();
        return TRUE;
    }

    static gboolean scroll(GtkWidget*, GdkEventScroll* event, WindowInput* self) {
        Point delta{};
        switch (event->direction) {
        // A discrete notch counts as 1 and smooth deltas are used as they come, both times
        // kWheelStep; for example, a touchpad delta_y of 0.25 scrolls 10 points.
        case GDK_SCROLL_UP: delta.y = -1; break;
        case GDK_SCROLL_DOWN: delta.y = 1; break;
        case GDK_SCROLL_LEFT: delta.x = -1; break;
        case GDK_SCROLL_RIGHT: delta.x = 1; break;
        case GDK_SCROLL_SMOOTH: delta = Point{event->delta_x, event->delta_y}; break;
        }
        // A smooth event with no movement is consumed without calling the sink.
        if (delta.x == 0 && delta.y == 0) return TRUE;
        self->sink_.wheelScrolled(self->pointAt(event->x, event->y), Point{delta.x * kWheelStep, delta.y * kWheelStep},
                                  now());
        self->delivered_();
        return TRUE;
    }

    static gboolean key(GtkWidget*, GdkEventKey* event, WindowInput* self) {
        // The candidate list is placed before the input method sees the key, so it opens beside
        // the current first responder.
        self->placeCandidates();
        // Presses and releases both go to the input method first; what it takes reaches the sink
        // only later, as committed text.
        if (gtk_im_context_filter_keypress(self->im_, event)) return TRUE;
        if (event->type != GDK_KEY_PRESS) return FALSE;
        if (isControlKey(event, GDK_KEY_v, GDK_KEY_V)) {
            self->sink_.pastePressed();
            self->delivered_();
            return TRUE;
        }
        if (isControlKey(event, GDK_KEY_c, GDK_KEY_C)) {
            self->sink_.copyPressed();
            self->delivered_();
            return TRUE;
        }
        switch (event->keyval) {
        case GDK_KEY_BackSpace: self->sink_.backspacePressed(); break;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_ISO_Enter: self->sink_.returnPressed(); break;
        // Any other key, arrows among them, is returned unhandled and does not run `delivered_`.
        default: return FALSE;
        }
        self->delivered_();
        return TRUE;
    }

    static void commit(GtkIMContext*, const gchar* text, WindowInput* self) {
        // An empty commit reaches neither the sink nor `delivered_`.
        if (!text || !*text) return;
        self->sink_.textCommitted(text);
        self->delivered_();
    }

    static gboolean focusIn(GtkWidget*, GdkEvent*, WindowInput* self) {
        gtk_im_context_focus_in(self->im_);
        return FALSE;
    }

    static gboolean focusOut(GtkWidget*, GdkEvent*, WindowInput* self) {
        gtk_im_context_focus_out(self->im_);
        // Losing focus ends a touch in progress, because the release will then go elsewhere.
        self->cancelTouch();
        return FALSE;
    }

    // Another window or a window manager took the pointer: the release will not come here.
    static gboolean grabBroken(GtkWidget*, GdkEvent*, WindowInput* self) {
        self->cancelTouch();
        return FALSE;
    }

    static void realize(GtkWidget* widget, WindowInput* self) {
        gtk_im_context_set_client_window(self->im_, gtk_widget_get_window(widget));
    }
};

WindowInput::WindowInput(GtkWidget* area, const ScreenFit& fit, WindowInputSink& sink, std::function<void()> delivered)
    : area_(area), fit_(fit), sink_(sink), delivered_(std::move(delivered)), im_(gtk_im_multicontext_new()) {
    gtk_widget_set_can_focus(area_, TRUE);
    gtk_widget_add_events(area_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_BUTTON1_MOTION_MASK |
                                     GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK | GDK_KEY_PRESS_MASK |
                                     GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK);
    // The input method shows what is being composed in its own window; the field gets committed text.
    gtk_im_context_set_use_preedit(im_, FALSE);
    g_signal_connect(area_, "button-press-event", G_CALLBACK(Handlers::press), this);
    g_signal_connect(area_, "motion-notify-event", G_CALLBACK(Handlers::motion), this);
    g_signal_connect(area_, "button-release-event", G_CALLBACK(Handlers::release), this);
    g_signal_connect(area_, "scroll-event", G_CALLBACK(Handlers::scroll), this);
    g_signal_connect(area_, "key-press-event", G_CALLBACK(Handlers::key), this);
    g_signal_connect(area_, "key-release-event", G_CALLBACK(Handlers::key), this);
    g_signal_connect(area_, "focus-in-event", G_CALLBACK(Handlers::focusIn), this);
    g_signal_connect(area_, "focus-out-event", G_CALLBACK(Handlers::focusOut), this);
    g_signal_connect(area_, "grab-broken-event", G_CALLBACK(Handlers::grabBroken), this);
    g_signal_connect(area_, "realize", G_CALLBACK(Handlers::realize), this);
    g_signal_connect(im_, "commit", G_CALLBACK(Handlers::commit), this);
    // The context needs the area's GdkWindow; the realize handler supplies it later, and this line
    // covers an area that is already realized.
    if (gtk_widget_get_realized(area_)) gtk_im_context_set_client_window(im_, gtk_widget_get_window(area_));
}

WindowInput::~WindowInput() {
    g_signal_handlers_disconnect_by_data(area_, this);
    g_signal_handlers_disconnect_by_data(im_, this);
    // Handlers are disconnected first, so a commit raised while the context is being let go no
    // longer reaches this object.
    gtk_im_context_set_client_window(im_, nullptr);
    g_object_unref(im_);
}

Point WindowInput::pointAt(double x, double y) const { return fit_.toPoints(Point{x, y}); }

void WindowInput::cancelTouch() {
    // Nothing happens without an outstanding press, so each touch is cancelled at most once and a
    // release after a cancellation is ignored.
    if (!pressed_) return;
    pressed_ = false;
    sink_.pointerCancelled(now());
    delivered_();
}

void WindowInput::placeCandidates() {
    const auto responder = Responder::firstResponder();
    if (!responder) return;
    // The first responder's bounds go to window coordinates (a null target), then through the fit
    // to pixels, and are rounded to the whole-pixel rectangle GDK takes.
    const Rect frame = fit_.toPixels(responder->convertRectTo(Rect(Point{}, responder->bounds().size), nullptr));
    GdkRectangle area{static_cast<int>(std::lround(frame.x())), static_cast<int>(std::lround(frame.y())),
                      static_cast<int>(std::lround(frame.width())), static_cast<int>(std::lround(frame.height()))};
    gtk_im_context_set_cursor_location(im_, &area);
}

}  // namespace platform
