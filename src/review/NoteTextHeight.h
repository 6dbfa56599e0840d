#pragma once
// The height of a note list's text in the system font of `fontSize` within `width`, unbounded below: the
// one measure both note row layouts use. An empty text is 0 high.
#include <string>

#include "platform/text/Font.h"
#include "platform/text/TextMeasurer.h"
#include "platform/UsingPlatform.h"

inline double noteTextHeight(const TextMeasurer& measurer, const std::string& text, double width, double fontSize) {
    if (text.empty()) return 0;
    return measurer.boundingRect(text, Size{width, 0}, Font::system(fontSize)).height();
}
