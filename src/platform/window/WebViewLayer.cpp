#include "platform/window/WebViewLayer.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cmath>

#include "platform/render/Painter.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/WebKitBackend.h"
#include "platform/window/WebKitBackends.h"
#include "platform/window/WebPageDrags.h"
#include "platform/window/WebViewRegion.h"

namespace platform {

namespace {

constexpr const char* kPlacementKey = "quillora-placement";

// Where a widget was put last and the shape it was given (null: the whole widget), so that an
// unchanged page is left alone: moving or reshaping it makes WebKit draw it again.
struct Placement {
    cairo_rectangle_int_t rect{};
    cairo_region_t* shape = nullptr;
    bool covered = false;  // views lie over part of the page

    ~Placement() {
        if (shape) cairo_region_destroy(shape);
    }
};

Placement& placementOf(GtkWidget* widget) {
    auto* placement = static_cast<Placement*>(g_object_get_data(G_OBJECT(widget), kPlacementKey));
    if (!placement) {
        placement = new Placement;
        g_object_set_data_full(G_OBJECT(widget), kPlacementKey, placement,
                               [](gpointer data) { delete static_cast<Placement*>(data); });
    }
    return *placement;
}

bool sameRect(const cairo_rectangle_int_t& a, const cairo_rectangle_int_t& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool sameShape(const cairo_region_t* a, const cairo_region_t* b) {
    if (!a || !b) return a == b;
    return cairo_region_equal(a, b);
}

// The web view's frame in the container's pixels, its edges rounded as WebViewRegion rounds them.
cairo_rectangle_int_t pixelFrame(const View& view, const View& window, const ScreenFit& fit) {
    const Rect r = fit.toPixels(view.convertRectTo(Rect(Point{}, view.bounds().size), &window));
    const int x0 = static_cast<int>(std::lround(r.minX())), y0 = static_cast<int>(std::lround(r.minY()));
    const int x1 = static_cast<int>(std::lround(r.maxX())), y1 = static_cast<int>(std::lround(r.maxY()));
    return cairo_rectangle_int_t{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

std::shared_ptr<WebKitWebContext> contextIn(const std::string& home) {
    WebKitWebsiteDataManager* data =
        webkit_website_data_manager_new("base-data-directory", WebViewLayer::dataFolder(home).c_str(),
                                        "base-cache-directory", WebViewLayer::cacheFolder(home).c_str(), nullptr);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);
    return std::shared_ptr<WebKitWebContext>(context, [](WebKitWebContext* c) { g_object_unref(c); });
}

void hide(GtkWidget* widget) {
    if (gtk_widget_get_visible(widget)) gtk_widget_hide(widget);
}

}  // namespace

std::string WebViewLayer::dataFolder(const std::string& home) { return home + "/WebKit"; }

std::string WebViewLayer::cacheFolder(const std::string& home) { return home + "/Caches/WebKit"; }

WebViewLayer::WebViewLayer(GtkLayout* container, const ScreenFit& fit, const std::string& home)
    : container_(container), fit_(fit), backends_(std::make_shared<WebKitBackends>(contextIn(home))) {
    WebView::setBackendFactory([backends = backends_, &fit](WebView& view) {
        auto backend = std::make_unique<WebKitBackend>(view, fit.scale(), backends);
        // Pages draw through the toolkit's own path, which the window's shaping clips; no GPU either,
        // which would keep shader caches of its own outside the app home.
        webkit_settings_set_hardware_acceleration_policy(
            webkit_web_view_get_settings(WEBKIT_WEB_VIEW(backend->widget())),
            WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
        return backend;
    });
}

WebViewLayer::~WebViewLayer() {
    WebView::setBackendFactory(nullptr);
    // Engines may outlive the window.
    for (WebKitBackend* backend : backends_->all()) g_signal_handlers_disconnect_by_data(backend->widget(), this);
}

void WebViewLayer::place(const View* window) {
    for (WebKitBackend* backend : backends_->all()) {
        GtkWidget* widget = backend->widget();
        const auto view = backend->view();
        if (!view || !window) {
            hide(widget);
            continue;
        }
        WebViewRegion::Region shown = WebViewRegion::of(*view, *window, fit_);
        if (cairo_region_is_empty(shown.get())) {
            hide(widget);
            continue;
        }
        const cairo_rectangle_int_t frame = pixelFrame(*view, *window, fit_);
        cairo_region_translate(shown.get(), -frame.x, -frame.y);
        const cairo_rectangle_int_t whole{0, 0, frame.width, frame.height};
        const bool covered = cairo_region_contains_rectangle(shown.get(), &whole) != CAIRO_REGION_OVERLAP_IN;
        // The screen's left edge stays the app's, over a page too: a drag from there is the back swipe.
        const Rect edge = fit_.toPixels(Rect(0, 0, NavigationController::kEdgeWidth, fit_.screen().height));
        const cairo_rectangle_int_t edgeStrip{
            static_cast<int>(std::lround(edge.minX())) - frame.x, static_cast<int>(std::lround(edge.minY())) - frame.y,
            static_cast<int>(std::lround(edge.width())), static_cast<int>(std::lround(edge.height()))};
        cairo_region_subtract_rectangle(shown.get(), &edgeStrip);
        // A page that takes the mouse all over needs no shape.
        cairo_region_t* shape =
            cairo_region_contains_rectangle(shown.get(), &whole) == CAIRO_REGION_OVERLAP_IN ? nullptr : shown.get();

        Placement& placement = placementOf(widget);
        if (!gtk_widget_get_parent(widget)) {
            g_signal_connect_after(widget, "draw", G_CALLBACK(drawAbove), this);
            if (drags_) drags_->watch(widget, backend->view());
            gtk_layout_put(container_, widget, frame.x, frame.y);
        } else if (!sameRect(placement.rect, frame)) {
            gtk_layout_move(container_, widget, frame.x, frame.y);
        }
        if (!sameRect(placement.rect, frame)) gtk_widget_set_size_request(widget, frame.width, frame.height);
        placement.rect = frame;
        placement.covered = covered;
        if (!sameShape(placement.shape, shape)) {
            gtk_widget_input_shape_combine_region(widget, shape);
            if (placement.shape) cairo_region_destroy(placement.shape);
            placement.shape = shape ? cairo_region_copy(shape) : nullptr;
        }
        auto* web = WEBKIT_WEB_VIEW(widget);
        if (webkit_web_view_get_zoom_level(web) != fit_.scale()) webkit_web_view_set_zoom_level(web, fit_.scale());
        if (!gtk_widget_get_visible(widget)) gtk_widget_show(widget);
        // What lies over the page is drawn over it, and may have changed with whatever brought this call.
        if (covered) gtk_widget_queue_draw(widget);
    }
}

int WebViewLayer::drawAbove(GtkWidget* widget, cairo_t* cr, WebViewLayer* self) {
    if (!placementOf(widget).covered) return FALSE;  // nothing lies over the page
    std::shared_ptr<View> view;
    for (WebKitBackend* backend : self->backends_->all())
        if (backend->widget() == widget) view = backend->view();
    const auto window = Application::shared().keyWindow();
    if (!view || !window) return FALSE;
    // WebKit has drawn the page across the widget: what lies over the web view goes over it, as the
    // painter paints it, blended where it is not opaque (page dots, text).
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    cairo_save(cr);
    cairo_translate(cr, self->fit_.origin().x - allocation.x, self->fit_.origin().y - allocation.y);
    cairo_scale(cr, self->fit_.scale(), self->fit_.scale());
    Painter().paintAbove(cr, *window, *view);
    cairo_restore(cr);
    return FALSE;
}

}  // namespace platform
