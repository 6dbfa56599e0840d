/*
 * Each watched page widget carries a PageState, stored as object data and driven by four signal
 * handlers sharing one state machine. A primary press inside a pager is copied and swallowed
 * (Holding), and the first move past the slop picks Pager or Page; a release or a broken grab
 * returns it to Idle. In Pager mode the press, moves and release are turned into screen points
 * through Shared and given to the input sink, each followed by `delivered`. In Page mode the held
 * press is re-sent to the widget and later events pass on. Only WebPageDrags holds Shared
 * strongly, so states that outlive it find their weak pointer empty and pass events on.
 */
#include "platform/window/WebPageDrags.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TouchDispatcher.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/WindowInputSink.h"

namespace platform {

// Held by a shared_ptr so page states can keep weak pointers to it; `fit` and `sink` are
// references, so the objects they name must stay alive while it does.
struct WebPageDrags::Shared {
    GtkWidget* area;
    const ScreenFit& fit;
    WindowInputSink& sink;
    std::function<void()> delivered;

    // A point of the X screen in the phone screen's points.
    Point pointAt(double xRoot, double yRoot) const {
        // Root coordinates minus the area's origin on the X screen give area pixels; with no
        // GdkWindow yet the origin stays 0,0. A press at root (500, 300) over an area at (100, 50)
        // becomes (400, 250) before `fit` turns it into points.
        int x = 0, y = 0;
        if (GdkWindow* window = gtk_widget_get_window(area)) gdk_window_get_origin(window, &x, &y);
        return fit.toPoints(Point{xRoot - x, yRoot - y});
    }
};

namespace {

// Key of a widget's PageState; watch uses its presence to attach only once per widget.
constexpr const char* kStateKey = "quillora-page-drags";
// Whether the page's document is wider than its view.
constexpr const char* kScrollsSideways = "(function(){var e=document.scrollingElement||document.documentElement;"
                                         "return !!e&&e.scrollWidth>e.clientWidth;})()";

double now() { return RunLoop::main().now(); }

// One page widget's press, held or handed on.
struct PageState {
    // Idle: no press; Holding: press copied and held back; Page: WebKit got the press and takes
    // the rest; Pager: the sink takes the drag.
    enum class Mode { Idle, Holding, Page, Pager };

    std::weak_ptr<WebPageDrags::Shared> shared;
    std::weak_ptr<View> view;
    GtkWidget* widget = nullptr;
    Mode mode = Mode::Idle;
    GdkEvent* press = nullptr;  // held while the pointer decides
    Point start;
    double startTime = 0;
    bool scrollsSideways = false;  // as the page last answered
    // Set while the held press is re-sent, so the handlers let it through to WebKit instead of
    // catching it again.
    bool replaying = false;
    // Cancelled in the destructor, so a script answer that comes later never writes into a freed
    // state.
    GCancellable* cancellable = g_cancellable_new();

    ~PageState() {
        dropPress();
        g_cancellable_cancel(cancellable);
        g_object_unref(cancellable);
    }
    void dropPress() {
        if (press) gdk_event_free(press);
        press = nullptr;
    }
    // The held press goes to WebKit, as if it had just come.
    void replayPress() {
        if (!press) return;
        replaying = true;
        // The press signal is emitted synchronously, which is why the flag is set only around this
        // call.
        gtk_widget_event(widget, press);
        replaying = false;
        dropPress();
    }
    void askPage() {
        // A captureless lambda becomes a plain function pointer for the async callback; `data` is
        // the PageState.
        auto done = +[](GObject* web, GAsyncResult* result, gpointer data) {
            GError* error = nullptr;
            JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(web), result, &error);
            // A cancelled call means the state is being destroyed, so `data` must not be touched.
            const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
            // An error or a non-boolean answer leaves the previous answer in place.
            if (!cancelled && value && jsc_value_is_boolean(value))
                static_cast<PageState*>(data)->scrollsSideways = jsc_value_to_boolean(value);
            if (value) g_object_unref(value);
            if (error) g_error_free(error);
        };
        webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(widget), kScrollsSideways, -1, nullptr, nullptr,
                                            cancellable, done, this);
    }
};

gboolean pressed(GtkWidget*, GdkEventButton* event, PageState* state) {
    // Replayed presses, double and triple clicks and other buttons go to WebKit unchanged.
    if (state->replaying || event->type != GDK_BUTTON_PRESS || event->button != GDK_BUTTON_PRIMARY) return FALSE;
    const auto shared = state->shared.lock();
    const auto view = state->view.lock();
    if (!shared || !view || !WebPageDrags::insidePager(*view)) return FALSE;
    // Until this is answered, moves are judged by the previous answer (false at first).
    state->askPage();
    // A press still held from before, with no release, is discarded, not replayed.
    state->dropPress();
    state->press = gdk_event_copy(reinterpret_cast<GdkEvent*>(event));
    state->start = shared->pointAt(event->x_root, event->y_root);
    state->startTime = now();
    state->mode = PageState::Mode::Holding;
    // TRUE keeps the press from WebKit for now.
    return TRUE;
}

