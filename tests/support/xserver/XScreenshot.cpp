/*
 * Reads a window's pixels back from the X server and turns them into an Image. The widget
 * overloads translate an area given in widget coordinates into the top-level window's coordinates,
 * then pass that window's XID to the XID overload. Each call opens and closes its own display
 * connection through $DISPLAY, so calls share no state.
 */
#include "tests/support/xserver/XScreenshot.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/UsingPlatform.h"

std::shared_ptr<Image> xScreenshot(unsigned long xid, int x, int y, int width, int height) {
    Display* display = XOpenDisplay(nullptr);
    // No display gives a null image, as a failed read does.
    if (!display) return nullptr;
    XImage* shot =
        XGetImage(display, xid, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
    std::shared_ptr<Image> image;
    if (shot) {
        std::vector<std::uint32_t> pixels;
        pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        // Rows go top to bottom and columns left to right within each row, so pixel (column, row)
        // lands at index row × width + column of the reserved buffer.
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(XGetPixel(shot, column, row) & 0xFFFFFF));
        XDestroyImage(shot);
        image = std::make_shared<Image>(width, height, 1);
        image->setPixels(std::move(pixels));
    }
    XCloseDisplay(display);
    return image;
}

std::shared_ptr<Image> xScreenshot(GtkWidget* widget) {
    // The whole allocation, from the widget's own origin.
    return xScreenshot(widget, 0, 0, gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget));
}

std::shared_ptr<Image> xScreenshot(GtkWidget* widget, int x, int y, int width, int height) {
    GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
    int left = 0, top = 0;
    // GTK refuses the translation when the widget and its top-level share no realized coordinate
    // system, and that refusal becomes a null image.
    if (!gtk_widget_translate_coordinates(widget, toplevel, x, y, &left, &top)) return nullptr;
    return xScreenshot(gdk_x11_window_get_xid(gtk_widget_get_window(toplevel)), left, top, width, height);
}
