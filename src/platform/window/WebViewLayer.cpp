#include "platform/window/WebViewLayer.h"

#include <gtk/gtk.h>

#include <cmath>

#include "platform/ui/WebView.h"
#include "platform/window/WebKitBackend.h"
#include "platform/window/WebKitBackends.h"

namespace platform {

namespace {

constexpr double kInvisibleAlpha = 0.01;

// Whether the view and all its ancestors up to `window` are shown.
bool shownIn(const View& view, const View* window) {
    for (const View* v = &view; v; v = v->superview().get()) {
        if (v->isHidden() || v->alpha() < kInvisibleAlpha) return false;
        if (v == window) return true;
    }
    return false;
}

}  // namespace

WebViewLayer::WebViewLayer(GtkLayout* container, double scale)
    : container_(container), scale_(scale), backends_(std::make_shared<WebKitBackends>()) {
    WebView::setBackendFactory([backends = backends_, scale](WebView& view) {
        return std::make_unique<WebKitBackend>(view, scale, backends);
    });
}

WebViewLayer::~WebViewLayer() { WebView::setBackendFactory(nullptr); }

void WebViewLayer::place(const View* window) {
    for (WebKitBackend* backend : backends_->all()) {
        GtkWidget* widget = backend->widget();
        const auto view = backend->view();
        if (!view || !window || !shownIn(*view, window)) {
            gtk_widget_hide(widget);
            continue;
        }
        const Rect frame = view->convertRectTo(Rect(Point{}, view->bounds().size), window);
        const int x = static_cast<int>(std::lround(frame.x() * scale_));
        const int y = static_cast<int>(std::lround(frame.y() * scale_));
        const int width = std::max(1, static_cast<int>(std::lround(frame.width() * scale_)));
        const int height = std::max(1, static_cast<int>(std::lround(frame.height() * scale_)));
        if (!gtk_widget_get_parent(widget)) gtk_layout_put(container_, widget, x, y);
        else gtk_layout_move(container_, widget, x, y);
        gtk_widget_set_size_request(widget, width, height);
        gtk_widget_show(widget);
    }
}

}  // namespace platform