gboolean moved(GtkWidget*, GdkEventMotion* event, PageState* state) {
    if (state->replaying) return FALSE;
    const auto shared = state->shared.lock();
    if (!shared) return FALSE;
    const Point at = shared->pointAt(event->x_root, event->y_root);
    switch (state->mode) {
    case PageState::Mode::Holding: {
        const double dx = at.x - state->start.x, dy = at.y - state->start.y;
        // Within the slop the motion is swallowed, so WebKit sees nothing before the decision.
        if (std::hypot(dx, dy) <= TouchDispatcher::kTapSlop) return TRUE;
        // Mostly sideways means |dx| > |dy|: once past the slop, a move of (12, 5) over a page
        // that does not scroll sideways goes to the pager; (5, 12), or any move over a page that
        // does, goes to the page.
        if (std::fabs(dx) > std::fabs(dy) && !state->scrollsSideways) {
            state->dropPress();
            state->mode = PageState::Mode::Pager;
            // The sink gets the press at its first point and time, so the pan sees the whole
            // distance from the start.
            shared->sink.pointerPressed(state->start, state->startTime);
            shared->sink.pointerMoved(at, now());
            shared->delivered();
            return TRUE;
        }
        state->mode = PageState::Mode::Page;
        // The held press reaches WebKit first; returning FALSE then lets this motion follow it.
        state->replayPress();
        return FALSE;
    }
    case PageState::Mode::Pager:
        shared->sink.pointerMoved(at, now());
        shared->delivered();
        return TRUE;
    case PageState::Mode::Idle:
    case PageState::Mode::Page: break;
    }
    return FALSE;
}

gboolean released(GtkWidget*, GdkEventButton* event, PageState* state) {
    if (state->replaying || event->button != GDK_BUTTON_PRIMARY) return FALSE;
    const PageState::Mode mode = state->mode;
    // Reset before anything else, so every primary release ends the gesture, even with Shared
    // gone.
    state->mode = PageState::Mode::Idle;
    const auto shared = state->shared.lock();
    // Released within the slop: the press is replayed and FALSE lets the release follow, so WebKit
    // sees a whole click.
    if (mode == PageState::Mode::Holding) {
        state->replayPress();  // a click: the page's
        return FALSE;
    }
    // Page and Idle releases are WebKit's alone.
    if (mode != PageState::Mode::Pager || !shared) return FALSE;
    shared->sink.pointerReleased(shared->pointAt(event->x_root, event->y_root), now());
    shared->delivered();
    return TRUE;
}

// The pointer was taken away: no release will come.
gboolean grabBroken(GtkWidget*, GdkEvent*, PageState* state) {
    const PageState::Mode mode = state->mode;
    state->mode = PageState::Mode::Idle;
    // In Holding, the held press is dropped without ever reaching WebKit.
    state->dropPress();
    if (mode == PageState::Mode::Pager) {
        if (const auto shared = state->shared.lock()) {
            // Only a drag the sink already has needs cancelling.
            shared->sink.pointerCancelled(now());
            shared->delivered();
        }
    }
    return FALSE;
}

}  // namespace

WebPageDrags::WebPageDrags(GtkWidget* area, const ScreenFit& fit, WindowInputSink& sink,
                           std::function<void()> delivered)
    : shared_(std::make_shared<Shared>(Shared{area, fit, sink, std::move(delivered)})) {}

WebPageDrags::~WebPageDrags() = default;

void WebPageDrags::watch(GtkWidget* page, std::weak_ptr<View> view) {
    // A widget already watched keeps its first state and view.
    if (g_object_get_data(G_OBJECT(page), kStateKey)) return;
    auto* state = new PageState;
    state->shared = shared_;
    state->view = std::move(view);
    state->widget = page;
    // Freed with the widget; the handlers go with it. A watcher that went first leaves them inert.
    g_object_set_data_full(G_OBJECT(page), kStateKey, state,
                           [](gpointer data) { delete static_cast<PageState*>(data); });
    g_signal_connect(page, "button-press-event", G_CALLBACK(pressed), state);
    g_signal_connect(page, "motion-notify-event", G_CALLBACK(moved), state);
    g_signal_connect(page, "button-release-event", G_CALLBACK(released), state);
    g_signal_connect(page, "grab-broken-event", G_CALLBACK(grabBroken), state);
}

bool WebPageDrags::insidePager(const View& view) {
    // Starts at the superview, so `view` itself being a scroll view does not count; scroll views
    // that are disabled or cannot scroll horizontally are passed over and the walk goes on up.
    for (auto v = view.superview(); v; v = v->superview()) {
        const auto* scroll = dynamic_cast<const ScrollView*>(v.get());
        if (scroll && scroll->isScrollEnabled() && scroll->canScrollHorizontally()) return true;
    }
    return false;
}

}  // namespace platform
