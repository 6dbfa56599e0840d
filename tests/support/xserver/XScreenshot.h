#pragma once
// What the X server shows of a window: its pixels read back from the server (XGetImage), as a picture
// comparable with the painter's.

#include <memory>
#include "platform/UsingPlatform.h"

namespace platform {
class Image;
}
typedef struct _GtkWidget GtkWidget;

// The window `xid`'s area at (x, y) of `width` × `height` pixels; null when it cannot be read.
std::shared_ptr<Image> xScreenshot(unsigned long xid, int x, int y, int width, int height);
// A realized GTK widget's area as its top-level X window shows it.
std::shared_ptr<Image> xScreenshot(GtkWidget* widget);
// The part at (x, y) of `width` × `height` pixels of a realized widget's area.
std::shared_ptr<Image> xScreenshot(GtkWidget* widget, int x, int y, int width, int height);
