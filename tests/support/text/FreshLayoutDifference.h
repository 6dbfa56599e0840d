#pragma once
// How a long text's layout differs from a layout of its text made from nothing: the first line, size or
// caret place that is not the same, in words; empty when none is. Breaks, boxes and places are compared
// exactly: both add up the same Pango units.
#include <sstream>
#include <string>

#include "platform/text/LongTextLayout.h"
#include "tests/support/text/LongTextLayoutTestApi.h"

namespace platform {

inline std::string freshLayoutDifference(const LongTextLayout& layout, const std::string& text, const Font& font,
                                         double width, TextAlignment alignment) {
    LongTextLayout fresh;
    fresh.update(text, font, width, alignment);
    const auto lines = LongTextLayoutTestApi::lines(layout);
    const auto freshLines = LongTextLayoutTestApi::lines(fresh);
    std::ostringstream out;
    out.precision(17);
    for (std::size_t i = 0; i < lines.size() && i < freshLines.size(); ++i) {
        const auto& a = lines[i];
        const auto& b = freshLines[i];
        if (a.start != b.start || a.left != b.left || a.top != b.top || a.height != b.height || a.width != b.width) {
            out << "line " << i << ": start " << a.start << " left " << a.left << " top " << a.top << " height "
                << a.height << " width " << a.width << ", fresh: start " << b.start << " left " << b.left << " top "
                << b.top << " height " << b.height << " width " << b.width;
            return out.str();
        }
    }
    if (lines.size() != freshLines.size()) {
        out << lines.size() << " lines, fresh " << freshLines.size();
        return out.str();
    }
    if (!(layout.size() == fresh.size())) {
        out << "size " << layout.size().width << " x " << layout.size().height << ", fresh " << fresh.size().width
            << " x " << fresh.size().height;
        return out.str();
    }
    if (!(layout.lastCharacterRect() == fresh.lastCharacterRect())) {
        const auto show = [&](const std::optional<Rect>& rect) {
            if (!rect) out << "none";
            else out << rect->x() << "," << rect->y() << " " << rect->width() << " x " << rect->height();
        };
        out << "last character ";
        show(layout.lastCharacterRect());
        out << ", fresh ";
        show(fresh.lastCharacterRect());
        return out.str();
    }
    if (layout.lastParagraphTop() != fresh.lastParagraphTop()) {
        out << "last paragraph top " << layout.lastParagraphTop() << ", fresh " << fresh.lastParagraphTop();
        return out.str();
    }
    return {};
}

}  // namespace platform
