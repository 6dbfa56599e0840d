#include "platform/window/WindowHost.h"

#include <gtk/gtk.h>

#include <cmath>
#include <cstdlib>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "platform/window/RunLoopSource.h"
#include "platform/window/WebViewLayer.h"
#include "platform/window/WindowFrame.h"
#include "platform/window/WindowInput.h"

namespace platform {

namespace {

int pixels(double points, double scale) { return std::max(1, static_cast<int>(std::lround(points * scale))); }

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

bool WindowHost::openDisplay(std::string& reason) {
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
        reason = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    if (!gtk_init_check(nullptr, nullptr)) {
        reason = std::string("cannot open the display ") +
                 (isSet("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : std::getenv("DISPLAY"));
        return false;
    }
    return true;
}

WindowHost::WindowHost(Size screen, double scale, WindowInputSink& sink)
    : scale_(scale), window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)), layout_(gtk_layout_new(nullptr, nullptr)),
      area_(gtk_drawing_area_new()), mainLoop_(g_main_loop_new(nullptr, FALSE)),
      frame_(std::make_unique<WindowFrame>()) {
    const int width = pixels(screen.width, scale);
    const int height = pixels(screen.height, scale);
    gtk_window_set_title(GTK_WINDOW(window_), "Quillora");
    gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
    // The layout holds the picture and the web pages over it, and clips pages that stick out.
    gtk_widget_set_size_request(layout_, width, height);
    gtk_widget_set_size_request(area_, width, height);
    gtk_layout_put(GTK_LAYOUT(layout_), area_, 0, 0);
    gtk_container_add(GTK_CONTAINER(window_), layout_);
    g_signal_connect(area_, "draw", G_CALLBACK(draw), this);
    g_signal_connect_swapped(area_, "notify::scale-factor", G_CALLBACK(+[](WindowHost* self) { self->changed(); }),
                             this);
    g_signal_connect_swapped(window_, "delete-event", G_CALLBACK(+[](WindowHost* self) {
                                 self->quit();
                                 return TRUE;
                             }),
                             this);

    webViews_ = std::make_unique<WebViewLayer>(GTK_LAYOUT(layout_), scale);
    input_ = std::make_unique<WindowInput>(area_, scale, sink, [this] { changed(); });
    runLoop_ = std::make_unique<RunLoopSource>(RunLoop::main(), [this] { changed(); });
}

WindowHost::~WindowHost() {
    runLoop_.reset();
    input_.reset();
    webViews_.reset();
    gtk_widget_destroy(window_);
    g_main_loop_unref(mainLoop_);
}

void WindowHost::show() {
    gtk_widget_show_all(window_);
    gtk_widget_grab_focus(area_);
    changed();
}

void WindowHost::run() { g_main_loop_run(mainLoop_); }

void WindowHost::quit() { g_main_loop_quit(mainLoop_); }

void WindowHost::changed() {
    dirty_ = true;
    if (auto window = Application::shared().keyWindow()) {
        // Pages go where the views are after layout, as the picture will show them.
        window->layoutIfNeeded();
        webViews_->place(window.get());
    }
    gtk_widget_queue_draw(area_);
}

int WindowHost::draw(GtkWidget* widget, cairo_t* cr, WindowHost* self) {
    const int deviceScale = gtk_widget_get_scale_factor(widget);
    auto window = Application::shared().keyWindow();
    if (self->dirty_ && window) {
        self->frame_->repaint(*window, self->scale_ * deviceScale);
        ++self->repaints_;
    }
    self->dirty_ = false;
    cairo_surface_t* picture = self->frame_->surface();
    if (!picture || !window) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        return TRUE;
    }
    cairo_surface_set_device_scale(picture, deviceScale, deviceScale);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    return TRUE;
}

}  // namespace platform
