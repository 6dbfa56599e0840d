#include "platform/window/WindowHost.h"

#include <gtk/gtk.h>

#include <cmath>
#include <cstdlib>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/window/ClipboardPasteboard.h"
#include "platform/window/PhotoLibraryChooser.h"
#include "platform/window/RunLoopSource.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/WebPageDrags.h"
#include "platform/window/WebViewLayer.h"
#include "platform/window/WindowDestroyWatch.h"
#include "platform/window/WindowFrame.h"
#include "platform/window/WindowInput.h"

namespace platform {

namespace {

// The window is not made smaller than the screen at this scale.
constexpr double kSmallestScale = 0.5;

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

void WindowHost::keepCachesIn(const std::string& home) {
    // Mesa's, which makes only the last folder of the path; a folder the person chose stays theirs.
    const std::string shaders = home + "/Caches/shaders";
    AtomicFile::makeDirectories(shaders);
    ::setenv("MESA_SHADER_CACHE_DIR", shaders.c_str(), 0);  // NOLINT(concurrency-mt-unsafe): no thread runs yet
}

WindowHost::WindowHost(Size screen, double scale, WindowInputSink& sink, const std::string& home)
    : fit_(std::make_unique<ScreenFit>(screen, scale)), window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      layout_(gtk_layout_new(nullptr, nullptr)), area_(gtk_drawing_area_new()),
      mainLoop_(g_main_loop_new(nullptr, FALSE)), frame_(std::make_unique<WindowFrame>()) {
    // Held until the host goes, whoever destroys the window: the handlers below are taken off them then.
    g_object_ref(window_);
    g_object_ref_sink(layout_);
    g_object_ref_sink(area_);
    gtk_window_set_title(GTK_WINDOW(window_), "Quillora");
    gtk_window_set_default_size(GTK_WINDOW(window_), pixels(screen.width, scale), pixels(screen.height, scale));
    gtk_widget_set_size_request(layout_, pixels(screen.width, kSmallestScale), pixels(screen.height, kSmallestScale));
    // The layout holds the picture, as large as the window's inside (see resized()), and the web pages
    // over it, and clips pages that stick out.
    gtk_layout_put(GTK_LAYOUT(layout_), area_, 0, 0);
    gtk_container_add(GTK_CONTAINER(window_), layout_);
    g_signal_connect(area_, "draw", G_CALLBACK(draw), this);
    g_signal_connect_swapped(area_, "notify::scale-factor", G_CALLBACK(+[](WindowHost* self) { self->changed(); }),
                             this);
    g_signal_connect_after(layout_, "size-allocate",
                           G_CALLBACK(+[](GtkWidget*, GdkRectangle* allocation, WindowHost* self) {
                               self->resized(allocation->width, allocation->height);
                           }),
                           this);
    g_signal_connect_swapped(window_, "delete-event", G_CALLBACK(+[](WindowHost* self) {
                                 self->quit();
                                 return TRUE;
                             }),
                             this);
    // Destroyed from outside (where the watch below does not see it first): the same end as closing it.
    g_signal_connect_swapped(window_, "destroy", G_CALLBACK(+[](WindowHost* self) {
                                 self->destroyed_ = true;
                                 self->torn_ = true;
                                 self->quit();
                             }),
                             this);

    webViews_ = std::make_unique<WebViewLayer>(GTK_LAYOUT(layout_), *fit_, home);
    input_ = std::make_unique<WindowInput>(area_, *fit_, sink, [this] { changed(); });
    pageDrags_ = std::make_unique<WebPageDrags>(area_, *fit_, sink, [this] { changed(); });
    webViews_->setPageDrags(pageDrags_.get());
    runLoop_ = std::make_unique<RunLoopSource>(RunLoop::main(), [this] { changed(); });
    photos_ = std::make_unique<PhotoLibraryChooser>(window_);
    Pasteboard::setGeneral(std::make_shared<ClipboardPasteboard>(ClipboardPasteboard::Which::Clipboard));
    Pasteboard::setSelection(std::make_shared<ClipboardPasteboard>(ClipboardPasteboard::Which::Selection));
    TextField::setCaretsShown(true);
}

WindowHost::~WindowHost() {
    TextField::setCaretsShown(false);
    Pasteboard::setSelection(nullptr);
    Pasteboard::setGeneral(nullptr);
    if (afterAllocation_) g_source_remove(afterAllocation_);
    photos_.reset();
    runLoop_.reset();
    input_.reset();
    webViews_.reset();
    pageDrags_.reset();
    g_signal_handlers_disconnect_by_data(window_, this);
    g_signal_handlers_disconnect_by_data(layout_, this);
    g_signal_handlers_disconnect_by_data(area_, this);
    if (!torn_) WindowDestroyWatch::destroy(window_);
    // Last: the errors about a window destroyed from outside may come until the destruction above has
    // heard from the display.
    destroyWatch_.reset();
    g_object_unref(area_);
    g_object_unref(layout_);
    g_object_unref(window_);
    g_main_loop_unref(mainLoop_);
}

void WindowHost::show() {
    // Watched from before it maps: from then on another client can find it and destroy it.
    if (!destroyWatch_) {
        gtk_widget_realize(window_);
        destroyWatch_ = std::make_unique<WindowDestroyWatch>(window_, [this] {
            destroyed_ = true;
            quit();
        });
    }
    gtk_widget_show_all(window_);
    gtk_widget_grab_focus(area_);
    changed();
}

void WindowHost::run() {
    if (!destroyed_ && !gone()) g_main_loop_run(mainLoop_);
}

bool WindowHost::gone() const { return destroyed_ || (destroyWatch_ && destroyWatch_->gone()); }

void WindowHost::quit() { g_main_loop_quit(mainLoop_); }

void WindowHost::resized(int width, int height) {
    // The layout gives a child the size it asks for; the picture takes the whole inside instead. (Asking
    // for the new size from here would be lost: a request made while allocating is not acted on.)
    GtkAllocation inside{0, 0, width, height};
    gtk_widget_size_allocate(area_, &inside);
    const double scale = fit_->scale();
    const Point origin = fit_->origin();
    fit_->fitInto(Size{static_cast<double>(width), static_cast<double>(height)});
    if (fit_->scale() != scale || fit_->origin() != origin) changedAfterAllocation();
}

void WindowHost::changedAfterAllocation() {
    if (afterAllocation_) return;
    // Before GTK's next layout and drawing, after the allocation that is running now.
    afterAllocation_ = g_idle_add_full(
        G_PRIORITY_HIGH_IDLE,
        +[](gpointer data) -> gboolean {
            auto* self = static_cast<WindowHost*>(data);
            self->afterAllocation_ = 0;
            self->changed();
            return G_SOURCE_REMOVE;
        },
        this, nullptr);
}

void WindowHost::changed() {
    // Nothing is drawn on a window that is no more.
    if (gone()) return;
    dirty_ = true;
    if (auto window = Application::shared().keyWindow()) {
        // Pages go where the views are after layout, as the picture will show them.
        window->layoutIfNeeded();
        webViews_->place(window.get());
    }
    gtk_widget_queue_draw(area_);
}

int WindowHost::draw(GtkWidget* widget, cairo_t* cr, WindowHost* self) {
    self->paintPicture(cr, gtk_widget_get_scale_factor(widget));
    return TRUE;
}

void WindowHost::paintPicture(cairo_t* cr, int deviceScale) {
    auto window = Application::shared().keyWindow();
    if (dirty_ && window) {
        frame_->repaint(*window, fit_->scale() * deviceScale);
        ++repaints_;
    }
    dirty_ = false;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_surface_t* picture = frame_->surface();
    if (!picture || !window) return;
    cairo_surface_set_device_scale(picture, deviceScale, deviceScale);
    cairo_set_source_surface(cr, picture, fit_->origin().x, fit_->origin().y);
    cairo_paint(cr);
}

}  // namespace platform
