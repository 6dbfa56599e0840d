#pragma once
// The process's one Pango context: the app's font map at 72 units an inch (1 point = 1 unit),
// unhinted metrics and unrounded glyph positions, so sizes come out as fractions of a point.
// Created on first use and kept for the life of the process; main thread only. The fonts come from
// the app's own small font configuration, unless followDesktopFonts() was called before the first use
// (a process that also shows toolkit widgets, whose text needs the desktop's aliases).
#include <pango/pango.h>

#include "platform/text/Font.h"

namespace platform {

class TextEngine {
public:
    static PangoContext* context();
    static void followDesktopFonts();
    // A new description of `font`; the caller frees it with pango_font_description_free.
    static PangoFontDescription* newFontDescription(const Font& font);
};

}  // namespace platform
